/*
 * Lists the payout options of the last status answer, filters them by kind and search text, and
 * sends a tapped one on to the form, PayPal or a limit popup. UpdateList puts the filtered options
 * in _virtualList, which the recycler's overrides read for heights and index checks; pooled
 * elements fetch their option from it by index through _parentView. A tap checks the limits,
 * tracks an accepted choice and activates the next state. The list must be replaced before
 * elements are indexed, and an element needs _parentView before SetIndex.
 */
#include "app/cashout/providers/UI_CashoutProviders.h"

#include <algorithm>
#include <random>

#include "app/backend/Server.h"
#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/screen/UI_ProviderOptionViews.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/core/utils/UnicodeCase.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"

namespace trelvik {

namespace {

// Where a released element waits, far from every viewport.
constexpr float kParked = 10000.0f;

float CashoutNow() {
    // Without a controller the amount is 0, so an option with a positive minimum in cents is
    // locked.
    auto* controller = CashoutController::Instance();
    return controller ? controller->Cashout() : 0.0f;
}

bool ConfigFlag(RCBool TR_RemoteConfigSystem::*item) {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && (config->*item).value;
}

std::string LocalizedWith(const std::string& key, const std::string& value) {
    const std::string format = LocalizationSystem::Localize(key);
    // A text whose format cannot be filled is shown as it stands, without the amount, instead of
    // failing.
    return StringFormat::TryFormat(format, {value}).value_or(format);
}

}  // namespace

bool CashoutProviderLimits::LockedByMinimum(float cashout, const PayoutOptionData& option) {
    // Equality is allowed: with a minimum of 5.00, a cashout of 5.00 is open and 4.99 is locked.
    // Comparing cents keeps float noise from locking an exact match.
    return CashoutController::ToCents(option.min_value) > CashoutController::ToCents(cashout);
}

bool CashoutProviderLimits::LockedByMaximum(float cashout, const PayoutOptionData& option) {
    // No max_value means no upper limit, so callers may dereference max_value once this has
    // returned true.
    return option.max_value && CashoutController::ToCents(cashout) > CashoutController::ToCents(*option.max_value);
}

std::vector<PayoutOptionData> CashoutProviderLimits::Filtered(const std::vector<PayoutOptionData>& options,
                                                              bool donation, const std::string& filter) {
    // Both sides are upper-cased, so pay finds PayPal; an empty filter keeps the whole kind.
    const std::string wanted = UnicodeCase::ToUpper(filter);
    std::vector<PayoutOptionData> out;
    for (const auto& option : options) {
        if (option.donation != donation) continue;
        if (!wanted.empty() && UnicodeCase::ToUpper(option.brand_name).find(wanted) == std::string::npos) continue;
        out.push_back(option);
    }
    return out;
}

std::vector<PayoutOptionData> CashoutProviderLimits::StatusOptions() {
    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus() || !server->ResponseCheckStatus()->payout_options) return {};
    return *server->ResponseCheckStatus()->payout_options;
}

// ---- one provider

void UI_CashoutProvider::Awake() {
    ScrollElementBase::Awake();
    if (auto* button = _button.Get())
        _click = button->onClick.SubscribeScoped([this] {
            PlayButtonSound("default_button_sound");
            OnClick();
        });
}

void UI_CashoutProvider::OnDestroy() {
    _click.Reset();
    ScrollElementBase::OnDestroy();
}

void UI_CashoutProvider::SetIndex(int index) {
    ScrollElementBase::SetIndex(index);
    const auto option = _parentView ? _parentView->GetProviderData(index) : std::nullopt;
    if (option) SetOrganization(*option);
}

void UI_CashoutProvider::SetOrganization(const PayoutOptionData& option) {
    Data = option;
    if (auto* button = _button.Get()) button->Object().SetName("Provider" + std::to_string(option.id));
    if (auto* texture = _texture.Get()) texture->SetTexture(option.large_image_url);
    if (auto* name = _providerNameText.Get()) name->text = option.brand_name;
    const float cashout = CashoutNow();
    if (auto* minimum = _providerMinimumAmountText.Get()) {
        const bool locked = CashoutProviderLimits::LockedByMinimum(cashout, option);
        // Elements are recycled, so the label is switched both ways; otherwise an open option
        // could keep showing the previous one's limit.
        minimum->Object().SetActive(locked);
        if (locked)
            minimum->text = "(" + LocalizedWith("minimum_balance", BalanceExtensions::FormatBalance(option.min_value)) +
                            ")";
    }
    if (auto* maximum = _providerMaximumAmountText.Get()) {
        const bool locked = CashoutProviderLimits::LockedByMaximum(cashout, option);
        maximum->Object().SetActive(locked);
        if (locked)
            maximum->text =
                "(" + LocalizedWith("maximum_balance", BalanceExtensions::FormatBalance(*option.max_value)) + ")";
    }
}

