/*
 * Builds the world for the remote-configuration tests around a simulated kit and takes both down
 * again. Initialisation is left to MakeReady, so a test can look at the state before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"

namespace trelvik::testing {

// A world with storage, analytics, attribution and a remote-configuration
// system on a simulated service, made ready on demand.
class RemoteConfigFixture : public ::testing::Test {
protected:
    // The kit is installed before the world is built, so systems that look for it on starting find
    // it.
    void SetUp() override {
        kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
        kits::InstallRemoteConfig(kit);
        world = std::make_unique<engine::World>();
        world->Build([&] {
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
            attribution = &world->CreateObject("TR_AppsFlyerSystem")->AddComponent<TR_AppsFlyerSystem>();
            remoteConfig = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
        });
    }
    // The world goes first, while the kit is still installed for systems that use it on
    // destruction. The registry is global and would otherwise carry over into the next test.
    void TearDown() override {
        world.reset();
        kits::InstallRemoteConfig(nullptr);
        kits::Registry::Reset();
    }

    // A failed ASSERT_TRUE leaves only this method; the calling test runs on.
    void MakeReady() {
        remoteConfig->Initialize();
        ASSERT_TRUE(world->RunUntil([&] { return remoteConfig->IsInitialized(); }, 5));
    }


    std::shared_ptr<kits::SimulatedRemoteConfigKit> kit;
    std::unique_ptr<engine::World> world;
    // Owned by the world, like the two below, and dangling once it is reset.
    StorageSystem* storage = nullptr;
    TR_AppsFlyerSystem* attribution = nullptr;
    TR_RemoteConfigSystem* remoteConfig = nullptr;
};

}  // namespace trelvik::testing
