// The task screen on a fixture group: the looks of locked, open, done and
// claimed tasks, the play action, what the list reports and keeps, the
// summary's red dot, the texts and conditions, and views that go away while
// the tasks system lives on.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/core/utils/TimeStamp.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TaskListView.h"
#include "app/earning/tasks/TaskTexts.h"
#include "app/earning/tasks/TaskView.h"
#include "app/earning/tasks/TasksConditions.h"
#include "app/earning/tasks/TasksProgressSummaryView.h"
#include "app/records/backend/BalanceData.h"
#include "app/records/backend/RecordJson.h"
#include "app/scenes/TasksScreen.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "engine/ui/RectUtility.h"
#include "tests/app/earning/games/GamesTestSupport.h"

namespace trelvik::testing {
namespace {

// Shorthand for a task with the fields that the screen shows. Without unlocksAt the task is open,
// as the first three of the fixture group are.
TaskData Task(std::string id, std::string milestone, std::string bundle, int progress, int target, int coins,
              int position, std::string unlocksAt = "") {
    TaskData task;
    task.id = std::move(id);
    task.milestone = std::move(milestone);
    task.bundle_id = std::move(bundle);
    task.progress = progress;
    task.target = target;
    task.coins = coins;
    task.position = position;
    task.unlocks_at = std::move(unlocksAt);
    return task;
}

// The first node of the name in the subtree (breadth first), or null.
engine::Node* FindDeep(const engine::Node& root, const std::string& name) {
    // Goes level by level and from left to right, so with duplicate names the shallowest node
    // wins. The root itself is not compared, and inactive nodes are found too, which lets tests
    // ask whether a container is hidden.
    std::vector<const engine::Node*> level{&root};
    while (!level.empty()) {
        std::vector<const engine::Node*> next;
        for (const engine::Node* node : level)
            for (engine::Node* child : node->Children()) {
                if (child->Name() == name) return child;
                next.push_back(child);
            }
        level = std::move(next);
    }
    return nullptr;
}

// Builds the real task screen on top of the games fixture and feeds it groups as backend answers.
// The node and view pointers are not owned: they die with the world, and BuildScreen fetches new
// ones, so a test can reset the world and build again.
class TaskScreenTest : public GamesTest {
protected:
    // The games, the strings, the tasks system (with the viewed copy given)
    // and the task screen; home is open.
    void BuildScreen(const std::optional<TaskGroup>& viewed = std::nullopt) {
        BuildGames();
        // Tasks are on only with a ready configuration; its fetch keeps the catalogue set here.
        const auto catalogue = config->gaming_apps_data.value;
        config->Initialize();
        ASSERT_TRUE(RunUntil([&] { return config->IsInitialized(); }, 5));
        config->gaming_apps_data.value = catalogue;
        config->notification_popup_new_flow.value = true;
        LoadStrings();
        tasks = TasksSystem::Instance();
        // Stored before Initialize, so that the system finds a viewed copy when it starts. Without
        // one, the group given later is entirely new to the player.
        if (viewed) world->Prefs().SetString(TasksSystem::kStoredTasksDataId, record_json::WriteValue(*viewed).dump());
        tasks->Initialize();
        auto& states = AppUIStates::Of(*world);
        tasks->State = &states.tasks;
        world->Build([&] { screen = TasksScreen::Build(*world, states); });
        world->RunFrame();
        // The search includes inactive objects because the task screen has been built but not
        // opened: home is the open state here.
        list = screen->GetComponentInChildren<TaskListView>(true);
        summary = screen->GetComponentInChildren<TasksProgressSummaryView>(true);
        ASSERT_NE(list, nullptr);
    }
    // Passes one answer on in a fixed order, first reserving the coins of tasks that are done and
    // then setting the data. The two frames let the views take in the change before a test looks
    // at them.
    void Give(const TaskGroup& group) {
        BalanceData answer;
        answer.task_group = group;
        tasks->ReservePendingTaskCoins(answer);
        tasks->SetData(answer);
        world->RunFrames(2);
    }
    void OpenTasks() {
        ui->ChangeState(&AppUIStates::Of(*world).tasks, false);
        world->RunFor(1);
    }
    void GoHome() {
        ui->ChangeState(ui->HomeState(), false);
        world->RunFor(1);
    }
    // Looks through the open and the locked views. Views without data are passed over, and null
    // means that no view shows the task.
    TaskView* ViewOf(const std::string& id) const {
        for (auto* views : {&list->TaskViews(), &list->LockedTaskViews()})
            for (TaskView* view : *views)
                if (view->Data() && view->Data()->id == id) return view;
        return nullptr;
    }
    // Takes the parents into account: an active part under a hidden parent is not shown. A part
    // that does not exist counts as not shown as well.
    static bool Shown(const TaskView& view, const char* part) {
        auto* node = FindDeep(view.Object(), part);
        return node && node->ActiveInHierarchy();
    }
    static std::string TextOf(const TaskView& view, const char* part) {
        auto* node = FindDeep(view.Object(), part);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        // The placeholder sets a part without a text component apart from one whose text is empty.
        return text ? text->text : "(none)";
    }
    int Logged(const std::string& name) const {
        int count = 0;
        // The comparison adds 1 for a matching event and 0 for the others.
        for (const auto& [logged, values] : events) count += logged == name;
        return count;
    }
    // The fixture group: an ad task, a game task, a done task and a locked one.
    TaskGroup Fixture() const {
        // Tests rely on the order: index 1 is the game task that they alter, and the last one is
        // the locked task that they take away. The group's 1500 coins are its own figure, not the
        // sum of the four rewards, which is 1700.
        TaskGroup group;
        group.id = "g1";
        group.coins = 1500;
        // Counted from the server's present time at each call, so the last task is still locked
        // however long the tests before it took.
        const auto inTwoHours = TimeStamp::FormatRoundTrip(TimeUtility::GetServerTime() + std::chrono::hours(2));
        group.tasks = {Task("ad", "ad_special_offer_watched", "", 1, 3, 300, 0),
                       Task("game", "level_complete", kPlimsa, 1, 3, 500, 1),
                       Task("done", "level_complete", kQuill, 3, 3, 200, 2),
                       Task("locked", "level_complete", kMorvetta, 0, 10, 700, 3, inTwoHours)};
        return group;
    }