void UI_CashoutProvider::OnClick() {
    if (!Data) return;
    // A copy stays the same through the steps below even if the element is given another option
    // meanwhile.
    const PayoutOptionData option = *Data;
    const float cashout = CashoutNow();
    // The limits are worked out afresh, since the cash amount may have changed after
    // SetOrganization set the labels. With 3.00 to cash out and a minimum of 5.00, the tap ends in
    // the min_balance_info popup and is not tracked.
    if (CashoutProviderLimits::LockedByMinimum(cashout, option)) {
        ShowLimitPopup("min_balance_info", option.min_value);
        return;
    }
    if (CashoutProviderLimits::LockedByMaximum(cashout, option)) {
        ShowLimitPopup("max_balance_info", *option.max_value);
        return;
    }
    if (ProviderOptionPopup::RequiresPaypal(option)) {
        // The form keeps the option for the PayPal states to go on with.
        if (_stateCashoutData) _stateCashoutData->SetDataWithoutOpen(CashoutDataPopupData{false, option});
        TrackChoice(option);
        UIStateBase* next = ProviderOptionPopup::PaypalSignedIn(option) ? _cashoutPaypalState : _authPaypalState;
        if (next)
            next->Activate(false);
        else
            UILogger::Log([] { return std::string("Cashout providers: there is no PayPal state"); },
                          LogSeverity::Error);
        return;
    }
    TrackChoice(option);
    if (_stateCashoutData) _stateCashoutData->Activate(CashoutDataPopupData{true, option}, false);
}

void UI_CashoutProvider::ShowLimitPopup(const std::string& infoKey, float amount) {
    if (!_genericPopupState) return;
    GenericPopupOpenData data;
    data.genericScreenData = GenericPopupData{"", true, infoKey, "ok", false, std::nullopt};
    data.overrideInfoText = LocalizedWith(infoKey, BalanceExtensions::FormatBalance(amount));
    data.onClickMainButton = [] {
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    };
    _genericPopupState->Activate(std::move(data), false);
}

void UI_CashoutProvider::TrackChoice(const PayoutOptionData& option) {
    FunnelEvents::TryLogFunnelEvent("provided_selected");
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!analytics) return;
    auto* controller = CashoutController::Instance();
    analytics->LogCashoutProcessEvent("provider_chosen", option.brand_name, option.provider_name,
                                      PayoutOptionType::PayoutOption,
                                      std::to_string(controller ? controller->WalletBalance() : 0));
    // The search event is tied to a choice: a term that leads to no accepted tap is not reported
    // from here.
    const std::string filter = _parentView ? _parentView->CurrentSearchFilter() : std::string();
    if (!filter.empty())
        analytics->LogEvent("cashout_search_used",
                            TR_AnalyticsSystem::Parameters{CustomAnalyticsParameter("search_term", filter),
                                                           CustomAnalyticsParameter("selected_provider",
                                                                                    option.brand_name)});
}

// ---- the list

void UI_CashoutProvidersRecyclerView::Activate() {
    VerticalRecyclerView<UI_CashoutProvider>::Activate();
    // The pool is built once and kept for later activations. Without a template the flag stays
    // false, so the next activation tries again.
    if (!_poolMade && _elementTemplate) {
        _poolMade = true;
        _providersPool.SetTemplate(_elementTemplate).SetParent(Content());
        _providersPool.SetAmount(_poolSize).SetResetElementsWhenInstantiated(true);
        _providersPool.Initialize();
    }
    // An opening starts unfiltered. The field is emptied without notifying, so this reset does not
    // pass through OnSearchChanged.
    _searchFilter.clear();
    const bool search = ConfigFlag(&TR_RemoteConfigSystem::enable_search_cashout);
    if (auto* field = _searchInputField.Get()) {
        field->Object().SetActive(search);
        field->SetTextWithoutNotify("");
        _searchChanged = field->onValueChanged.SubscribeScoped([this](const std::string& value) {
            OnSearchChanged(value);
        });
    }
    if (auto* disabled = _searchDisabledText.Get()) disabled->SetActive(!search);
    UpdateList();
    SetPlaceholder();
}

