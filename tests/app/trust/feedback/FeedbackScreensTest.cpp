// The game questionnaire and the forced feedback popup: which questions a
// game gets, what the questionnaire screen shows and where it leads, and the
// feedback form's choices and continue button.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/backend/Server.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/trust/feedback/QuestionnaireScrollView.h"
#include "app/trust/feedback/UI_FeedbackInputs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "tests/app/trust/OfflineHomeFixture.h"

namespace trelvik::testing {
namespace {

// For "a" the starting value 0x811c9dc5 is XORed with the byte 0x61, then multiplied by the prime
// 0x01000193, keeping the low 32 bits: 0xe40c292c. The casts compare the bits as unsigned, since
// all three expected values have the top bit set.
TEST(QuestionnaireQuestions, TheSeedIsTheFnv1aHashOfTheKeysBytes) {
    EXPECT_EQ(static_cast<std::uint32_t>(QuestionnaireScrollView::Seed("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<std::uint32_t>(QuestionnaireScrollView::Seed("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<std::uint32_t>(QuestionnaireScrollView::Seed("foobar")), 0xbf9cf968u);
}

TEST(QuestionnaireQuestions, EachGameGetsThreeToSevenDistinctQuestionsTheSameOnEveryCall) {
    // Pinned (worked out apart from the code, from FNV-1a and the Mersenne
    // Twister's published recurrence): the same game shows the same questions
    // on every build.
    const std::vector<std::pair<std::string, std::vector<int>>> golden{{"tile_quest", {7, 11, 3, 4, 19, 15}},
                                                                       {"bubble_bay", {14, 6, 19, 1, 12, 2}},
                                                                       {"word_grove", {9, 16, 12, 17, 4}},
                                                                       {"", {8, 4, 12, 13, 16}}};
    // The pinned lists depend on the hash, the generator and the order of the draws. A change to
    // one of these could still pass the range and distinctness checks while giving players of a
    // game other questions than before.
    for (const auto& [key, expected] : golden) {
        SCOPED_TRACE(key);
        const auto numbers = QuestionnaireScrollView::QuestionNumbers(key);
        EXPECT_GE(numbers.size(), 3u);
        EXPECT_LE(numbers.size(), 7u);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "distinct";
        for (int n : numbers) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 20);
        }
        // A second call has to start from the seed again; a generator kept between calls would go
        // on to other numbers.
        EXPECT_EQ(QuestionnaireScrollView::QuestionNumbers(key), numbers);
        EXPECT_EQ(numbers, expected);
    }
}

class FeedbackScreens : public OfflineHomeFixture {
protected:
    // Reads the texts from the list's live entries in their order, so a comparison covers the
    // number and order of the questions as well as their wording.
    std::vector<std::string> Questions() {
        std::vector<std::string> texts;
        auto* list = Find(States().questionnaire, "Questions")->GetComponent<QuestionnaireScrollView>();
        for (auto* entry : list->Entries()) texts.push_back(entry->Component()->text);
        return texts;
    }
    // Turns the drawn numbers into texts through keys such as "question_7", in the language the
    // app is using at that moment.
    static std::vector<std::string> Expected(const std::string& gameKey) {
        std::vector<std::string> texts;
        for (int n : QuestionnaireScrollView::QuestionNumbers(gameKey))
            texts.push_back(LocalizationSystem::Localize("question_" + std::to_string(n)));
        return texts;
    }
    LocalGamesSystem& Games() { return *LocalGamesSystem::Instance(); }
};

TEST_F(FeedbackScreens, TheQuestionnaireShowsTheTappedGameAndItsQuestionsAndRebuildsThemAlikeAfterARefresh) {
    // The game is looked up by its app identifier, but its questions are drawn from the separate
    // key "tile_quest"; seeding with the identifier would give another list.
    Games().LastClickedGame = LocalGamesSystem::FindGame("com.halvoric.tilequest");
    ASSERT_TRUE(Games().LastClickedGame);
    Open(States().questionnaire);
    EXPECT_EQ(TextOf(States().questionnaire, "GameName"), "Tile Quest");
    EXPECT_EQ(TextOf(States().questionnaire, "GameDescription"), "Match tiles and clear the board.");
    EXPECT_EQ(TextOf(States().questionnaire, "QuestionnaireInfo"),
              "Keep these questions in mind while you play Tile Quest.");
    const auto shown = Questions();
    EXPECT_EQ(shown, Expected("tile_quest"));
    // The comparison above would also hold if a text were empty on both sides, so empty texts are
    // looked for separately.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string()), 0) << "every question has its text";

    Server::Instance()->OnDataChanged.Raise();
    world->RunFrame();
    // Tile Quest has six questions. A refresh that added without clearing would leave twelve, and
    // one that drew afresh without the seed would change them.
    EXPECT_EQ(Questions(), shown) << "rebuilt, not added again";

    Open(States().home);
    EXPECT_TRUE(
        Find(States().questionnaire, "Questions")->GetComponent<QuestionnaireScrollView>()->Entries().empty())
        << "closing removes them";
}

TEST_F(FeedbackScreens, ContinueGoesBackThenToTheInstallPopupOfTheGameAndWithoutAGameOnlyBack) {
    // Having no tapped game is a valid case: the screen opens with an empty name and no questions,
    // and its button still works.
    Games().LastClickedGame.reset();
    Open(States().questionnaire);
    EXPECT_EQ(TextOf(States().questionnaire, "GameName"), "");
    EXPECT_TRUE(Questions().empty());
    ASSERT_TRUE(Tap(Find(States().questionnaire, "ContinueButton")));
    EXPECT_EQ(ActiveState(), &States().home) << "a plain back";

    Games().LastClickedGame = LocalGamesSystem::FindGame("com.halvoric.bubblebay");
    Open(States().questionnaire);
    ASSERT_TRUE(Tap(Find(States().questionnaire, "ContinueButton")));
    EXPECT_EQ(ActiveState(), &States().installGame) << "the game is not installed: its store page is offered";
    // The latest history entry is what lies behind the install popup. It must be home, or going
    // back from the popup would land on the questionnaire again.
    EXPECT_EQ(TR_UISystem::Instance()->History().back().state, &States().home)
        << "the questionnaire closed first";
}

TEST_F(FeedbackScreens, TheFeedbackGamesAreTheStoredInstalledOnesTheCatalogueKnowsInStoredOrder) {
    ListString installed;
    // The stored order is kept, Word Grove before Tile Quest, and the identifier that the
    // catalogue cannot resolve is dropped instead of giving an empty choice.
    installed.list = {"com.halvoric.wordgrove", "com.halvoric.tilequest", "com.unknown.app"};
    StorageSystem::Instance()->storedInstalledGames.SetValue(installed);
    // The choices are read without opening the popup, so the input has to work them out from
    // storage when asked.
    auto* input = Find(States().feedbackPopup, "GameInput")->GetComponent<UI_FeedbackProviderInput>();
    std::vector<std::string> names;
    for (const auto& element : input->GetElements()) names.push_back(element.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Word Grove", "Tile Quest"}));
}

TEST_F(FeedbackScreens, TheFeedbackContinueIsUsableOnlyWithEveryFieldFilledAndGoesBack) {
    Open(States().feedbackPopup);
    auto* buttonNode = Find(States().feedbackPopup, "ContinueButton");
    auto* button = buttonNode->GetComponent<engine::Button>();
    auto* image = buttonNode->GetComponent<engine::Image>();
    auto* continueButton = buttonNode->GetComponent<UI_FeedbackContinueButton>();
    EXPECT_FALSE(button->interactable) << "nothing filled yet";

    auto* game = Find(States().feedbackPopup, "GameInput")->GetComponent<UI_FeedbackProviderInput>();
    auto* liked = Find(States().feedbackPopup, "LikedInput")->GetComponent<UI_FeedbackInput>();
    auto* improve = Find(States().feedbackPopup, "ImproveInput")->GetComponent<UI_FeedbackInput>();
    game->SetValue("Tile Quest");
    liked->SetValue("The levels");
    improve->SetValue("More levels");
    // The button is checked after a frame, which gives it the chance to take in the new field
    // values.
    world->RunFrame();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(image->color, continueButton->_normalColor);

    // Emptying one field of three is enough to turn the button off again, so the check is not a
    // latch that stays on once passed.
    improve->SetValue("");
    world->RunFrame();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(image->color, continueButton->_disabledColor);

    // The field is filled once more because the tap needs a button that can be used.
    improve->SetValue("More levels");
    ASSERT_TRUE(Tap(buttonNode));
    EXPECT_EQ(ActiveState(), &States().home);
}

}  // namespace
}  // namespace trelvik::testing
