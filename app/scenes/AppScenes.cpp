#include "app/scenes/AppScenes.h"

#include <memory>

#include "app/ads/TR_AdsSystem.h"
#include "app/ads/coinreward/CoinRewardPopupSystem.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/backend/BackendCoinsDetector.h"
#include "app/backend/BalanceService.h"
#include "app/backend/CashoutController.h"
#include "app/backend/PendingRewardsQueue.h"
#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/PaypalSystem.h"
#include "app/core/FirebaseInstallationsSystem.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/ConfigOverrideProcessor.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/startup/AppOptions.h"
#include "app/core/startup/InitProfiler.h"
#include "app/core/startup/Initialization.h"
#include "app/core/startup/ReinitSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/referral/ReferralSystem.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/AppUIStates.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/trust/LocalNotificationsSystem.h"
#include "app/trust/NativeSharingSystem.h"
#include "app/trust/NotificationsSystem.h"
#include "app/trust/TrustSystem.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/UILayoutSystem.h"
#include "app/ui/UI_Loading.h"
#include "app/ui/banners/BannersSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

namespace {

template <typename T>
T& AddSystem(engine::World& world, const char* name) {
    return world.CreateObject(name)->AddComponent<T>();
}

// The UI system with its designer data: the loading and home states, the
// states whose forward opening clears the history, and the components a
// screen switches on only while it is open (its raycaster, so a screen on
// its way out takes no taps).
void AddUISystem(engine::World& world, AppUIStates& states) {
    auto& system = AddSystem<TR_UISystem>(world, "TR_UISystem");
    system._loadingState = &states.loading;
    system._homeState = &states.home;
    system._resetHistoryForStates = {&states.home};
    system._behaviourToActivate = {ComponentType::Of<engine::GraphicRaycaster>("GraphicRaycaster")};
}

// The loading scene brings the app up: the start-up sequence and the systems
// it needs before the home screen. It is rebuilt on every reload, so each run
// has its own consent system, profiler and start-up state. The dispatcher and
// the re-initialisation system are kept across loads (a rebuilt copy of
// either removes itself).
void BuildLoadingScene(engine::World& world, const std::shared_ptr<const AppSceneSettings>& settings) {
    // The scene is loaded alone, so every screen registers its state afresh.
    UIBehaviour::ClearMapped();
    auto& states = AppUIStates::Of(world);
    AddSystem<Dispatcher>(world, "Dispatcher");
    AddSystem<ReinitSystem>(world, "ReinitSystem");
    AddSystem<AppOptions>(world, "AppOptions");
    AddSystem<InitProfiler>(world, "InitProfiler");
    AddSystem<StorageSystem>(world, "StorageSystem");
    AddSystem<LocalizationSystem>(world, "LocalizationSystem");

    // The attribution overrides of the remote configuration.
    ConfigOverrideProcessor::Install();
    auto& remoteConfig = AddSystem<TR_RemoteConfigSystem>(world, "TR_RemoteConfigSystem");
    remoteConfig.SetSceneDefaults(settings->remoteConfigDefaults);

    auto& consent = AddSystem<ConsentManagementSystem>(world, "ConsentManagementSystem");
    consent.SetScreens(settings->termsScreen, settings->consentDeclineConfirmation);

    AddSystem<TR_AnalyticsSystem>(world, "TR_AnalyticsSystem");
    AddSystem<TR_AppsFlyerSystem>(world, "TR_AppsFlyerSystem");
    AddSystem<UserIdentificationSystem>(world, "UserIdentificationSystem");
    AddSystem<FirebaseInstallationsSystem>(world, "FirebaseInstallationsSystem");
    AddSystem<AssetsLoaderSystem>(world, "AssetsLoaderSystem");
    // The UI system comes before every screen, so their behaviours find it;
    // it shows the loading screen in the first frame.
    AddUISystem(world, states);
    AppUIPrefabs::EventSystem(world);
    AppUIPrefabs::LoadingScreen(world, states);
    auto& server = AddSystem<Server>(world, "Server");
    server.SetLoadingState(&states.loading);
    if (settings->httpClient) server.SetHttpClient(settings->httpClient);
    server.SetPingSettings(settings->ping);
    // Last, so that every system of the scene exists when the start-up begins.
    AddSystem<Initialization>(world, "Initialization");
}

// The main scene: the home screen and the features behind it.
void BuildMainScene(engine::World& world) {
    auto& states = AppUIStates::Of(world);
    auto& commander = AddSystem<UICommander>(world, "UICommander");
    commander._screens = {{UICommander::kBanScreen, &states.ban},
                          {UICommander::kRestrictedScreen, &states.restricted},
                          {UICommander::kRestrictedRegionScreen, &states.restrictedRegion},
                          {UICommander::kNoInternetScreen, &states.noInternet},
                          {UICommander::kServerErrorScreen, &states.serverError}};
    AddSystem<UILayoutSystem>(world, "UILayoutSystem");
    AddSystem<TasksSystem>(world, "TasksSystem");
    AddSystem<MoneySafeSystem>(world, "MoneySafeSystem");
    AddSystem<GamesManagerSystem>(world, "GamesManagerSystem");
    AddSystem<ReferralSystem>(world, "ReferralSystem");
    AddSystem<BalanceService>(world, "BalanceService");
    AddSystem<PendingRewardsQueue>(world, "PendingRewardsQueue");
    AddSystem<BackendCoinsDetector>(world, "BackendCoinsDetector");
    AddSystem<CashoutController>(world, "CashoutController");
    AddSystem<PaypalSystem>(world, "PaypalSystem");
    AddSystem<InGameMessageController>(world, "InGameMessageController");
    AddSystem<TrustSystem>(world, "TrustSystem");
    AddSystem<TutorialSystem>(world, "TutorialSystem");
    AddSystem<NotificationsSystem>(world, "NotificationsSystem");
    AddSystem<NativeSharingSystem>(world, "NativeSharingSystem");
    AppUIPrefabs::ScreenFader(world);
    AppUIPrefabs::PopupFader(world);
    AddSystem<LocalNotificationsSystem>(world, "LocalNotificationsSystem");
    AddSystem<TR_AdsSystem>(world, "TR_AdsSystem");
    AddSystem<CoinRewardPopupSystem>(world, "CoinRewardPopupSystem");
    AddSystem<AdSpecialOfferService>(world, "AdSpecialOfferService");
    AddSystem<OfferwallSystem>(world, "OfferwallSystem");
    AddSystem<BannersSystem>(world, "BannersSystem");
    AppUIPrefabs::HomeScreen(world, states);
    AppUIPrefabs::MessageScreen(world, states.ban, "BanScreen", "Account suspended",
                                "This account can no longer use the app.", false);
    AppUIPrefabs::MessageScreen(world, states.restricted, "RestrictedScreen", "Access restricted",
                                "This account is restricted.", false);
    AppUIPrefabs::MessageScreen(world, states.restrictedRegion, "RestrictedRegionScreen", "Not available",
                                "The app is not available in your region.", false);
    AppUIPrefabs::MessageScreen(world, states.noInternet, "NoInternetScreen", "No connection",
                                "Check your internet connection and try again.", true);
    AppUIPrefabs::MessageScreen(world, states.serverError, "ServerErrorScreen", "Something went wrong",
                                "The server could not be reached. Try again.", true);
    AppUIPrefabs::CoinsAnimation(world);
}

}  // namespace

void RegisterAppScenes(engine::World& world, AppSceneSettings settings) {
    auto shared = std::make_shared<const AppSceneSettings>(std::move(settings));
    world.RegisterScene(kLoadingScene, [shared](engine::World& w) { BuildLoadingScene(w, shared); });
    world.RegisterScene(kMainScene, BuildMainScene);
}

void LoadAppScenes(engine::World& world) {
    world.LoadScene(kLoadingScene, engine::LoadSceneMode::Single);
    world.LoadScene(kMainScene, engine::LoadSceneMode::Additive);
}

}  // namespace trelvik
