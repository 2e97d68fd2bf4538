/*
 * Checks that the handler gives a particle effect the Android material and sheet columns, and that
 * an unknown material leaves the effect as it was. SetUp builds both on one node and fills in
 * everything but the Android material, which each test sets before calling UpdateParticles.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/ui/widgets/CoinsParticleHandler.h"
#include "engine/assets/MaterialLibrary.h"
#include "engine/scene/World.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

class CoinsParticleHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogUtils::ClearChannels();
        world.Build([&] {
            engine::SceneObject* node = world.CreateObject("Coins");
            particles = &node->AddComponent<engine::ParticleEffect>();
            handler = &node->AddComponent<CoinsParticleHandler>();
            handler->_particleSystem = engine::RefTo(particles);
            // The column counts differ from each other and from the effect's initial 1, so a
            // result of 4 can only come from the Android setting.
            handler->_androidColumns = 4;
            handler->_iOSMaterial = "ios_material";
            handler->_iOSColumns = 9;
        });
    }

    engine::World world;
    engine::ParticleEffect* particles = nullptr;
    CoinsParticleHandler* handler = nullptr;
};

TEST_F(CoinsParticleHandlerTest, TakesTheAndroidMaterialAndSheet) {
    // Makes sure the asset is really there, so that a failure below points at the handler and not
    // at the assets.
    ASSERT_TRUE(engine::MaterialLibrary::Exists(world.GetAssets(), "coins_particle_material"));
    handler->_androidMaterial = "coins_particle_material";
    handler->UpdateParticles();
    EXPECT_EQ(particles->materialName, "coins_particle_material");
    EXPECT_EQ(particles->sheetTilesX, 4);
}

TEST_F(CoinsParticleHandlerTest, AMissingMaterialIsLoggedAndChangesNothing) {
    std::vector<std::string> errors;
    auto recording = LogUtils::OnLog().SubscribeScoped([&](const LogData& data) {
        if (data.severity == LogSeverity::Error) errors.push_back(data.channel + ": " + data.GetMessage());
    });
    handler->_androidMaterial = "no_such_material";
    handler->UpdateParticles();
    EXPECT_THAT(errors, ElementsAre("Trelvik: Material no_such_material could not be found."));
    EXPECT_EQ(particles->materialName, "");
    // The columns stay at 1 although 4 is configured: without its material the sheet isn't changed
    // either, so the effect is never half updated.
    EXPECT_EQ(particles->sheetTilesX, 1);
}

}  // namespace
}  // namespace trelvik::testing
