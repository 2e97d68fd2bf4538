// The profile screen in the booted app: opened from the home screen's
// navigation bar, the user's name and payout e-mail, and where its buttons lead.

#include <gtest/gtest.h>

#include <string>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/UICommander.h"
#include "engine/ui/Canvas.h"
#include "tests/app/trust/OfflineHomeFixture.h"

namespace trelvik::testing {
namespace {

class ProfileScreen : public OfflineHomeFixture {
protected:
    // The assertions end this helper and not the test that called it, so a failed opening is
    // reported here and the test's later checks may fail as well.
    void OpenFromHome() {
        ASSERT_TRUE(Tap(Find(States().home, "NavigationBar/ProfileButton")));
        ASSERT_EQ(ActiveState(), &States().profile);
    }
};

TEST_F(ProfileScreen, TheNavigationBarOpensItItsLanguageButtonOpensThePickerAndCloseGoesHome) {
    OpenFromHome();
    EXPECT_EQ(Find(States().home, "LanguageButton"), nullptr)
        << "the language button moved off the home screen";
    ASSERT_TRUE(Tap(Find(States().profile, "LanguageButton")));
    EXPECT_EQ(ActiveState(), &States().language);
    TR_UISystem::Instance()->OnBack();
    // Going back is given a second of world time to finish before the active state is read.
    world->RunFor(1);
    EXPECT_EQ(ActiveState(), &States().profile);
    ASSERT_TRUE(Tap(Find(States().profile, "CloseButton")));
    EXPECT_EQ(ActiveState(), &States().home);
}

TEST_F(ProfileScreen, TheNameShowsTheTitleOnlyWithANameAndTheEmailIsTheFirstNonEmptyInOptionOrder) {
    struct Row {
        const char* fullName;
        const char* gender;
        const char* expected;
    };
    auto* storage = StorageSystem::Instance();
    DictionaryIntString emails;
    // The keys are 7, -1 and 3. In ascending order -1 comes first but is empty, so the address
    // under 3 is shown, although 7 was listed first.
    emails.dict = {{7, "late@example.com"}, {-1, ""}, {3, "first@example.com"}};
    storage->storedProvidersEmails.SetValue(emails);
    // The title is added only in front of a name: "mr" without a name gives an empty text, not a
    // lone "Mr", and a name without a gender stands alone.
    for (const Row& row : {Row{"", "mr", ""}, Row{"Ann Lee", "", "Ann Lee"},
                           Row{"Ann Lee", "mr", "Mr Ann Lee"}, Row{"Ann Lee", "mrs", "Mrs Ann Lee"}}) {
        SCOPED_TRACE(std::string(row.fullName) + " / " + row.gender);
        storage->storedFullName.SetValue(row.fullName);
        storage->storedGender.SetValue(row.gender);
        Open(States().profile);
        EXPECT_EQ(TextOf(States().profile, "UserName"), row.expected);
        EXPECT_EQ(TextOf(States().profile, "UserInfo"), "first@example.com");
        // Leaving the screen makes the next row open it anew with that row's values.
        Open(States().home);
    }
    // While the screen is open the texts follow what is stored.
    Open(States().profile);
    // No frame is run before the texts are read, so they must change as soon as the value is
    // stored. The title is still "Mrs" because the gender of the last row remains stored.
    storage->storedFullName.SetValue("Bo Li");
    storage->storedProvidersEmails.SetValue(DictionaryIntString{});
    EXPECT_EQ(TextOf(States().profile, "UserName"), "Mrs Bo Li");
    EXPECT_EQ(TextOf(States().profile, "UserInfo"), "");
}

TEST_F(ProfileScreen, TheProfileDataButtonOpensThePopupWithVoucherPayoutsAndTheScreenWithout) {
    auto* config = TR_RemoteConfigSystem::Instance();
    for (bool vouchers : {true, false}) {
        SCOPED_TRACE(vouchers ? "vouchers" : "classic");
        // The setting is loaded before the screen opens and again on each pass, so the second pass
        // does not inherit the first one's choice.
        config->voucher_payout.LoadFromString(std::string(R"({"enabled":)") + (vouchers ? "true" : "false") +
                                              "}");
        Open(States().profile);
        ASSERT_TRUE(Tap(Find(States().profile, "ProfileDataButton")));
        // The two targets have different types, and the conditional operator needs a common one,
        // hence the casts to the base class.
        EXPECT_EQ(ActiveState(), vouchers ? static_cast<UIStateBase*>(&States().profileDataPopup)
                                          : static_cast<UIStateBase*>(&States().profileData));
        Open(States().home);
    }
}

TEST_F(ProfileScreen, TheMaximizeButtonOpensTheMaximizeEarningsScreenAndTheUserIdShowsItsCopiedNote) {
    OpenFromHome();
    ASSERT_TRUE(Tap(Find(States().profile, "MaximizeEarningsButton")));
    // This screen is asked for from UICommander and not compared with a state of the fixture, yet
    // the same OnBack closes it and leads back to the profile.
    EXPECT_EQ(UICommander::Instance()->ShownScreen(), UICommander::kMaximizeEarningsScreen);
    TR_UISystem::Instance()->OnBack();
    world->RunFor(1);
    ASSERT_EQ(ActiveState(), &States().profile);

    auto* note = Find(States().profile, "CopiedNote")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(note->alpha, 0);
    auto* events = engine::EventSystem::Current(*world);
    // Comparing the clicked node with the button proves that the tap landed there and was not
    // taken by something else.
    ASSERT_EQ(events->TapNode(*Find(States().profile, "UserIdButton")).clicked,
              Find(States().profile, "UserIdButton"));
    world->RunFor(1);
    EXPECT_GT(note->alpha, 0.9f) << "the note shows after the copy";
    // This makes four seconds since the tap, by which time the note must have faded out
    // completely, not just begun to.
    world->RunFor(3);
    EXPECT_EQ(note->alpha, 0) << "and fades out again";
}

}  // namespace
}  // namespace trelvik::testing