    TasksSystem* tasks = nullptr;
    engine::Node* screen = nullptr;
    TaskListView* list = nullptr;
    TasksProgressSummaryView* summary = nullptr;
};

TEST_F(TaskScreenTest, TheListShowsLockedOpenDoneAndClaimedLooks) {
    // Seen before: the game task at 0/3 and the done task already done.
    TaskGroup viewed = Fixture();
    // The new answer has this task at 1/3 while the stored copy has 0/3; the difference shows
    // which of the two the view draws.
    viewed.tasks[1].progress = 0;
    BuildScreen(viewed);
    Give(Fixture());
    OpenTasks();
    ASSERT_EQ(list->TaskViews().size(), 3u);
    ASSERT_EQ(list->LockedTaskViews().size(), 1u);

    const TaskView& game = *ViewOf("game");
    EXPECT_EQ(TextOf(game, "ProgressText"), "0/3") << "the viewed copy's progress";
    EXPECT_EQ(TextOf(game, "Description"), "Complete 3 levels");
    EXPECT_EQ(TextOf(game, "Reward"), "500 <sprite name=\"coin\">");
    EXPECT_TRUE(Shown(game, "PlayText"));
    EXPECT_FALSE(Shown(game, "WatchText"));
    EXPECT_TRUE(Shown(game, "GameBadge"));
    EXPECT_FALSE(Shown(game, "Claimed"));

    const TaskView& ad = *ViewOf("ad");
    EXPECT_EQ(TextOf(ad, "ProgressText"), "1/3");
    EXPECT_TRUE(Shown(ad, "WatchText"));
    EXPECT_TRUE(Shown(ad, "WatchAdIcon"));
    EXPECT_FALSE(Shown(ad, "PlayText"));
    EXPECT_EQ(TextOf(ad, "Description"), "Watch 3 videos");

    const TaskView& done = *ViewOf("done");
    // The stored copy already had this task at 3/3, so no animation is due and it appears as
    // claimed straight away.
    EXPECT_TRUE(Shown(done, "Claimed"));
    EXPECT_FALSE(Shown(done, "PlayButton"));
    EXPECT_EQ(TextOf(done, "ClaimedReward"), "200 <sprite name=\"coin\">");

    const TaskView& locked = *ViewOf("locked");
    EXPECT_TRUE(Shown(locked, "Locked"));
    EXPECT_FALSE(Shown(locked, "PlayButton"));
    EXPECT_FALSE(Shown(locked, "Description"));
    EXPECT_FALSE(Shown(locked, "GamePicture"));
    // A match at position 0 means that the text starts this way. The two hours are already running
    // down, so only the part before the changing digits is compared; the full text is printed on a
    // failure.
    EXPECT_EQ(TextOf(locked, "UnlockTime").rfind("Unlocks in 00d 0", 0), 0u) << TextOf(locked, "UnlockTime");
    EXPECT_EQ(TextOf(locked, "Reward"), "700 <sprite name=\"coin\">");
    EXPECT_EQ(locked.Object().Parent()->Name(), "LockedTasks");
}

// The stored copy says 2/3 and the answer says 3/3, so the task is done but its coins have not
// been animated. Until then the view keeps the old progress and the unclaimed look, while
// IsTargetMet already goes by the new data.
TEST_F(TaskScreenTest, ADoneTaskWaitingForItsCoinsIsNotClaimedYetAndAPendingViewIsNotRedrawn) {
    TaskGroup viewed = Fixture();
    viewed.tasks[1].progress = 2;  // the game task was at 2/3, and is done now
    BuildScreen(viewed);
    TaskGroup now = Fixture();
    now.tasks[1].progress = 3;
    Give(now);
    OpenTasks();
    const TaskView& game = *ViewOf("game");
    ASSERT_TRUE(tasks->IsTaskInUnanimatedData(now.tasks[1]));
    EXPECT_FALSE(Shown(game, "Claimed"));
    EXPECT_EQ(TextOf(game, "ProgressText"), "2/3");
    EXPECT_TRUE(game.NeedsProgressUpdate());
    EXPECT_TRUE(game.IsTargetMet());

    // A new answer while the animation is pending updates the task but not the screen.
    now.tasks[1].coins = 900;
    Give(now);
    // The data behind the view is new, yet the reward text still reads 500: redrawing now would
    // disturb the animation that is pending.
    EXPECT_EQ(ViewOf("game")->Data()->coins, 900);
    EXPECT_EQ(TextOf(game, "Reward"), "500 <sprite name=\"coin\">");
}

TEST_F(TaskScreenTest, ThePlayActionOpensTheGameOrItsInstallPopupAfterThePrePromptOnAFirstGame) {
    struct Row {
        const char* what;
        bool playedBefore;
        bool newFlow;
        std::string bundle;
        bool prePrompt;
        bool launched;
    };
    // The pre-prompt needs both conditions, no game played so far and the new flow. The launch
    // depends on something else, namely whether the catalogue knows the bundle, so the last row
    // neither logs a launch nor opens the popup.
    const std::vector<Row> rows = {
        {"a game was played before", true, true, kPlimsa, false, true},
        {"the old notifications flow", false, false, kPlimsa, false, true},
        {"a first game with the new flow", false, true, kPlimsa, true, true},
        {"a game the catalogue lacks", true, true, "com.halvoric.missing", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildScreen();
        // The data folder is the same for every row.
        auto& played = storage->storedPlayedGamesTimestamps.MutableValue().dict;
        // Emptied first, or the game noted by an earlier row would turn a first game into a later
        // one.
        played.clear();
        if (row.playedBefore) played["com.halvoric.other"] = 1;
        config->notification_popup_new_flow.value = row.newFlow;
        TaskGroup group = Fixture();
        group.tasks[1].bundle_id = row.bundle;
        Give(group);
        OpenTasks();
        // Drops what building and opening the screen logged, so the count below belongs to the
        // button alone.
        events.clear();
        FindDeep(ViewOf("game")->Object(), "PlayButton")->GetComponent<engine::Button>()->Invoke();
        EXPECT_EQ(prePrompt->shown, row.prePrompt ? 1 : 0);
        prePrompt->Complete();
        world->RunFor(1);
        EXPECT_EQ(Logged("task_game_launch"), row.launched ? 1 : 0);
        // Plimsa is not installed: its install popup opens.
        EXPECT_EQ(ui->ActiveState() == &AppUIStates::Of(*world).installGame, row.launched);
        // Each row starts from a world of its own; the old one is gone before BuildScreen makes
        // the next.
        world.reset();
    }
}

// Counts events over time: the first opening reports the four tasks, the locked one included, a
// refresh of the open list adds nothing, and a second opening brings the total to 4 + 4 = 8.
TEST_F(TaskScreenTest, EachOpeningReportsEveryTaskOnceAndMarksTheGroupAsSeen) {
    BuildScreen();
    Give(Fixture());
    EXPECT_FALSE(tasks->IsGroupDisplayed());
    OpenTasks();
    EXPECT_EQ(Logged("task_display"), 4);
    EXPECT_TRUE(tasks->IsGroupDisplayed());
    EXPECT_TRUE(storage->storedTasksInteractedLastSession.Value());
    Give(Fixture());  // a refresh while the list is open
    EXPECT_EQ(Logged("task_display"), 4);
    GoHome();
    OpenTasks();
    EXPECT_EQ(Logged("task_display"), 8);
}

// Follows the locked task out of the group and back. Its view goes with the answer that lacks it,
// the container is hidden once it is empty, and both return when the task does.
TEST_F(TaskScreenTest, ATaskThatLeftTheGroupGoesOnlyWithADataChange) {
    BuildScreen();
    Give(Fixture());
    OpenTasks();
    TaskGroup smaller = Fixture();
    smaller.tasks.pop_back();  // the locked task left
    // The viewed copy is of this group: the next answer shows it at once.
    tasks->StoreViewedData();
    world->RunFrames(2);
    GoHome();
    Give(smaller);
    EXPECT_EQ(list->LockedTaskViews().size(), 0u);
    EXPECT_FALSE(FindDeep(*screen, "LockedTasks")->ActiveSelf()) << "no locked views, no locked container";
    EXPECT_EQ(list->TaskViews().size(), 3u);
    Give(Fixture());
    EXPECT_EQ(list->LockedTaskViews().size(), 1u);
    EXPECT_TRUE(FindDeep(*screen, "LockedTasks")->ActiveSelf());
}

TEST_F(TaskScreenTest, ARefreshWaitsForTheRewardAnimation) {
    BuildScreen();
    // Begun before the data arrives, so the refresh that the answer asks for is held back and the
    // list stays empty.
    TasksAnimationsMessage::BeginAnimation();
    Give(Fixture());
    EXPECT_TRUE(list->TaskViews().empty());
    TasksAnimationsMessage::EndAnimation();
    // No further answer is given: the refresh that was held back has to run by itself once the
    // animation ends. Three views appear here because the locked task is kept in the other list.
    world->RunFrames(2);
    EXPECT_EQ(list->TaskViews().size(), 3u);
}

// A width of 1300 is 100 over the maximum of 1200. Taking 50 off each side turns -650 to 650 into
// -600 to 600, so the list stays centred.
TEST_F(TaskScreenTest, AListWiderThanTheMaximumIsCutEvenlyOnBothSides) {
    BuildGames();
    TaskListView* wide = nullptr;
    world->Build([&] {
        engine::Node* node = world->CreateObject("WideList");
        node->Rect().sizeDelta = {1300, 400};
        wide = &node->AddComponent<TaskListView>();
    });
    world->RunFrame();
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(wide->Object()).x, 1200);
    EXPECT_FLOAT_EQ(engine::RectUtility::OffsetMin(wide->Object()).x, -600);
    EXPECT_FLOAT_EQ(engine::RectUtility::OffsetMax(wide->Object()).x, 600);
}

TEST_F(TaskScreenTest, TheSummaryShowsTheRedDotOnlyForANewGroupWithTasksWhenAllowed) {
    struct Row {
        bool canShow;
        bool withTasks;
        bool displayed;
        bool redDot;
    };
    // The first row meets all the conditions: showing is allowed, there are tasks, and the group
    // has not been displayed. Each further row breaks exactly one of them, so a failure points to
    // the condition behind it.
    for (const Row& row : {Row{true, true, false, true}, Row{true, true, true, false}, Row{false, true, false, false},
                           Row{true, false, false, false}}) {
        // A gtest message prints a bool as a word, so the first row's trace reads truetruefalse.
        SCOPED_TRACE(::testing::Message() << row.canShow << row.withTasks << row.displayed);
        BuildScreen();
        summary->CanShowRedDot = row.canShow;
        TaskGroup group = Fixture();
        if (!row.withTasks) group.tasks.clear();
        Give(group);
        if (row.displayed) tasks->MarkGroupAsDisplayed();
        // Called directly, so the result reflects the flag and the displayed mark set just above,
        // whether or not either causes an update of its own.
        summary->UpdateView();
        EXPECT_EQ(summary->_redDot->ActiveSelf(), row.redDot);
        // The timer takes the place of the red dot, so exactly one of the two is active in each
        // row.
        EXPECT_EQ(summary->_timer->ActiveSelf(), !row.redDot);
        world.reset();
    }
}

TEST_F(TaskScreenTest, TheSummaryShowsTheSeenCountAndItsCompleteLook) {
    TaskGroup viewed = Fixture();
    // Brings every open task to its target and leaves the locked one at 0 of 10. The complete look
    // must appear all the same, since the locked task does not count.
    for (auto& task : viewed.tasks)
        if (!task.IsLocked()) task.progress = task.target;
    BuildScreen(viewed);
    int complete = 0;
    int inProgress = 0;
    // Subscribed before the data arrives, so that no state change is missed. The two handles are
    // declared after the counters and are therefore destroyed before them, which ends the
    // subscriptions while the counters still exist.
    auto a = summary->AllCompleteState.SubscribeScoped([&] { ++complete; });
    auto b = summary->InProgressState.SubscribeScoped([&] { ++inProgress; });
    Give(viewed);
    EXPECT_GT(complete, 0);
    EXPECT_EQ(inProgress, 0);
    // Three of the four tasks are counted, which fits the number of unlocked ones; the group's
    // 1500 coins are shortened to 1.5K below.
    EXPECT_EQ(FindDeep(*screen, "SummaryInfo")->GetComponent<engine::Text>()->text, "Finish 3 tasks for a bonus");
    EXPECT_EQ(FindDeep(*screen, "GroupReward")->GetComponent<engine::Text>()->text, "+1.5K <sprite name=\"coin\">");
}

TEST_F(TaskScreenTest, TextsAndConditionsFollowTheTasks) {
    BuildScreen();
    // The target, 5, fills the text's placeholder; the progress of 0 does not appear in it.
    EXPECT_EQ(UI_TaskDescription::TextFor(Task("x", "level_complete", "", 0, 5, 0, 0)), "Complete 5 levels");
    // A milestone the table lacks shows its key; its braces are never a format.
    EXPECT_EQ(UI_TaskDescription::TextFor(Task("x", "odd{0}}", "", 0, 5, 0, 0)), "milestone_odd{0}}");
    EXPECT_EQ(UIText_TasksReward::TextFor(1500), "+1.5K <sprite name=\"coin\">");

    Condition_TasksEnabled enabled;
    Condition_TasksRedDotEnabled redDot;
    // The conditions are plain local objects here, so the test itself has to pair Init with the
    // Destroy at its end.
    enabled.Init();
    redDot.Init();
    int changes = 0;
    auto a = enabled.OnChanged.SubscribeScoped([&] { ++changes; });
    // No group has been given yet, so tasks count as disabled even though the system and the
    // configuration are ready.
    EXPECT_FALSE(enabled.IsMet());
    Give(Fixture());
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(enabled.IsMet());
    EXPECT_TRUE(redDot.IsMet());
    // Marking the group as displayed turns off the red dot condition with no new answer from the
    // backend.
    tasks->MarkGroupAsDisplayed();
    EXPECT_FALSE(redDot.IsMet());
    enabled.Destroy();
    redDot.Destroy();
}

TEST_F(TaskScreenTest, ViewsThatAreGoneAreNeverCalledByTheTasksSystem) {
    BuildScreen();
    Give(Fixture());
    OpenTasks();
    // Both views have registered themselves as animation handlers; without this check the nulls
    // expected below would prove nothing.
    ASSERT_NE(tasks->GetAnimationHandler<TaskView>(), nullptr);
    ASSERT_NE(tasks->GetAnimationHandler<TasksProgressSummaryView>(), nullptr);
    // Takes effect at once and not at the end of the frame, so the handlers must be gone by the
    // very next lines while the tasks system itself goes on.
    world->DestroyImmediate(screen);
    screen = nullptr;
    list = nullptr;
    EXPECT_EQ(tasks->GetAnimationHandler<TaskView>(), nullptr);
    EXPECT_EQ(tasks->GetAnimationHandler<TasksProgressSummaryView>(), nullptr);
    Give(Fixture());  // raises the data change the views listened to
    // Reaching this line is the result: the data change ran through the system without a call into
    // a destroyed view.
    SUCCEED();
}

}  // namespace
}  // namespace trelvik::testing
