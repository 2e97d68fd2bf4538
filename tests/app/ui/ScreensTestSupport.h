#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/sound/AudioSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/scenes/AppScenes.h"
#include "app/scenes/AppScreenDescriptions.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/AppUIStates.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/backbutton/BackButtonSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {

// One record of the log, as the app wrote it.
struct LogLine {
    std::string channel;
    LogSeverity severity;
    std::string message;
};

// The UI world of UIFixture with what the app-wide screens need: the sound
// system with the app's sounds, the string table in English, the back-button
// system, the app's generic screen and popups (its prefabs and designer
// descriptions) and UICommander wired as the scenes wire it. Screen A is
// open to begin with and stands for the screen the user was on.
class ScreensFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        savedCulture = CultureInfo::Current();
        CultureInfo::SetCurrent(CultureInfo::FromName("en-US"));
        logging = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            log.push_back({record.channel, record.severity, record.GetMessage()});
        });
        states = &AppUIStates::Of(*world);
        descriptions = &AppScreenDescriptions::Of(*world);
        world->Build([&] {
            engine::Node* audioNode = world->CreateObject("AudioSystem");
            source = &audioNode->AddComponent<engine::AudioSource>();
            audio = &audioNode->AddComponent<AudioSystem>();
            audio->_audioCollection = descriptions->sounds;
            audio->_source = engine::RefTo(source);
            localization = &world->CreateObject("LocalizationSystem")->AddComponent<LocalizationSystem>();
            backButtons = &world->CreateObject("BackButtonSystem")->AddComponent<BackButtonSystem>();
            backButtons->_homeState = &a;
            backButtons->_closePopup = &states->quitPopup;
            commander = &world->CreateObject("UICommander")->AddComponent<UICommander>();
            WireUICommander(*world, *commander);
            AddAppWideScreens(*world);
            AppUIPrefabs::GenericPopup(*world, states->quitPopup, "QuitPopup");
        });
        states->quitPopup.Data.genericScreenData = descriptions->quit.data;
        world->Routines().Start(localization->Initialize());
        world->RunFrame();
        ASSERT_TRUE(localization->IsInitialized()) << localization->LoadError();
    }

    void TearDown() override {
        logging.Reset();
        UIFixture::TearDown();
        CultureInfo::SetCurrent(savedCulture);
    }

    // Screen A, open and settled.
    void OpenA() {
        AddState(a, 10);
        a.Activate(false);
        Settle();
    }

    // The node with the name under the state's canvas, or null.
    static engine::Node* NodeOf(const UIStateBase& state, const std::string& path) {
        auto* content = ContentOf(state);
        return content ? content->Find(path) : nullptr;
    }
    static std::string TextOf(const UIStateBase& state, const std::string& path) {
        auto* node = NodeOf(state, path);
        auto* text = node ? node->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "<none>";
    }
    static bool ActiveOf(const UIStateBase& state, const std::string& path) {
        auto* node = NodeOf(state, path);
        return node && node->ActiveInHierarchy();
    }

    // A tap at the centre of the named element of the state, as a user makes it.
    engine::EventSystem::TapResult Tap(const UIStateBase& state, const std::string& path) {
        auto* node = NodeOf(state, path);
        EXPECT_NE(node, nullptr) << path;
        if (!node) return {};
        return engine::EventSystem::Current(*world)->TapNode(*node);
    }

    // One press of the back key, seen in the next frame.
    void PressBack() {
        world->GetInput().PressBack();
        world->RunFrame();
    }

    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& played : source->PlayedClips()) clips.push_back(played.clip);
        return clips;
    }

    bool Logged(const std::string& message, LogSeverity severity) const {
        for (const auto& line : log)
            if (line.message == message && line.severity == severity) return true;
        return false;
    }

    UIStateBase* Active() const { return ui->ActiveState(); }

    // The storage, analytics and remote-configuration systems, for the
    // screens that read them.
    void AddStorageAnalyticsAndConfig() {
        world->Build([&] {
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
            config = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
        });
    }

    CultureInfo savedCulture = CultureInfo::Current();
    engine::ScopedSubscription logging;
    std::vector<LogLine> log;
    AppUIStates* states = nullptr;
    AppScreenDescriptions* descriptions = nullptr;
    engine::AudioSource* source = nullptr;
    AudioSystem* audio = nullptr;
    LocalizationSystem* localization = nullptr;
    BackButtonSystem* backButtons = nullptr;
    UICommander* commander = nullptr;
    StorageSystem* storage = nullptr;
    TR_RemoteConfigSystem* config = nullptr;
};

// The screens of ScreensFixture with the storage, consent and analytics
// systems the consent-dependent buttons read; AddSystems adds a test's own
// systems in the same build.
class ConsentScreensFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        world->Build([&] {
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            consent = &world->CreateObject("ConsentManagementSystem")->AddComponent<ConsentManagementSystem>();
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
            AddSystems();
        });
    }
    virtual void AddSystems() {}

    StorageSystem* storage = nullptr;
    ConsentManagementSystem* consent = nullptr;
};

}  // namespace trelvik::testing
