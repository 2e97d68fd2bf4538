// The home screen's game lists: what each list holds for the consent state
// and the status answer, how the sections are scored and sorted, and that a
// failing list leaves the others refreshed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/earning/games/GamesLists.h"
#include "app/earning/games/GamesScrollView.h"
#include "app/earning/games/InstallGameMessageController.h"
#include "app/earning/games/UI_RedirectInstallGameMessageController.h"
#include "app/earning/sections/SectionSorter.h"
#include "app/scenes/AppUIStates.h"
#include "tests/app/earning/games/GamesTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// One entry of the status answer's game_ranks. The defaults, state 1 and type 0, give a ranked
// game that does not belong in the hyper list.
nlohmann::json Rank(const std::string& id, int rank, int state = 1, int type = 0) {
    return {{"bundle_id", id}, {"rank", rank}, {"state", state}, {"app_type", type}};
}

ScreenSortingValue Placement(bool enabled = true) { return {0, 1000, enabled}; }

// The four placements get the same value, so none of them is preferred by configuration.
HomeScreenSortingList AllPlacements() {
    HomeScreenSortingList list;
    list.explore_more_placement = list.trending_games_placement = list.hyper_games_placement =
        list.played_games_placement = Placement();
    return list;
}

// Lets the list tests build real section views and feed them a catalogue, a configuration and a
// status answer, then compare the ids they show.
class GamesListsTest : public GamesTest {
protected:
    // The games fixture with remote configuration initialised and every
    // game placement switched on.
    void BuildLists(TermsAndConditionsStatus consentStatus = TermsAndConditionsStatus::Accepted) {
        BuildGames(consentStatus);
        // Saved before Initialize and written back after it, so the tests work on the catalogue
        // from BuildGames whatever initialising leaves in that field.
        const auto catalogue = config->gaming_apps_data.value;
        config->Initialize();
        // A failed ASSERT leaves this helper, not the test that called it, so the test would go on
        // with the settings below missing.
        ASSERT_TRUE(RunUntil([&] { return config->IsInitialized(); }, 10));
        config->gaming_apps_data.value = catalogue;
        // Set after initialising so that these values are the ones in force; a test that wants
        // others assigns them after BuildLists.
        config->sort_played_games_by_earning_speed.value = false;
        config->notification_popup_new_flow.value = true;
        config->suppression_enabled.value = {};
        config->trending_games.value = {};
        config->home_screen_sorting.value = AllPlacements();
        // The install popup built as a scene builds it, so its state maps to it.
        world->Build([&] { AppGamesScreens::InstallPopup(*world, AppUIStates::Of(*world)); });
        world->RunFrame();
    }
    // Delivers a status answer with these ranks. Without a second argument no game counts as
    // installed.
    void Answer(nlohmann::json ranks, std::vector<engine::InstalledApp> apps = {}) {
        auto status = StatusAnswer();
        status["game_ranks"] = std::move(ranks);
        InstallAndAnswer(std::move(apps), status);
    }

    // Makes a view with the tree it expects, a container around a content node, and with tile
    // factories in place of designer templates. The reference belongs to the current world and
    // ends with it.
    template <class TView>
    TView& Section(const std::string& name) {
        TView* view = nullptr;
        // Built as a scene is, so the view wakes with its designer data set.
        world->Build([&] {
            engine::Node* holder = world->CreateObject(name);
            engine::Node* container = holder->CreateChild("Container");
            engine::Node* content = container->CreateChild("Content");
            view = &holder->AddComponent<TView>();
            view->_container = container->SelfRef();
            view->_content = content->SelfRef();
            view->_gameEntryTemplate = [](engine::SceneObject* parent) {
                return &parent->CreateChild("Tile")->AddComponent<GameEntry>();
            };
            view->_offerwallEntryTemplate = [](engine::SceneObject* parent) {
                return &parent->CreateChild("Wall")->AddComponent<OfferwallEntry>();
            };
        });
        // One frame lets the new view finish starting before a test uses it.
        world->RunFrame();
        return *view;
    }

