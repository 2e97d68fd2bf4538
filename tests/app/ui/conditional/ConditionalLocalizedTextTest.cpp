/*
 * Checks a component that hands a localized text another key once its conditions are met. The key
 * can only be given when the localization table is loaded, so the tests cover both orders: table
 * first, and condition first with a wait for the table. That wait is a single subscription, which
 * has to end when the table arrives or when the object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ui/conditional/UI_ConditionalLocalizedText.h"
#include "tests/app/ui/localization/LocalizedComponentsFixture.h"

namespace trelvik::testing {
namespace {

class ConditionalLocalizedTextTest : public LocalizedComponentsTest {
protected:
    // A localized text on screen B with "retry", and the conditional key
    // "quit" on the same object.
    UI_ConditionalLocalizedText& AddConditional(FakeCondition& condition) {
        // Filled inside the callback below, so both components belong to the same build step and
        // the conditional one finds the text beside it.
        UI_ConditionalLocalizedText* made = nullptr;
        text = &Add<LocalizedText>(b, "Text", [&](LocalizedText& t) {
            t._localizationKey = "retry";
            made = &t.Object().AddComponent<UI_ConditionalLocalizedText>();
            made->_conditions = {{&condition, true}};
            made->_keyWhenConditionMet = "quit";
        });
        return *made;
    }

    // Set by AddConditional() and null until then; the world owns it.
    LocalizedText* text = nullptr;
};

TEST_F(ConditionalLocalizedTextTest, MetConditionsGiveTheirKeyAndUnmetOnesLeaveTheKeyAsItIs) {
    Ready();
    FakeCondition& condition = Fake(false);
    AddConditional(condition);
    Open(b);
    EXPECT_EQ(TextOf(*text), "Try again");
    condition.Set(true);
    EXPECT_EQ(text->LocalizationKey(), "quit");
    EXPECT_EQ(TextOf(*text), "Quit");
    // There is no key for the unmet case, so "quit" is not replaced by the earlier "retry".
    condition.Set(false);
    EXPECT_EQ(TextOf(*text), "Quit");
}

TEST_F(ConditionalLocalizedTextTest, MetBeforeTheTableIsLoadedTheKeyIsGivenOnceItIsAndTheWaitEnds) {
    InitializeStorage();
    FakeCondition& condition = Fake(true);
    auto& conditional = AddConditional(condition);
    Open(b);
    EXPECT_TRUE(conditional.IsSubscribed());
    // Raises a change without a new answer. If it added a second subscription, one would be left
    // after the table is loaded.
    condition.Announce();  // still one wait
    EXPECT_EQ(text->LocalizationKey(), "retry");
    EXPECT_EQ(TextOf(*text), "designer");

    LoadTable();
    EXPECT_FALSE(conditional.IsSubscribed());
    EXPECT_EQ(text->LocalizationKey(), "quit");
    EXPECT_EQ(TextOf(*text), "Quit");
}

TEST_F(ConditionalLocalizedTextTest, DestroyedWhileWaitingForTheTableItIsNotCalledLater) {
    InitializeStorage();
    FakeCondition& condition = Fake(true);
    auto& conditional = AddConditional(condition);
    ASSERT_TRUE(conditional.IsSubscribed());
    // The table is loaded only after the object is gone, so a subscription left behind would call
    // into a destroyed component.
    world->DestroyImmediate(&conditional.Object());
    LoadTable();
    EXPECT_EQ(condition.destroys, 1);
}

}  // namespace
}  // namespace trelvik::testing
