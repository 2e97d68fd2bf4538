/*
 * Checks three components that choose an icon or an object's visibility from conditions or the
 * platform. Fake conditions let a test set the answer and whether the condition is active, raise a
 * change, and count inits against destroys. Components are wired inside Build, and a frame is run
 * before the result is read. After that a change of condition must show at once, without another
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/widgets/UI_ActiveForPlatform.h"
#include "app/ui/widgets/UI_ConditionDependentIcon.h"
#include "app/ui/widgets/UI_PlatformDependentIcon.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

using engine::Node;

class DependentIconsTest : public ::testing::Test {
protected:
    // Each pair is a condition, the answer it must give, and the sprite to show. The order of the
    // pairs is their priority. The world owns the icon, so the returned reference and the image
    // pointer end with it.
    UI_ConditionDependentIcon& MakeIcon(std::vector<ConditionSpritePair> pairs) {
        UI_ConditionDependentIcon* icon = nullptr;
        world->Build([&] {
            Node* node = world->CreateObject("Icon");
            image = &node->AddComponent<engine::Image>();
            icon = &node->AddComponent<UI_ConditionDependentIcon>();
            icon->_image = engine::RefTo(image);
            icon->_defaultIcon = "default";
            icon->_iconPairs = std::move(pairs);
        });
        world->RunFrame();
        return *icon;
    }

    // Declared before the world and so destroyed after it, which keeps the conditions alive while
    // the icon lets go of them.
    FakeConditions conditions;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::Image* image = nullptr;
};

TEST_F(DependentIconsTest, TheFirstActivePairWithItsExpectedAnswerWins) {
    FakeCondition& inactive = conditions.Fake(true);
    // Its answer matches what is expected, so it would win as the first pair if being inactive
    // didn't rule it out.
    inactive.active = false;
    FakeCondition& unmet = conditions.Fake(false);
    FakeCondition& met = conditions.Fake(true);
    FakeCondition& alsoMet = conditions.Fake(true);
    auto& icon = MakeIcon({{&inactive, true, "inactive"}, {&unmet, true, "unmet"}, {&met, true, "met"},
                           {&alsoMet, true, "also"}});
    EXPECT_EQ(icon.ActiveIcon(), "met");
    EXPECT_EQ(image->overrideSprite, "met");

    // With met now false, the first three pairs fail and the fourth is next. Setting unmet to true
    // then makes the second pair win, though the fourth still matches.
    met.Set(false);
    EXPECT_EQ(image->overrideSprite, "also") << "follows the change event";
    unmet.Set(true);
    EXPECT_EQ(image->overrideSprite, "unmet");
}

TEST_F(DependentIconsTest, AllConditionsInactiveShowTheDefaultIcon) {
    FakeCondition& a = conditions.Fake(true);
    FakeCondition& b = conditions.Fake(false);
    // Both pairs would match if they were active, a by true and b by false, so the default can
    // only come from their being inactive.
    a.active = b.active = false;
    MakeIcon({{&a, true, "a"}, {&b, false, "b"}});
    EXPECT_EQ(image->overrideSprite, "default");
}

TEST_F(DependentIconsTest, TheIconHoldsItsConditionsUntilDestroyed) {
    FakeCondition& a = conditions.Fake(false);
    // The pair expects false, so a condition that isn't met selects its sprite.
    MakeIcon({{&a, false, "not a"}});
    EXPECT_EQ(image->overrideSprite, "not a");
    EXPECT_EQ(a.inits, 1);
    world.reset();
    EXPECT_EQ(a.destroys, 1);
}

// One row of the table below. The default counts only for a condition that is present but
// inactive: without a condition the object is shown even with a default of false.
struct ShownCase {
    const char* name;
    bool hasCondition;
    bool active;
    bool met;
    bool expected;
    bool defaultActive;
    bool shown;
};

class ActiveForPlatformTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ActiveForPlatformTest, ShowsItsObjectByTheCondition) {
    const ShownCase& c = GetParam();
    // Lives outside the block that holds the world, so it outlasts the component and its counters
    // can still be read afterwards.
    FakeCondition condition(c.met);
    condition.active = c.active;
    Node* node = nullptr;
    {
        engine::World world;
        world.Build([&] {
            node = world.CreateObject("Object");
            auto& component = node->AddComponent<UI_ActiveForPlatform>();
            component._activeCondition = c.hasCondition ? &condition : nullptr;
            component._expectedResult = c.expected;
            component._defaultActive = c.defaultActive;
        });
        world.RunFrame();
        EXPECT_EQ(node->ActiveSelf(), c.shown);
        // Flipping the answer must flip the visibility: in MetAsExpectedShows true becomes false
        // and the object hides. Where the default or a missing condition decides, the answer has
        // no say, so those cases are left out.
        if (c.hasCondition && c.active) {
            condition.Set(!c.met);
            EXPECT_EQ(node->ActiveSelf(), !c.shown) << "follows the condition";
        }
    }
    // Read after the world is gone: every init must have been matched by a destroy.
    EXPECT_EQ(condition.inits, condition.destroys);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ActiveForPlatformTest,
    ::testing::Values(
        //        name                         condition active met    expected default shown
        ShownCase{"NoConditionShows",          false,    true,  false, true,    false,  true},
        ShownCase{"InactiveTakesTheDefaultOn", true,     false, false, true,    true,   true},
        ShownCase{"InactiveTakesTheDefaultOff",true,     false, true,  true,    false,  false},
        ShownCase{"MetAsExpectedShows",        true,     true,  true,  true,    false,  true},
        ShownCase{"UnmetAsExpectedShows",      true,     true,  false, false,   false,  true},
        ShownCase{"OtherwiseHidden",           true,     true,  false, true,    true,   false}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(PlatformDependentIcon, ShowsTheAndroidIcon) {
    engine::World world;
    engine::Image* image = nullptr;
    world.Build([&] {
        Node* node = world.CreateObject("Icon");
        image = &node->AddComponent<engine::Image>();
        auto& icon = node->AddComponent<UI_PlatformDependentIcon>();
        icon._image = engine::RefTo(image);
        // Both icons are set and differ, so the result shows which one was chosen.
        icon._androidIcon = "android_icon";
        icon._iOSIcon = "ios_icon";
    });
    world.RunFrame();
    EXPECT_EQ(image->overrideSprite, "android_icon");
}

}  // namespace
}  // namespace trelvik::testing
