#include "app/scenes/AppScenes.h"

#include <algorithm>
#include <memory>

#include "app/ads/TR_AdsSystem.h"
#include "app/ads/coinreward/CoinRewardPopupSystem.h"
#include "app/scenes/AdScreens.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/balance/CoinsCollectedMessageController.h"
#include "app/balance/GoalAnimationController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/PaypalSystem.h"
#include "app/core/FirebaseInstallationsSystem.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/assets/TexturesLoader.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/ConfigOverrideProcessor.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/startup/AppOptions.h"
#include "app/startup/InitProfiler.h"
#include "app/startup/Initialization.h"
#include "app/startup/ReinitSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/gamesmanager/GamesManagerPresets.h"
#include "app/earning/tasks/TaskBalanceMessageController.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/earning/tasks/TasksDeeplinkRedirectMessage.h"
#include "app/earning/tasks/TasksTutorialMessage.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/scenes/AppDevTools.h"
#include "app/scenes/AppGamesScreens.h"
#include "app/scenes/AppHomeExtras.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/games/InstallGameMessageController.h"
#include "app/earning/games/UI_RedirectInstallGameMessageController.h"
#include "app/earning/offerwall/OfferwallCompletedOffersMessageController.h"
#include "app/earning/offerwall/OfferwallNotificationRedirectMessageController.h"
#include "app/earning/referral/ReferralSystem.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/sound/AudioSystem.h"
#include "app/scenes/AppInGameMessages.h"
#include "app/scenes/CashoutScreens.h"
#include "app/scenes/HistoryScreens.h"
#include "app/scenes/RatingScreens.h"
#include "app/scenes/CashoutClassicScreens.h"
#include "app/cashout/history/UI_TransactionMessagesController.h"
#include "app/scenes/MoneySafeScreens.h"
#include "app/earning/moneysafe/MoneySafeProgressAnimationMessage.h"
#include "app/earning/moneysafe/MoneySafeRedirectMessage.h"
#include "app/scenes/AppScreenDescriptions.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/AppUIStates.h"
#include "app/scenes/LanguageScreen.h"
#include "app/scenes/OfferwallScreens.h"
#include "app/scenes/TasksScreen.h"
#include "app/scenes/TrustScreen.h"
#include "app/scenes/VerificationScreens.h"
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
#include "app/ui/VpnReminderMessageController.h"
#include "app/ui/backbutton/BackButtonSystem.h"
#include "app/ui/UI_Loading.h"
#include "app/ui/banners/BannersSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/tutorial/HighlightTutorialSystem.h"
#include "app/scenes/SupportScreens.h"
#include "app/scenes/ReferralScreens.h"
#include "app/scenes/FeedbackPopup.h"
#include "app/scenes/ProfileScreen.h"
#include "app/scenes/QuestionnaireScreen.h"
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

// The interface sounds, played on the one audio source of the system's object.
void AddAudioSystem(engine::World& world) {
    engine::Node* node = world.CreateObject("AudioSystem");
    auto& source = node->AddComponent<engine::AudioSource>();
    auto& audio = node->AddComponent<AudioSystem>();
    audio._audioCollection = AppScreenDescriptions::Of(world).sounds;
    audio._source = engine::RefTo(&source);
}

void AddUICommander(engine::World& world) {
    WireUICommander(world, AddSystem<UICommander>(world, "UICommander"));
}

// The back key: the quit question on the home screen.
void AddBackButtonSystem(engine::World& world, AppUIStates& states) {
    auto& descriptions = AppScreenDescriptions::Of(world);
    states.quitPopup.Data = {};
    states.quitPopup.Data.genericScreenData = descriptions.quit.data;
    states.quitPopup.Data.onClickMainButton = [&world] { world.Quit(); };
    auto& backButtons = AddSystem<BackButtonSystem>(world, "BackButtonSystem");
    backButtons._homeState = &states.home;
    backButtons._closePopup = &states.quitPopup;
}

