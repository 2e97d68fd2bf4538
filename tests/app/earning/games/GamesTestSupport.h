/*
 * Builds a world holding the games catalogue, the install popup and the store attribution on top
 * of the server fixture. A test calls BuildGames first, since it fills in the system pointers,
 * then sets the phone's packages and scans them either directly or through a status answer.
 * Analytics events gather in one list from SetUp on, so a test clears it before the step it
 * examines and then reads it by event name. The last scan and the popup's selection are static and
 * outlive a world, which is why the fixture resets them itself.
 */
#pragma once

// A few of the maker's games on a phone, with the backend client, consent,
// analytics and the attribution kit around them: the shared fixture of the
// games tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/INotificationsPermission.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/sound/AudioSystem.h"
#include "app/earning/games/GameEntry.h"
#include "app/earning/games/InstallPopupController.h"
#include "app/earning/games/InstalledGamesUtility.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/scenes/AppGamesScreens.h"
#include "app/scenes/AppScreenDescriptions.h"
#include "engine/audio/AudioSource.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {

// These ids contain com.halvoric, which makes the scan count them as the maker's packages.
inline const std::string kPlimsa = "com.halvoric.plimsa";
inline const std::string kMorvetta = "com.halvoric.morvetta";
inline const std::string kQuill = "com.halvoric.quill";
inline const std::string kRavelin = "com.halvoric.ravelin";

// An installed version below minVersion makes the game an update: ravelin needs 200, so an
// installed 150 is outdated. With the default of 1, any version from 1 up is current.
inline GameItemData Game(const std::string& bundleId, const std::string& name, int order, int minVersion = 1) {
    GameItemData game;
    game.bundle_id = bundleId;
    game.app_name = name;
    game.app_description = "Play " + name;
    game.order = order;
    game.min_supported_version = minVersion;
    game.game_key = "";
    game.deeplink = name + "://play";
    game.link_keep_playing_image = "https://cdn.test/" + name + "/keep.png";
    game.link_trending_image = "https://cdn.test/" + name + "/trending.png";
    game.link_explore_more_image = "https://cdn.test/" + name + "/explore.png";
    game.link_hyper_image = "https://cdn.test/" + name + "/hyper.png";
    game.link_wide_format_image = "https://cdn.test/" + name + "/wide.png";
    game.link_notification_image = "https://cdn.test/" + name + "/notification.png";
    return game;
}

// The notifications pre-prompt, completed when the test says so.
class HeldPrePrompt : public engine::Component, public INotificationsPermission {
public:
    bool HasPermissions() const override { return permitted; }
    void ShowNotificationsPrePrompt(std::function<void()> onComplete) override {
        ++shown;
        // The callback is kept instead of run, so the flow behind the prompt stays suspended until
        // Complete. A second prompt before that replaces the first callback.
        pending = std::move(onComplete);
    }
    engine::Routine RequestPermissionsSettings(bool) override { co_return; }
    void Complete() {
        // The member is emptied before the callback runs, so a callback that shows the prompt
        // again keeps its new pending one. Calling Complete with nothing pending does nothing.
        if (auto done = std::exchange(pending, nullptr)) done();
    }
    bool permitted = false;
    int shown = 0;
    std::function<void()> pending;
};

class GamesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        InstalledGamesUtility::ResetLastScan();
        attribution = std::make_shared<kits::AttributionKit>();
        kits::Registry::Attribution.Install(attribution);
        // The handler writes into this fixture, so the subscription must end before the fixture
        // does; TearDown drops it first.
        logged = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                std::vector<std::pair<std::string, std::string>> values;
                // Values are kept as text, so a rank of 3 is compared with "3".
                for (const auto& parameter : parameters) values.emplace_back(parameter.parameterName(), parameter.ValueText());
                events.emplace_back(name, std::move(values));
            });
    }
    void TearDown() override {
        logged.Reset();
        InstallPopupController::SelectedGameItemData.reset();
        InstallPopupController::IsUpdate = false;
        InstalledGamesUtility::ResetLastScan();
        ServerTest::TearDown();
    }

    // The app ready, with the games catalogue (plimsa, morvetta, quill and
    // ravelin, the last needing version 200), the install popup and the
    // consent status given.
    void BuildGames(TermsAndConditionsStatus consentStatus = TermsAndConditionsStatus::Accepted) {
        // Must come first: the lines below dereference the world it prepares.
        BuildReady();
        auto& states = AppUIStates::Of(*world);
        AppGamesScreens::GamesSystem(*world, states);
        AppGamesScreens::InstallPopup(*world, states);
        Add<TR_AppsFlyerSystem>();
        prePrompt = &Add<HeldPrePrompt>();
        engine::Node* sound = world->CreateObject("AudioSystem");
        auto& source = sound->AddComponent<engine::AudioSource>();
        audio = &sound->AddComponent<AudioSystem>();
        audio->_audioCollection = AppScreenDescriptions::Of(*world).sounds;
        audio->_source = engine::RefTo(&source);
        world->RunFrame();
        storage->SetTermsAndConditionsStatus(consentStatus);
        games = LocalGamesSystem::Instance();
        config->gaming_apps_data.value = GameAppsData{{Game(kPlimsa, "plimsa", 1), Game(kMorvetta, "morvetta", 2),
                                                       Game(kQuill, "quill", 3), Game(kRavelin, "ravelin", 4, 200)}};
        // These are defaults for the tests to override after BuildGames. Calling it again sets
        // them back.
        config->sort_played_games_by_earning_speed.value = false;
        config->notification_popup_new_flow.value = true;
    }

    // The string table loaded, in English.
    void LoadStrings() {
        LocalizationSystem* strings = nullptr;
        world->Build([&] { strings = &Add<LocalizationSystem>(); });
        storage->storedCurrentLanguage.SetValue(SupportedLanguage::English);
        world->Routines().Start(Initialize(strings));
        // A failed assertion here leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(RunUntil([&] { return strings->IsInitialized(); }, 5));
    }
    // The pointer is a parameter, so it is copied into the coroutine's frame and stays valid
    // across suspensions.
    static engine::Routine Initialize(LocalizationSystem* strings) { co_await strings->Initialize(); }

    // The phone's packages, then a status answer (which scans them).
    void InstallAndAnswer(std::vector<engine::InstalledApp> apps, nlohmann::json status = StatusAnswer()) {
        // The packages have to be in place before the request, because the scan runs while the
        // answer is handled.
        engine::PlatformBridge::Instance().SetInstalledPackages(std::move(apps));
        RouteStatus(status);
        RequestStatus();
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& [name, values] : events) names.push_back(name);
        return names;
    }
    // The parameters of the first event of the name ({} when none).
    std::vector<std::pair<std::string, std::string>> EventParameters(const std::string& name) const {
        // Here logged is the event's name and hides the subscription member.
        for (const auto& [logged, values] : events)
            if (logged == name) return values;
        return {};
    }
    // Keeps the list's order, so a comparison also checks the sorting.
    std::vector<std::string> Bundles(const std::vector<GameItemData>& list) const {
        std::vector<std::string> ids;
        for (const auto& game : list) ids.push_back(game.bundle_id);
        return ids;
    }

    std::shared_ptr<kits::AttributionKit> attribution;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events;
    engine::ScopedSubscription logged;
    // Not owned: these three point into the world and dangle once it is reset, until BuildGames
    // fills them again.
    LocalGamesSystem* games = nullptr;
    HeldPrePrompt* prePrompt = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace trelvik::testing