void UI_CashoutProvidersRecyclerView::Deactivate() {
    VerticalRecyclerView<UI_CashoutProvider>::Deactivate();
    if (auto* entry = _paypalComingSoonInstance.Get()) GetWorld().Destroy(entry);
    _paypalComingSoonInstance = {};
    // A pending filter must not fire into a closed list. _listShown stays set, so reopening with
    // the same number of options reuses the elements.
    GetWorld().Routines().Kill(_debounce);
    _debounce = {};
    _searchChanged.Reset();
}

void UI_CashoutProvidersRecyclerView::OnDestroy() {
    _searchChanged.Reset();
    VerticalRecyclerView<UI_CashoutProvider>::OnDestroy();
}

void UI_CashoutProvidersRecyclerView::OnSearchChanged(const std::string& value) {
    // Each change restarts the wait: changes at 0, 0.1 and 0.2 s lead to one update at about 0.45
    // s, with the last text.
    GetWorld().Routines().Kill(_debounce);
    _debounce = {};
    // The pending wait is already killed here, so an older text cannot come back after the field
    // was cleared.
    if (value.empty()) {
        _searchFilter.clear();
        UpdateList();
        return;
    }
    const auto self = engine::RefTo(this);
    _debounce = GetWorld().Routines().Delay(
        SearchDebounceDelay,
        [self, value] {
            // The view may be gone when the delay ends, so it is reached through a ref and not
            // through a captured pointer.
            auto* live = self.Get();
            if (!live) return;
            live->_debounce = {};
            live->_searchFilter = value;
            live->UpdateList();
        },
        this);
}

void UI_CashoutProvidersRecyclerView::UpdateList() {
    const bool comingSoon = !_donation && ConfigFlag(&TR_RemoteConfigSystem::show_coming_soon_paypal);
    // The entry is settled before the list because its height shifts the elements and adds to the
    // content height. An existing one is kept, so repeated updates do not stack copies.
    if (comingSoon && !_paypalComingSoonInstance && _comingSoonTemplate && Content()) {
        engine::SceneObject* entry = nullptr;
        GetWorld().Build([&] { entry = _comingSoonTemplate(Content()); });
        _paypalComingSoonInstance = entry ? entry->SelfRef() : engine::Ref<engine::SceneObject>{};
    } else if (!comingSoon) {
        if (auto* entry = _paypalComingSoonInstance.Get()) GetWorld().Destroy(entry);
        _paypalComingSoonInstance = {};
    }
    auto list = CashoutProviderLimits::Filtered(CashoutProviderLimits::StatusOptions(), _donation, _searchFilter);
    // Compared before the move, while _virtualList still holds the old options. _listShown keeps a
    // first, empty list from passing as unchanged: its size 0 equals the initial size 0, yet
    // Initialize has to run.
    const bool sameCount = _listShown && list.size() == _virtualList.size();
    _virtualList = std::move(list);
    if (sameCount) {
        auto* behaviour = GetUIBehaviour();
        // With the same count the elements are refilled in place: SetIndex with their own Index
        // fetches the new option at that position. The list returns to its start unless the
        // behaviour reports IsBack.
        if (!behaviour || !behaviour->IsBack()) SetStartPosition();
        for (auto* element : _elements) element->SetIndex(element->Index);
        return;
    }
    _listShown = true;
    Initialize();
}

void UI_CashoutProvidersRecyclerView::SetPlaceholder() {
    auto* placeholder = _searchPlaceholder.Get();
    // The empty check also protects the modulo and the size minus one below. The modulo keeps a
    // supplied picker in range: 7 with 5 options gives index 2.
    if (!placeholder || _virtualList.empty()) return;
    std::size_t index = 0;
    if (_random) {
        index = _random(_virtualList.size()) % _virtualList.size();
    } else {
        static std::mt19937 generator{std::random_device{}()};
        index = std::uniform_int_distribution<std::size_t>(0, _virtualList.size() - 1)(generator);
    }
    placeholder->text = LocalizationSystem::Localize("example_abbrv") + " " + _virtualList[index].brand_name;
}