// The messages the in-game message controller runs one after the other when
// the start-up ends and after every data refresh, in this order.
void AddAwaitableMessages(engine::World& world, AppUIStates& states, InGameMessageController& messages,
                          PendingRewardsQueue& queue) {
    auto& descriptions = AppScreenDescriptions::Of(world);
    auto& coinsCollected = AddSystem<CoinsCollectedMessageController>(world, "CoinsCollectedMessageController");
    coinsCollected._genericPopupState = &states.genericPopup;
    coinsCollected._collectedCoinsPopupDataAndroid = &descriptions.coinsCollectedAndroid;
    coinsCollected._androidInfoKey = "coins_collected_info";
    coinsCollected._collectedCoinsPopupDataIOS = &descriptions.coinsCollectedIOS;
    coinsCollected._iosInfoKey = "coins_collected_info";
    auto& goal = AddSystem<GoalAnimationController>(world, "GoalAnimationController");
    auto& vpn = AddSystem<VpnReminderMessageController>(world, "VpnReminderMessageController");
    // The tasks' reward animation flies its coins through the queue before the
    // queue's own run, and before the popup that says the first coins are in.
    auto& tasksAnimations = AddSystem<TasksAnimationsMessage>(world, "TasksAnimationsMessage");
    // The completed offers' coins go into the queue before its run.
    auto& completedOffers = AddSystem<OfferwallCompletedOffersMessageController>(
        world, "OfferwallCompletedOffersMessageController");
    completedOffers._completedOffersPopup = &states.offerwallCompletedOffers;
    auto& offerwallRedirect = AddSystem<OfferwallNotificationRedirectMessageController>(
        world, "OfferwallNotificationRedirectMessageController");
    messages._awaitableMessagesOnFocus = {&tasksAnimations, &coinsCollected, &goal, &completedOffers, &queue, &vpn};
    messages._awaitableMessagesOnFocus.push_back(&offerwallRedirect);
    // Right after the tasks' reward animation, whose end it may wait for: the
    // task screen's balance slides in or out on a return to that screen.
    auto& taskBalance = AddSystem<TaskBalanceMessageController>(world, "TaskBalanceMessageController");
    taskBalance._stateBase = &states.tasks;
    auto& onFocus = messages._awaitableMessagesOnFocus;
    auto afterTasks = std::find_if(onFocus.begin(), onFocus.end(), [&](const AwaitableMessageRef& message) {
        return message.Get() == &tasksAnimations;
    });
    onFocus.insert(afterTasks == onFocus.end() ? onFocus.end() : afterTasks + 1, &taskBalance);
    // The money safe's keys animation, then its link.
    messages._awaitableMessagesOnFocus.push_back(
        &AddSystem<MoneySafeProgressAnimationMessage>(world, "MoneySafeProgressAnimationMessage"));
    messages._awaitableMessagesOnFocus.push_back(&AddSystem<MoneySafeRedirectMessage>(world, "MoneySafeRedirectMessage"));
    // The nudge to install a first game, then the "install" link's popup.
    messages._awaitableMessagesOnFocus.push_back(
        &AddSystem<InstallGameMessageController>(world, "InstallGameMessageController"));
    messages._awaitableMessagesOnFocus.push_back(
        &AddSystem<UI_RedirectInstallGameMessageController>(world, "UI_RedirectInstallGameMessageController"));
    // How a pending payout ended.
    messages._awaitableMessagesOnFocus.push_back(&HistoryScreens::AddMessagesController(world, states));
    // The "tasks" link opens the task screen before the tasks' reward
    // animation plays there; the tasks tutorial comes last, as it waits for home.
    auto& tasksRedirect = AddSystem<TasksDeeplinkRedirectMessage>(world, "TasksDeeplinkRedirectMessage");
    tasksRedirect._blockingStates = {&states.loading, &states.termsAndConditions, &states.consentDeclineConfirmation};
    auto atTasks = std::find_if(onFocus.begin(), onFocus.end(), [&](const AwaitableMessageRef& message) {
        return message.Get() == &tasksAnimations;
    });
    onFocus.insert(atTasks, &tasksRedirect);
    onFocus.push_back(&AddSystem<TasksTutorialMessage>(world, "TasksTutorialMessage"));
}

// The games-manager client with its host and the build-time list of test devices.
void AddGamesManagerSystem(engine::World& world, const AppSceneSettings& settings) {
    engine::Node* node = world.CreateObject("GamesManagerSystem");
    auto devices = std::make_shared<QADevicesVariable>("qa_devices", AppHomeExtras::QADevices());
    auto& games = node->AddComponent<GamesManagerSystem>();
    games._qaDevicesVariable = std::move(devices);
    if (!settings.gamesManagerHost.empty()) games._host = settings.gamesManagerHost;
    games._developmentBuild = settings.developmentBuild;
}

