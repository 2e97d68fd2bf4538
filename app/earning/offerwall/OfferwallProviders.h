#pragma once

#include <memory>
#include <string>

#include "app/records/remoteconfig/OfferwallItemData.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "kits/offerwall/OfferwallKits.h"

namespace trelvik {

class ComplexComponent;
class UIStateBase;

// One offer wall the app offers.
class IOfferwallProvider {
public:
    virtual ~IOfferwallProvider() = default;
    virtual void ShowOfferwall() = 0;
    // The provider's picture for notifications.
    virtual std::string GetNotificationIconLink() const = 0;
    virtual void Dispose() = 0;

    const OfferwallItemData& ItemData() const { return _item; }

protected:
    OfferwallItemData _item;
};

// The survey wall, reached through the survey kit.
class ProdegeOfferwallProvider : public IOfferwallProvider {
public:
    void Init(const OfferwallItemData& item, const std::string& appToken, const std::string& userId);
    void ShowOfferwall() override;
    std::string GetNotificationIconLink() const override { return _item.link_notification_image; }
    void Dispose() override {}
};

// The offer wall of the offer-wall kit, shown through its placement. Opening
// waits for the kit's connection and content; a loading popup shows when that
// takes longer than a moment, and closing it gives the opening up.
class TapjoyOfferwallProvider : public IOfferwallProvider {
public:
    static constexpr const char* kPlacementName = "home_screen_offerwall";
    static constexpr double kLoadingScreenDelaySeconds = 0.3;
    static constexpr double kOpeningCapSeconds = 20.0;

    // `owner` runs the routines; `loading` is the loading popup (may be null).
    TapjoyOfferwallProvider(ComplexComponent& owner, UIStateBase* loading) : _owner(owner), _offerwallLoading(loading) {}
    ~TapjoyOfferwallProvider() override;

    void Init(const OfferwallItemData& item, const std::string& appToken, const std::string& userId);
    void ShowOfferwall() override;
    std::string GetNotificationIconLink() const override { return _item.link_notification_image; }
    void Dispose() override;

    bool IsOpening() const { return _openingOfferwallHandle.IsValid(); }
    bool LoadingScreenShown() const { return _loadingScreenShown; }

private:
    void Connect(const std::string& appToken, const std::string& userId);
    void Unsubscribe();
    void OnOfferwallConnect();
    void OnContentShown();
    void OnContentDismissed();
    void OnLoadingClosed();
    void StopRoutines();
    engine::Routine LoadingScreen();
    engine::Routine OpenOfferwall();
    engine::Routine RequestUserData();

    ComplexComponent& _owner;
    UIStateBase* _offerwallLoading = nullptr;
    std::shared_ptr<kits::OfferwallKit> _kit;
    std::shared_ptr<kits::OfferwallPlacement> _cachedPlacement;
    std::string _appToken;
    std::string _userId;
    engine::RoutineHandle _openingOfferwallHandle{};
    engine::RoutineHandle _loadingScreenHandle{};
    engine::RoutineHandle _userDataHandle{};
    bool _loadingScreenShown = false;
    engine::ScopedSubscription _connectSubscription;
    engine::ScopedSubscription _shownSubscription;
    engine::ScopedSubscription _dismissedSubscription;
    engine::ScopedSubscription _loadingClosedSubscription;
};

}  // namespace trelvik
