#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cashout/CashoutStates.h"
#include "app/core/utils/ComponentPool.h"
#include "app/records/backend/PayoutOptionData.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/lists/ScrollElementBase.h"
#include "app/ui/lists/VerticalRecyclerView.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UIGenericPopupState;
class UIStateBase;
class UI_CashoutProvidersRecyclerView;

// The limits of a payout option against the money to cash out, compared in
// whole cents.
struct CashoutProviderLimits {
    static bool LockedByMinimum(float cashout, const PayoutOptionData& option);
    static bool LockedByMaximum(float cashout, const PayoutOptionData& option);
    // The payout options of one kind (donation or not) in the answer's order;
    // with a filter, only those whose brand name holds it, ignoring case.
    static std::vector<PayoutOptionData> Filtered(const std::vector<PayoutOptionData>& options, bool donation,
                                                  const std::string& filter);
    // The status answer's payout options (none without an answer).
    static std::vector<PayoutOptionData> StatusOptions();
};

// One provider of the list: its logo and name, and its minimum or maximum
// while the money is outside them. A tap explains the limit or moves on to
// the cashout data form, or for PayPal to its sign-in or its cashout.
class UI_CashoutProvider : public ScrollElementBase {
public:
    // ---- designer data
    engine::Ref<engine::Button> _button;
    UIStateCashoutData* _stateCashoutData = nullptr;
    UIGenericPopupState* _genericPopupState = nullptr;
    UIStateBase* _authPaypalState = nullptr;
    UIStateBase* _cashoutPaypalState = nullptr;
    engine::Ref<UI_DownloadedTexture> _texture;
    engine::Ref<engine::Text> _providerNameText;
    engine::Ref<engine::Text> _providerMinimumAmountText;
    engine::Ref<engine::Text> _providerMaximumAmountText;
    UI_CashoutProvidersRecyclerView* _parentView = nullptr;

    std::optional<PayoutOptionData> Data;

    void SetIndex(int index) override;
    void SetOrganization(const PayoutOptionData& option);
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowLimitPopup(const std::string& infoKey, float amount);
    void TrackChoice(const PayoutOptionData& option);
    engine::ScopedSubscription _click;
};

// The provider list of one kind with its search: recycled elements under an
// optional PayPal coming-soon entry; typing filters the list 0.25 s after the
// last keystroke, clearing the field at once.
class UI_CashoutProvidersRecyclerView : public VerticalRecyclerView<UI_CashoutProvider> {
public:
    static constexpr double SearchDebounceDelay = 0.25;

    // ---- designer data
    ComponentPool<UI_CashoutProvider>::Template _elementTemplate;
    std::function<engine::SceneObject*(engine::SceneObject* parent)> _comingSoonTemplate;
    bool _donation = false;
    int _poolSize = 15;
    float _elementHeight = 226;
    float _spacing = 70;
    engine::Ref<engine::InputField> _searchInputField;
    engine::Ref<engine::Text> _searchPlaceholder;
    engine::Ref<engine::SceneObject> _searchDisabledText;
    // Picks an index below n for the placeholder's example.
    std::function<std::size_t(std::size_t n)> _random;

    void Activate() override;
    void Deactivate() override;
    void UpdateList();

    int PoolSize() const { return _poolSize; }
    float ElementHeight() const { return _elementHeight; }
    float Spacing() const { return _spacing; }
    float PoolHeight() const { return (_elementHeight + _spacing) * static_cast<float>(_poolSize); }
    const std::string& CurrentSearchFilter() const { return _searchFilter; }
    std::optional<PayoutOptionData> GetProviderData(int index) const;
    const std::vector<PayoutOptionData>& VirtualList() const { return _virtualList; }
    // The height the coming-soon entry takes (0 without it).
    float ComingSoonHeight() const;
    // K − K (1 − H / T), K = max(RH, RW H / W), guarded for W and T ≤ 0.
    static float ViewportHeight(engine::Vector2 reference, float screenWidth, float screenHeight, float safeTop);

protected:
    void OnDestroy() override;
    float CalculateContentHeight() override;
    float GetViewportHeight() override;
    UI_CashoutProvider* GetElement(int index) override;
    void ReleaseElement(UI_CashoutProvider* element) override;
    bool IsIndexValid(int index) override;

private:
    void OnSearchChanged(const std::string& value);
    void SetPlaceholder();

    ComponentPool<UI_CashoutProvider> _providersPool;
    bool _poolMade = false;
    std::vector<PayoutOptionData> _virtualList;
    bool _listShown = false;
    engine::Ref<engine::SceneObject> _paypalComingSoonInstance;
    std::string _searchFilter;
    engine::RoutineHandle _debounce;
    engine::ScopedSubscription _searchChanged;
};

// The first two provider names of one kind, "A, B", and "..." when there are
// more.
class UI_ProvidersText : public TextElementBehaviour {
public:
    // ---- designer data
    bool _isDonation = false;

    static std::string TextFor(const std::vector<PayoutOptionData>& options, bool donation);
    void UpdateView() override;
};

// Cash or charity: the provider list when PayPal sign-in is on, else the
// cashout data form without an option.
class UI_OpenCashoutDataButton : public ButtonElement {
public:
    // ---- designer data
    UIStateCashoutData* _stateCashoutData = nullptr;
    UIStateBase* _cashoutProvidersState = nullptr;
    bool _isDonation = false;

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