// The first-run tutorial with its screen, and the highlight tutorial with its
// popup.
void AddTutorials(engine::World& world, AppUIStates& states) {
    AddSystem<TutorialSystem>(world, "TutorialSystem")._tutorialState = &states.tutorial;
    AppUIPrefabs::TutorialScreen(world, states);
    AddSystem<HighlightTutorialSystem>(world, "HighlightTutorialSystem")._highlightTutorialPopup =
        &states.highlightTutorialPopup;
    AppUIPrefabs::HighlightTutorialPopup(world, states);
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
    // The testers' presets, loaded on test devices only.
    GamesManagerPresetLoader::Install();
    auto& remoteConfig = AddSystem<TR_RemoteConfigSystem>(world, "TR_RemoteConfigSystem");
    remoteConfig.SetSceneDefaults(settings->remoteConfigDefaults);
    remoteConfig._presetSelectorTemplate = AppHomeExtras::PresetSelector(world);

    auto& consent = AddSystem<ConsentManagementSystem>(world, "ConsentManagementSystem");
    consent.SetScreens([&states](ConsentManagementSystem&) { states.termsAndConditions.Activate(false); },
                       [&states](ConsentManagementSystem&) { states.consentDeclineConfirmation.Activate(false); });

    AddSystem<TR_AnalyticsSystem>(world, "TR_AnalyticsSystem");
    AddSystem<TR_AppsFlyerSystem>(world, "TR_AppsFlyerSystem");
    AddSystem<UserIdentificationSystem>(world, "UserIdentificationSystem");
    AddSystem<FirebaseInstallationsSystem>(world, "FirebaseInstallationsSystem");
    auto& textures = AddSystem<TexturesLoader>(world, "TexturesLoader");
    if (settings->textureHttpClient) textures.SetHttpClient(settings->textureHttpClient);
    AddSystem<AssetsLoaderSystem>(world, "AssetsLoaderSystem");
    AddAudioSystem(world);
    // The UI system comes before every screen, so their behaviours find it;
    // it shows the loading screen in the first frame.
    AddUISystem(world, states);
    // The app-wide screens are here, as the start-up may need them.
    AddUICommander(world);
    AppUIPrefabs::EventSystem(world);
    AppUIPrefabs::LoadingScreen(world, states);
    AddAppWideScreens(world);
    // The consent screens, which the start-up's consent flows open.
    AppUIPrefabs::TermsScreen(world, states);
    AppUIPrefabs::ConfirmDenialScreen(world, states);
    auto& server = AddSystem<Server>(world, "Server");
    server.SetLoadingState(&states.loading);
    if (settings->httpClient) server.SetHttpClient(settings->httpClient);
    server.SetPingSettings(settings->ping);
    // Last, so that every system of the scene exists when the start-up begins.
    AddSystem<Initialization>(world, "Initialization");
}

// The main scene: the home screen and the features behind it.
void BuildMainScene(engine::World& world, const std::shared_ptr<const AppSceneSettings>& settings) {
    auto& states = AppUIStates::Of(world);
    AddSystem<UILayoutSystem>(world, "UILayoutSystem");
    TasksScreen::AddSystem(world, states);
    AddSystem<MoneySafeSystem>(world, "MoneySafeSystem").UIState = &states.moneySafe;
    AddGamesManagerSystem(world, *settings);
    AppGamesScreens::GamesSystem(world, states);
    // The app's own store data for invite links; opening home may refresh
    // the referral data.
    auto& referral = AddSystem<ReferralSystem>(world, "ReferralSystem");
    referral._androidBundleId = ApplicationInfo::Identifier();
    referral._oneLinkId = "trelvik-invite";
    referral._statesToUpdateData = {&states.home, &states.referralPage};
    AddSystem<BalanceService>(world, "BalanceService");
    auto& queue = AddSystem<PendingRewardsQueue>(world, "PendingRewardsQueue");
    AddSystem<BackendCoinsDetector>(world, "BackendCoinsDetector");
    auto& cashoutController = AddSystem<CashoutController>(world, "CashoutController");
    cashoutController._cashoutScreen = &states.cashoutScreen;
    cashoutController._cashoutPopup = &states.cashoutPopup;
    cashoutController._cashoutTypePopup = &states.cashoutTypePopup;
    CashoutScreens::WirePaypalSystem(AddSystem<PaypalSystem>(world, "PaypalSystem"), states);
    auto& messages = AddSystem<InGameMessageController>(world, "InGameMessageController");
    WireInGameMessageController(world, messages);
    TrustScreen::AddSystem(world, states);
    TrustScreen::Build(world, states);
    AddTutorials(world, states);
    AddSystem<NotificationsSystem>(world, "NotificationsSystem")._notificationPrePromptStates = {
        &states.notificationPrePrompt0, &states.notificationPrePrompt1};
    AddSystem<NativeSharingSystem>(world, "NativeSharingSystem");
    AddAwaitableMessages(world, states, messages, queue);
    AddBackButtonSystem(world, states);
    AppUIPrefabs::ScreenFader(world);
    AppUIPrefabs::PopupFader(world);
    AddSystem<LocalNotificationsSystem>(world, "LocalNotificationsSystem");
    AddSystem<TR_AdsSystem>(world, "TR_AdsSystem")._adBreakPrefab = AdScreens::AdBreakOverlay(world);
    AdScreens::WireCoinRewardPopupSystem(AddSystem<CoinRewardPopupSystem>(world, "CoinRewardPopupSystem"), states);
    AddSystem<AdSpecialOfferService>(world, "AdSpecialOfferService");
    AddSystem<OfferwallSystem>(world, "OfferwallSystem")._offerwallLoading = &states.offerwallLoading;
    AddSystem<BannersSystem>(world, "BannersSystem");
    AppUIPrefabs::HomeScreen(world, states);
    AppDevTools::DevConsole(world);
    LanguageScreen::Build(world, states);
    TasksScreen::Build(world, states);
    AppUIPrefabs::GenericPopup(world, states.quitPopup, "QuitPopup");
    AppHomeExtras::EventBannerPopup(world, states);
    AppGamesScreens::InstallPopup(world, states);
    AppGamesScreens::NotificationPrePrompt(world, states.notificationPrePrompt0, 0);
    AppGamesScreens::NotificationPrePrompt(world, states.notificationPrePrompt1, 1);
    AppUIPrefabs::CoinsAnimation(world);
    AdScreens::CoinRewardPopup(world, states);
    // The cashout process with its overlay, profile data and payout popups.
    CashoutScreens::Build(world, states);
    CashoutScreens::AddProcessSystem(world, states);
    // The identity verification before a payout.
    VerificationScreens::Build(world, states);
    VerificationScreens::AddSystem(world, states);
    // The payout history, the redemption views and the result popups.
    HistoryScreens::Build(world, states);
    // The rating prompts after cashouts and payouts.
    RatingScreens::Build(world, states);
    RatingScreens::AddSystem(world, states);
    CashoutClassicScreens::Build(world, states);
    OfferwallScreens::CompletedOffersPopup(world, states);
    OfferwallScreens::LoadingPopup(world, states);
    MoneySafeScreens::Build(world, states);
    // Support tickets, their screen and its popup.
    SupportScreens::AddSystem(world, *settings);
    SupportScreens::Build(world, states);
    // The referral page.
    ReferralScreens::Build(world, states);
    // The profile screen, the game questionnaire and the forced feedback popup.
    ProfileScreen::Build(world, states);
    QuestionnaireScreen::Build(world, states);
    FeedbackPopup::AddSystem(world, states);
    FeedbackPopup::Build(world, states);
}

}  // namespace