std::optional<PayoutOptionData> UI_CashoutProvidersRecyclerView::GetProviderData(int index) const {
    if (index < 0 || index >= static_cast<int>(_virtualList.size())) return std::nullopt;
    return _virtualList[static_cast<std::size_t>(index)];
}

float UI_CashoutProvidersRecyclerView::ComingSoonHeight() const {
    auto* entry = _paypalComingSoonInstance.Get();
    return entry ? engine::RectUtility::Size(*entry).y : 0.0f;
}

float UI_CashoutProvidersRecyclerView::CalculateContentHeight() {
    // Spacing lies only between elements: 3 of them at the default sizes take 226 * 3 + 70 * 2 =
    // 818, plus the coming-soon entry.
    const auto n = static_cast<float>(_virtualList.size());
    return _elementHeight * n + (_virtualList.size() >= 2 ? _spacing * (n - 1) : 0.0f) + ComingSoonHeight();
}

float UI_CashoutProvidersRecyclerView::ViewportHeight(engine::Vector2 reference, float screenWidth,
                                                      float screenHeight, float safeTop) {
    // Example: a 1000 x 2000 reference on a 500 x 1200 screen gives k = max(2000, 2400) = 2400;
    // with safeTop 1000 the result is 2400 - 2400 * (1 - 1.2) = 2880. Without a safe top the
    // screen height takes its place and the result is k.
    const float k = screenWidth > 0 ? std::max(reference.y, reference.x * screenHeight / screenWidth) : reference.y;
    const float top = safeTop > 0 ? safeTop : screenHeight;
    if (top <= 0) return k;
    return k - k * (1 - screenHeight / top);
}

float UI_CashoutProvidersRecyclerView::GetViewportHeight() {
    auto& screen = engine::Screen::Of(GetWorld());
    const auto* scaler = Object().GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) return screen.Height();
    const auto safe = screen.SafeArea();
    return ViewportHeight(scaler->referenceResolution, screen.Width(), screen.Height(), safe.y + safe.height);
}

UI_CashoutProvider* UI_CashoutProvidersRecyclerView::GetElement(int index) {
    UI_CashoutProvider* element = _providersPool.Get();
    // Set before SetIndex, which asks _parentView for the option.
    element->_parentView = this;
    // The offset grows downwards, hence the minus: at the default sizes and without a coming-soon
    // entry, index 2 lies at -(226 + 70) * 2 = -592.
    element->Object().Rect().anchoredPosition = {
        0, -(ComingSoonHeight() + (_elementHeight + _spacing) * static_cast<float>(index))};
    element->SetIndex(index);
    return element;
}

void UI_CashoutProvidersRecyclerView::ReleaseElement(UI_CashoutProvider* element) {
    element->Object().Rect().anchoredPosition = {kParked, kParked};
    _providersPool.Release(element);
}

bool UI_CashoutProvidersRecyclerView::IsIndexValid(int index) {
    return index >= 0 && index < static_cast<int>(_virtualList.size());
}

// ---- around the list

std::string UI_ProvidersText::TextFor(const std::vector<PayoutOptionData>& options, bool donation) {
    const auto kind = CashoutProviderLimits::Filtered(options, donation, "");
    std::string text;
    // The separator precedes only the second name, so the brands A, B and C give A, B and then the
    // dots.
    for (std::size_t i = 0; i < kind.size() && i < 2; ++i) text += (i ? ", " : "") + kind[i].brand_name;
    if (kind.size() > 2) text += "...";
    return text;
}

void UI_ProvidersText::UpdateView() { SetText(TextFor(CashoutProviderLimits::StatusOptions(), _isDonation)); }

void UI_OpenCashoutDataButton::OnButtonClick() {
    // With this flag on, the provider is chosen before the form; the tap ends here even when no
    // providers state is set.
    if (ConfigFlag(&TR_RemoteConfigSystem::paypal_login_enabled)) {
        if (_cashoutProvidersState) _cashoutProvidersState->Activate(false);
        return;
    }
    if (_stateCashoutData) _stateCashoutData->Activate(CashoutDataPopupData{_isDonation, std::nullopt}, false);
}

}  // namespace trelvik