    // The ids in display order, so comparing the result checks the order as well as the content.
    static std::vector<std::string> Shown(const GamesScrollView& view) {
        std::vector<std::string> ids;
        for (auto* entry : view.Entries()) ids.push_back(entry->BaseData()->Id());
        return ids;
    }
};

// A game is offered when it is missing or outdated, unless a suppression list names it and its
// switch is on.
TEST_F(GamesListsTest, GamesToInstallFollowTheInstallsAndBothSuppressionLists) {
    // A: suppressed as uninstalled; B: suppressed as installed; C: listed but
    // not switched on; quill installed outdated and unlisted; morvetta valid.
    BuildLists();
    const std::string a = kPlimsa, b = kRavelin, c = kQuill;
    // The last number given to Game is the lowest valid version: ravelin needs 200 and has 150, d
    // needs 50 and has 10, morvetta needs 1 and has 5.
    config->gaming_apps_data.value =
        GameAppsData{{Game(a, "a", 1), Game(b, "b", 2, 200), Game(c, "c", 3), Game(kMorvetta, "morvetta", 4, 1),
                      Game("com.halvoric.d", "d", 5, 50)}};
    config->suppression_enabled.value = {{a, true}, {b, true}, {c, false}};
    auto status = StatusAnswer();
    status["suppress_if_uninstalled"] = {a, c};
    status["suppress_if_installed"] = {b};
    InstallAndAnswer({{b, 150}, {"com.halvoric.d", 10}, {kMorvetta, 5}}, status);
    // Plimsa and ravelin are suppressed and morvetta is up to date. Quill stays because its switch
    // is off, and d because it is outdated and on no list; they come out by order, 3 before 5.
    EXPECT_THAT(Bundles(GamesLists::GetUninstalledGames()), ElementsAre(c, "com.halvoric.d"));

    // Undecided consent: the switch alone decides, with or without status lists.
    storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Unkown);
    // The status lists are still loaded but no longer consulted: plimsa is suppressed by its
    // switch, and quill, with its switch off, is not.
    EXPECT_TRUE(GamesLists::IsUninstallGameSuppressed(a));
    EXPECT_FALSE(GamesLists::IsUninstallGameSuppressed(c));
    config->suppression_enabled.value = {};
    EXPECT_FALSE(GamesLists::IsUninstallGameSuppressed(a)) << "no dictionary";
}