void WireUICommander(engine::World& world, UICommander& commander) {
    auto& states = AppUIStates::Of(world);
    auto& descriptions = AppScreenDescriptions::Of(world);
    commander._genericScreenState = &states.genericScreen;
    commander._restrictedScreenData = &descriptions.restricted;
    commander._restrictedRegionScreenData = &descriptions.restrictedRegion;
    commander._serverErrorScreenData = &descriptions.serverError;
    commander._serverErrorBanScreenData = &descriptions.serverErrorBan;
    commander._noInternetScreenData = &descriptions.noInternet;
    commander._maximizeEarningsScreenData = &descriptions.maximizeEarnings;
    commander._vpnReminderScreenData = &descriptions.vpnReminder;
    commander._genericPopupState = &states.genericPopup;
    commander._genericModalPopupState = &states.genericModalPopup;
    commander._installGamePopupDataAndroid = &descriptions.installGameAndroid;
    commander._installGamePopupDataIOS = &descriptions.installGameIOS;
    commander._importantFeedbackPopupData = &descriptions.importantFeedback;
    // The cashout screen of the voucher layout.
    commander._ingameLoading = &states.ingameLoading;
    commander._cashoutScreen = &states.cashoutScreen;
    commander._supportState = &states.supportData;
    // The layout without vouchers. The commander's cashout popup stays
    // unset: the start-up would force it open whenever the cash value changed.
    commander._cashoutTypePopup = &states.cashoutTypePopup;
}

void AddAppWideScreens(engine::World& world) {
    auto& states = AppUIStates::Of(world);
    AppUIPrefabs::GenericScreen(world, states);
    AppUIPrefabs::GenericPopup(world, states.genericPopup, "GenericPopup");
    AppUIPrefabs::GenericPopup(world, states.genericModalPopup, "GenericModalPopup");
}

void RegisterAppScenes(engine::World& world, AppSceneSettings settings) {
    auto shared = std::make_shared<const AppSceneSettings>(std::move(settings));
    world.RegisterScene(kLoadingScene, [shared](engine::World& w) { BuildLoadingScene(w, shared); });
    world.RegisterScene(kMainScene, [shared](engine::World& w) { BuildMainScene(w, shared); });
    AppDevTools::RegisterEmbedScenes(world, &LoadAppScenes);
}

void LoadAppScenes(engine::World& world) {
    world.LoadScene(kLoadingScene, engine::LoadSceneMode::Single);
    world.LoadScene(kMainScene, engine::LoadSceneMode::Additive);
}

}  // namespace trelvik
