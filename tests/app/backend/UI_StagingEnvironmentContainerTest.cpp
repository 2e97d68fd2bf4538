/*
 * Checks that the staging label shows the name of the current environment and hides itself when
 * that environment is production. The fixture builds a canvas group, a text child and the label in
 * one small scene. Each test first picks an environment through a deep link, then activates the
 * label and reads the group's alpha and the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/UI_StagingEnvironmentContainer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace trelvik::testing {
namespace {

constexpr const char* kOrigin = "https://staging.trelvik.example";

class StagingEnvironmentContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnvironmentUtils::Reset();
        EnvironmentUtils::SetAllowedDeepLinkOrigins({kOrigin});
        world.Build([&] {
            engine::SceneObject* node = world.CreateObject("Staging");
            group = &node->AddComponent<engine::CanvasGroup>();
            text = &node->CreateChild("Text")->AddComponent<engine::Text>();
            label = &node->AddComponent<UI_StagingEnvironmentContainer>();
            label->_text = engine::RefTo(text);
        });
    }
    void TearDown() override { EnvironmentUtils::Reset(); }

    void UseEnvironment(const std::string& key) {
        // Both addresses start with kOrigin, the one origin SetUp allows. A failed assert here
        // leaves only this helper, so the calling test runs on.
        ASSERT_TRUE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(std::string(kOrigin) + "/collect",
                                                                        std::string(kOrigin) + "/api/", key));
    }

    engine::World world;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
    UI_StagingEnvironmentContainer* label = nullptr;
};

TEST_F(StagingEnvironmentContainerTest, NamesTheEnvironmentOutsideProduction) {
    UseEnvironment("staging");
    // Starting from 0 makes the later 1 proof that Activate wrote it.
    group->alpha = 0;
    label->Activate();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(text->text, "staging");
}

TEST_F(StagingEnvironmentContainerTest, IsInvisibleInProduction) {
    UseEnvironment("production");
    text->text = "";
    label->Activate();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The text sits below the group's node, so the group's alpha of 0 hides it too.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(text->Object()), 0);
    EXPECT_EQ(text->text, "");
}

}  // namespace
}  // namespace trelvik::testing