// Runs the same catalogue through three views per row, so a change in how ranks are read shows up
// in every list it affects.
TEST_F(GamesListsTest, EachListsContentAndOrderForTheConsentAndTheRanks) {
    struct Row {
        const char* what;
        TermsAndConditionsStatus consent;
        nlohmann::json ranks;  // null: no status answer
        std::vector<std::string> explore, trending, hyper;
    };
    using C = TermsAndConditionsStatus;
    const auto ranked = nlohmann::json::array({Rank(kPlimsa, 4), Rank(kMorvetta, 1)});
    // Morvetta appears twice, and its first rank, 1, is the one that counts: rank 5 would put it
    // behind quill in both lists. Plimsa is left out of hyper for its state, tapjoy for its type,
    // and com.halvoric.gone because the catalogue lacks it.
    const auto hyperRanks = nlohmann::json::array({Rank(kQuill, 3, 0), Rank(kMorvetta, 1, 0), Rank(kPlimsa, 2, 1),
                                                   Rank("tapjoy", 0, 0, 1), Rank("com.halvoric.gone", 0, 0),
                                                   Rank(kMorvetta, 5, 0)});
    // In the ranked row quill and ravelin have no rank, so they lead and keep their order, 3
    // before 4; morvetta with rank 1 and plimsa with rank 4 follow. Trending obeys the same rule
    // within its own two games.
    const std::vector<Row> rows = {
        {"no answer: by order", C::Accepted, nullptr, {kPlimsa, kMorvetta, kQuill, kRavelin}, {kMorvetta, kRavelin}, {}},
        {"ranked: unranked first, stable", C::Accepted, ranked, {kQuill, kRavelin, kMorvetta, kPlimsa},
         {kRavelin, kMorvetta}, {}},
        {"hyper by rank, each once", C::Accepted, hyperRanks, {kRavelin, kMorvetta, kPlimsa, kQuill},
         {kRavelin, kMorvetta}, {kMorvetta, kQuill}},
        {"empty ranks: no hyper", C::Accepted, nlohmann::json::array(), {kPlimsa, kMorvetta, kQuill, kRavelin},
         {kMorvetta, kRavelin}, {}},
        {"refused: the catalogue", C::Declined, nullptr, {kPlimsa, kMorvetta, kQuill, kRavelin},
         {kMorvetta, kRavelin}, {kPlimsa}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildLists(row.consent);
        // By `order`, not catalogue order: ravelin is listed first.
        config->gaming_apps_data.value = GameAppsData{{Game(kRavelin, "ravelin", 4, 200), Game(kPlimsa, "plimsa", 1),
                                                       Game(kMorvetta, "morvetta", 2), Game(kQuill, "quill", 3)}};
        config->trending_games.value = {kMorvetta, kRavelin};
        // The view is filled with or without an answer; a null row leaves the lists to sort by the
        // games' own order.
        if (!row.ranks.is_null()) Answer(row.ranks);
        auto& explore = Section<ExploreMoreGamesSectionV2>("Explore");
        auto& trending = Section<TrendingScrollView>("Trending");
        auto& hyper = Section<HyperGamesView>("Hyper");
        for (GamesScrollView* view : std::vector<GamesScrollView*>{&explore, &trending, &hyper}) view->UpdateView();
        auto expectedExplore = row.explore;
        // Refused consent keeps the catalogue as it is listed, without sorting by `order`, so
        // ravelin leads although its order is 4. Trending follows the catalogue too, and hyper
        // holds its first game.
        if (row.consent == C::Declined) expectedExplore = {kRavelin, kPlimsa, kMorvetta, kQuill};
        auto expectedTrending = row.trending;
        if (row.consent == C::Declined) expectedTrending = {kRavelin, kMorvetta};
        auto expectedHyper = row.hyper;
        if (row.consent == C::Declined) expectedHyper = {kRavelin};
        EXPECT_EQ(Shown(explore), expectedExplore);
        EXPECT_EQ(Shown(trending), expectedTrending);
        EXPECT_EQ(Shown(hyper), expectedHyper);
        // An empty section hides its container, so no heading is left above an empty list.
        EXPECT_EQ(hyper.Object().Find("Container")->ActiveSelf(), !expectedHyper.empty());
        world.reset();
    }
}

TEST_F(GamesListsTest, InstalledGamesLeaveExploreMoreUnlessOutdatedAndNoTrendingListShowsNothing) {
    BuildLists();
    config->trending_games.value = {};
    Answer(nlohmann::json::array(), {{kPlimsa, 270}, {kRavelin, 150}});
    // Plimsa at 270 is up to date and leaves the list. Ravelin at 150 is outdated and stays, to be
    // offered as an update.
    EXPECT_THAT(Bundles(GamesLists::ExploreMore()), ElementsAre(kMorvetta, kQuill, kRavelin));
    // Switching the placement on is not enough; the section also needs games named in
    // trending_games.
    EXPECT_THAT(GamesLists::Trending(), IsEmpty());
}

TEST_F(GamesListsTest, TheScoreIsTheMiddleOfTheSectionsRanksOnly) {
    BuildLists();
    Answer(nlohmann::json::array({Rank(kPlimsa, 3), Rank(kMorvetta, 9), Rank(kQuill, 40)}));
    const auto plimsa = *LocalGamesSystem::FindGame(kPlimsa);
    const auto morvetta = *LocalGamesSystem::FindGame(kMorvetta);
    const auto ravelin = *LocalGamesSystem::FindGame(kRavelin);
    // Ranks 3 and 9 give 6. Counting quill's 40 as well would have moved the result.
    EXPECT_FLOAT_EQ(GamesLists::SortingScore({plimsa, morvetta}), 6.0f) << "quill is not in the section";
    // A section without ranks scores 2 to the power of 31, which is also what the largest 32-bit
    // int becomes as a float. Lower scores come first, so such a section sorts behind normally
    // ranked ones.
    EXPECT_FLOAT_EQ(GamesLists::SortingScore({ravelin}), 2147483648.0f);
    EXPECT_THAT(GamesLists::RanksOf({ravelin}), IsEmpty());
}

// The order is read from the shared parent's children, so the test sees what a user would see and
// not just the scores.
TEST_F(GamesListsTest, ARankChangeReordersTheSectionsOnTheNextBalanceAnswer) {
    BuildLists();
    config->trending_games.value = {kRavelin};
    engine::Node* content = world->CreateObject("HomeContent");
    auto& explore = Section<ExploreMoreGamesSectionV2>("Explore");
    auto& trending = Section<TrendingScrollView>("Trending");
    // Both containers side by side in one parent, as in the games column.
    explore.Container()->SetParent(content);
    trending.Container()->SetParent(content);
    SectionSorter* sorter = nullptr;
    // The sorter's sections are assigned inside Build, so it already has them when it wakes.
    world->Build([&] {
        sorter = &world->CreateObject("Sorter")->AddComponent<SectionSorter>();
        sorter->_sections = {&explore, &trending};
    });
    world->RunFrame();
    // Compares containers because these are what was moved under the shared parent; the section
    // objects themselves stay where they were made.
    const auto order = [&] { return content->Children().front() == explore.Container() ? "explore" : "trending"; };

    // Explore holds plimsa (1) and quill (2): score 1.5; trending ravelin (5).
    Answer(nlohmann::json::array({Rank(kPlimsa, 1), Rank(kQuill, 2), Rank(kRavelin, 5)}));
    sorter->SortSections();
    EXPECT_STREQ(order(), "explore");
    // Trending still scores 5 from its single rank, while explore's plimsa and quill moved up to 7
    // and 9. The lower score is now trending's, so its container moves to the front.
    Answer(nlohmann::json::array({Rank(kPlimsa, 7), Rank(kQuill, 9), Rank(kRavelin, 5)}));
    sorter->SortSections();
    EXPECT_STREQ(order(), "trending");
}

// A list whose items include a kind no list can show.
class BrokenList : public GamesScrollView {
public:
    // Returns an item that is neither a game nor an offer wall, so the view meets a type it has no
    // tile for while it fills itself.
    std::vector<Item> GetEntries() const override {
        struct Unknown : PlayItemData {
            std::string id = "unknown";
            const std::string& Id() const override { return id; }
            const std::string& LocalizationKeyPrefix() const override { return id; }
        };
        return {std::make_shared<const Unknown>()};
    }
};

TEST_F(GamesListsTest, AFailingListIsLoggedAndTheSectionsAfterItStillRefresh) {
    BuildLists();
    // Built before the explore section, so that the failing view comes first and the one after it
    // has something to prove.
    auto& broken = Section<BrokenList>("Broken");
    auto& explore = Section<ExploreMoreGamesSectionV2>("Explore");
    Answer(nlohmann::json::array());
    // The failure must be caught for each list. An exception that escaped Raise would fail here
    // and could stop the remaining listeners.
    ASSERT_NO_THROW(server->OnDataChanged.Raise());
    EXPECT_THAT(broken.Entries(), IsEmpty());
    EXPECT_EQ(Shown(explore), (std::vector<std::string>{kPlimsa, kMorvetta, kQuill, kRavelin}));
}

TEST_F(GamesListsTest, RepeatedUpdatesReuseThePooledTiles) {
    BuildLists();
    config->gaming_apps_data.value =
        GameAppsData{{Game(kPlimsa, "plimsa", 1), Game(kMorvetta, "morvetta", 2), Game(kQuill, "quill", 3)}};
    auto& explore = Section<ExploreMoreGamesSectionV2>("Explore");
    // Five updates of three games would leave fifteen tiles if each update made its own.
    for (int i = 0; i < 5; ++i) explore.UpdateView();
    engine::Node* content = explore.Content();
    int active = 0;
    // Unused pooled tiles stay in the content as inactive children, so the active ones are counted
    // apart from the total below.
    for (auto* child : content->Children()) active += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
    EXPECT_EQ(content->Children().size(), static_cast<std::size_t>(GamesScrollView::kGameEntriesPooled + 1))
        << "five pooled tiles and one offer-wall tile, none made again";
}

TEST_F(GamesListsTest, ImpressionsAreRecordedOnceAndOnlyWhileTheUserMayBeTracked) {
    BuildLists();
    auto& explore = Section<ExploreMoreGamesSectionV2>("Explore");
    // Comparing with true treats an undecided answer as no permission. The expectation below
    // follows whatever the fixture's consent allows.
    const bool trackable = consent->CanTrackUser() == true;
    explore.Activate();
    // The second activation must add nothing: the count below stays at four, one impression for
    // each game in the list.
    explore.Activate();
    const auto recorded = attribution->CrossPromoteImpressions();
    if (trackable) {
        ASSERT_EQ(recorded.size(), 4u);
        EXPECT_EQ(recorded.front(), std::make_pair(kPlimsa, std::string("trelvik")));
    } else {
        EXPECT_THAT(recorded, IsEmpty());
    }

    BuildLists(TermsAndConditionsStatus::Declined);
    auto& offline = Section<ExploreMoreGamesSectionV2>("Explore");
    offline.Activate();
    EXPECT_THAT(attribution->CrossPromoteImpressions(), IsEmpty());
    // Besides recording nothing, the view must not mark its impressions as recorded when consent
    // is refused.
    EXPECT_FALSE(offline.ImpressionsRecorded());
}

// A link can be left for later, consumed without effect, or consumed with a popup, and each row
// names which one it expects.
TEST_F(GamesListsTest, TheInstallLinkOpensThePopupOnceTheStatusIsKnown) {
    struct Row {
        const char* what;
        bool answered;
        std::string link;
        bool consumed;
        bool popup;
        bool update;
    };
    // Before the status answer the link stays in place so that it can be handled later. A bundle
    // outside the catalogue is consumed but opens nothing. A link without a bundle id, or of
    // another kind, is left untouched.
    const std::vector<Row> rows = {
        {"before the status answer", false, "trelvik://install?bundle_id=" + kPlimsa, false, false, false},
        {"installed: update", true, "trelvik://install?bundle_id=" + kPlimsa, true, true, true},
        {"not installed: install", true, "trelvik://install?bundle_id=" + kMorvetta, true, true, false},
        {"outside the catalogue", true, "trelvik://install?bundle_id=com.evil.app", true, false, false},
        {"no bundle id", true, "trelvik://install?game=x", false, false, false},
        {"another kind", true, "trelvik://offerwall?bundle_id=" + kPlimsa, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildLists();
        engine::PlatformBridge::Instance().SetInstalledPackages({{kPlimsa, 270}});
        if (row.answered) Answer(nlohmann::json::array(), {{kPlimsa, 270}});
        // The popup is expected to open over the home state, and going back from it needs a state
        // to return to.
        ui->ChangeState(ui->HomeState(), false);
        world->RunFrame();
        engine::PlatformBridge::Instance().SetLaunchLink(row.link);
        auto& redirect = Add<UI_RedirectInstallGameMessageController>();
        bool ended = false;
        // The coroutine takes its data as parameters, which are copied into its frame. Captures
        // would live in the lambda object and could be gone when the routine resumes.
        const auto run = [](UI_RedirectInstallGameMessageController* self, bool* done) -> engine::Routine {
            co_await self->ShowMessage();
            *done = true;
        };
        redirect.StartRoutine(run(&redirect, &ended));
        world->RunFrames(3);
        auto* popup = games->InstallGameState();
        // A link counts as consumed once the bridge has no intent data left.
        EXPECT_EQ(!engine::PlatformBridge::Instance().GetIntentData().has_value(), row.consumed);
        EXPECT_EQ(ui->ActiveState() == popup, row.popup) << (ui->ActiveState() ? ui->ActiveState()->Name() : "none");
        // ShowMessage does not finish while the popup is open. Going back closes it, and within
        // two frames the routine must end; in the other rows it has ended already.
        if (row.popup) {
            EXPECT_FALSE(ended) << "waits for the popup";
            EXPECT_EQ(InstallPopupController::IsUpdate, row.update);
            ui->OnBack();
            world->RunFrames(2);
        }
        EXPECT_TRUE(ended);
        world.reset();
    }
}

// The nudge remembers on the component that it has been shown, so a second run on the same object
// ends without a popup.
TEST_F(GamesListsTest, TheNudgeOpensOnceWhileNothingIsPlayedAndNeverWithRefusedConsent) {
    BuildLists();
    ui->ChangeState(ui->HomeState(), false);
    world->RunFrame();
    auto& nudge = Add<InstallGameMessageController>();
    bool ended = false;
    const auto run = [](InstallGameMessageController* self, bool* done) -> engine::Routine {
        co_await self->ShowMessage();
        *done = true;
    };
    nudge.StartRoutine(run(&nudge, &ended));
    world->RunFrames(3);
    auto& popup = AppUIStates::Of(*world).genericPopup;
    EXPECT_EQ(ui->ActiveState(), &popup);
    EXPECT_FALSE(ended);
    // Matching the whole list shows that the display was reported exactly once.
    EXPECT_THAT(EventParameters("funnel_event"), ElementsAre(Pair("step", "install_game_popup_displayed")));
    ui->OnBack();
    world->RunFrames(2);
    EXPECT_TRUE(ended);
    // Cleared so that the second run has to set it again; the value left by the first would pass
    // the check below by itself.
    ended = false;
    nudge.StartRoutine(run(&nudge, &ended));
    world->RunFrames(2);
    EXPECT_TRUE(ended);
    EXPECT_NE(ui->ActiveState(), &popup) << "once per object";

    BuildLists(TermsAndConditionsStatus::Declined);
    auto& offline = Add<InstallGameMessageController>();
    // Started without the wrapper, because this part asks whether the popup was shown and not when
    // the routine ends.
    offline.StartRoutine(offline.ShowMessage());
    world->RunFrames(3);
    EXPECT_FALSE(offline.PopupShown());
}

}  // namespace
}  // namespace trelvik::testing

