/*
 * Builds the bench on which the remote-config tests run: a temporary assets folder, a simulated
 * config service, a fake no-internet screen and a fake override processor. SetUp installs the
 * fakes through process-wide hooks, so they are in place before a test creates the system. A test
 * then usually writes its defaults, calls MakeSystem and drives it through simulated time with
 * InitializeAndWait or the world's own run calls. What the system did is read back from the shared
 * journal, the recorded analytics events and the screen counter.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/IStartupScreens.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/remoteconfig/RemoteConfigHooks.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "engine/scene/World.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tests/app/core/logging/LoggingTestSupport.h"

namespace trelvik::test {

// The no-internet screen: counts how often it opened and taps retry on demand.
class FakeStartupScreens : public IStartupScreens {
public:
    // Only stores the callback, replacing an earlier one, so the test decides when the retry
    // happens.
    void ShowNoInternetConnection(std::function<void()> onRetry) override {
        ++shown;
        retry = std::move(onRetry);
    }
    // Leaves the callback in place, so two taps on one screen call it twice. Does nothing before
    // the first screen.
    void TapRetry() {
        if (retry) retry();
    }
    int shown = 0;
    std::function<void()> retry;
};

// Writes what the system asks of the override processor into a shared journal:
// "make:<condition names>", "preset:<count>", "apply:<walked keys>".
class JournalOverrideProcessor : public IConfigOverrideProcessor {
public:
    // Keeps a reference to the item list, which must therefore outlive the processor. The
    // conditions are read only here: names a and b give "make:a,b", no conditions give "make:".
    JournalOverrideProcessor(std::shared_ptr<std::vector<std::string>> journal,
                             const std::vector<ConfigOverrideCondition>& conditions, const RemoteConfigItemList& items)
        : journal_(std::move(journal)), items_(items) {
        std::string names;
        // The parentheses are needed: without them the name would belong to the comma branch only,
        // and the text would stay empty.
        for (const auto& condition : conditions) names += (names.empty() ? "" : ",") + condition.name;
        journal_->push_back("make:" + names);
    }
    void ApplyAllOverrides() override {
        // Walks every item, as the real processor does, so a dangling one shows.
        std::size_t walked = 0;
        for (auto* item : items_.Items()) walked += item->ConfigName().empty() ? 0 : 1;
        journal_->push_back("apply:" + std::to_string(walked));
    }
    // Records only how many values came; their content is dropped.
    void SetPresetValues(std::map<std::string, std::string> values) override {
        journal_->push_back("preset:" + std::to_string(values.size()));
    }

private:
    // Shared with the fixture, so entries stay readable after a processor is replaced or
    // destroyed.
    std::shared_ptr<std::vector<std::string>> journal_;
    const RemoteConfigItemList& items_;
};

struct LoggedEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;  // name to value text
};

// A world with an assets folder of the test's own and an analytics system, a
// scripted service, an override processor keeping a journal and a no-internet
// screen.
class RemoteConfigSystemTest : public LoggingTest {
protected:
    // The hooks are reset before the journal factory goes in; a later reset would drop it again.
    void SetUp() override {
        LoggingTest::SetUp();
        RemoteConfigHooks::Reset();
        kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
        kits::InstallRemoteConfig(kit);
        screens = std::make_shared<FakeStartupScreens>();
        IStartupScreens::Install(screens);
        // Records events of every name as text; FetchEvents filters them afterwards.
        recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                LoggedEvent event{name, {}};
                for (const auto& parameter : parameters)
                    event.parameters.emplace_back(parameter.parameterName(), parameter.ValueText());
                events.push_back(std::move(event));
            });
        auto& hooks = RemoteConfigHooks::Current();
        hooks.makeOverrideProcessor = [this](const std::vector<ConfigOverrideCondition>& conditions,
                                             const RemoteConfigItemList& items) {
            return std::make_unique<JournalOverrideProcessor>(journal, conditions, items);
        };
        // Process id and test name keep tests that run at the same time out of each other's
        // folder.
        assetsDir = std::filesystem::temp_directory_path() /
                    ("trelvik-rc-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since an old defaults asset would change
        // the result. A missing folder is no error here.
        std::filesystem::remove_all(assetsDir);
        std::filesystem::create_directories(assetsDir);
    }

    // The world goes first, while the fakes are still installed, so components being destroyed
    // still meet them.
    void TearDown() override {
        world.reset();
        recording.Reset();
        RemoteConfigHooks::Reset();
        IStartupScreens::Install(nullptr);
        std::filesystem::remove_all(assetsDir);
        LoggingTest::TearDown();
    }

    // The build-time defaults asset of the test's assets folder.
    void WriteDefaults(const nlohmann::json& defaults) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a system reads it. Call this before MakeSystem.
        std::ofstream(assetsDir / TR_RemoteConfigSystem::kDefaultsAssetName) << defaults.dump();
    }

    // Made on first use, and again after a test resets `world`. The analytics system goes in
    // first, so it exists before any config system does.
    engine::World& World() {
        if (!world) {
            engine::WorldOptions options;
            options.assetsDir = assetsDir;
            world = std::make_unique<engine::World>(options);
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
        }
        return *world;
    }

    // The attribution system, made on first use.
    TR_AppsFlyerSystem& Attribution() {
        // The instance counts only if it lives in the current world; one from another world is not
        // reused.
        if (auto* live = TR_AppsFlyerSystem::Instance(); live && &live->GetWorld() == &World()) return *live;
        return World().CreateObject("TR_AppsFlyerSystem")->AddComponent<TR_AppsFlyerSystem>();
    }

    // Each call adds another system and points `system` at the newest one, which InitializeAndWait
    // then drives.
    TR_RemoteConfigSystem& MakeSystem() {
        system = &World().CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
        return *system;
    }

    // Initialises and runs until the system is ready (or the time is up).
    bool InitializeAndWait(double limitSeconds = 5) {
        // Needs an earlier MakeSystem, as `system` is null until then. The result is false when
        // the time runs out.
        system->Initialize();
        return World().RunUntil([this] { return system->IsInitialized(); }, limitSeconds);
    }

    std::vector<LoggedEvent> FetchEvents() const {
        std::vector<LoggedEvent> found;
        for (const auto& event : events)
            if (event.name == "remote_config_fetch") found.push_back(event);
        return found;
    }

    std::shared_ptr<kits::SimulatedRemoteConfigKit> kit;
    std::shared_ptr<FakeStartupScreens> screens;
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::vector<LoggedEvent> events;
    engine::ScopedSubscription recording;
    std::filesystem::path assetsDir;
    std::unique_ptr<engine::World> world;
    // Not owned: the component belongs to the world and goes with it.
    TR_RemoteConfigSystem* system = nullptr;
};

}  // namespace trelvik::test