namespace trelvik::testing {
namespace {

TEST_F(GamesListsTest, ThePopupTitleNamesTheGameByItsKeyOrItsNameAndANullSelectionGoesBack) {
    BuildLists();
    LoadStrings();
    struct Row {
        const char* key;
        std::string title;
    };
    // An empty key and a key missing from the table both fall back to the game's name. A key the
    // table has supplies its text, here "Offer wall", even though the bundle is still plimsa's.
    const std::vector<Row> rows = {
        {"", "Install plimsa"}, {"no_such_game", "Install plimsa"}, {"offerwall_section", "Install Offer wall"}};
    for (const auto& row : rows) {
        auto game = Game(kPlimsa, "plimsa", 1);
        game.game_key = row.key;
        EXPECT_EQ(InstallPopupController::Title(game), row.title) << row.key;
    }

    ui->ChangeState(ui->HomeState(), false);
    world->RunFrame();
    // The selected game is static, so one left by an earlier test has to be cleared for the popup
    // to open with nothing selected.
    InstallPopupController::SelectedGameItemData.reset();
    games->InstallGameState()->Activate(false);
    world->RunFrames(3);
    EXPECT_EQ(ui->ActiveState(), ui->HomeState()) << "nothing to offer: back at once";
}

}  // namespace
}  // namespace trelvik::testing
