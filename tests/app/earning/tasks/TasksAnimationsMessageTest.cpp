// The tasks' reward animation on the real coin ledger: where each task's
// coins fly from, the order of bars, coins, claims and bonus, the fallbacks
// when no source is on screen, the bounded waits, and the closing steps of
// a run that is killed or whose object goes away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/balance/BackendAnimationSources.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/SlidingBalanceView.h"
#include "app/earning/tasks/TaskAdRewardHandler.h"
#include "app/earning/tasks/TaskListView.h"
#include "app/earning/tasks/TaskView.h"
#include "app/earning/tasks/TasksAnimationControllers.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/earning/tasks/TasksProgressAnimations.h"
#include "app/earning/tasks/TasksProgressSummaryView.h"
#include "app/records/backend/RecordJson.h"
#include "app/ui/layout/ClickInterceptor.h"
#include "app/ui/widgets/ISegmentedProgressBar.h"
#include "app/ui/widgets/UI_NumberProgress.h"
#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

// The summary's bar: segments at fixed places, every fill written down.
class FakeSegments : public engine::Component, public ISegmentedProgressBar {
public:
    // Indices in the order they were filled, so a test can check both which segments filled and
    // their sequence.
    std::vector<int> filled;
    int animatedFills = 0;
    void SetProgress(int, int) override {}
    // Each fill takes a tenth of a second of world time, so a routine that awaits it is really
    // suspended instead of running straight through.
    engine::Routine AnimateFill(int from, int to) override {
        if (to > from) ++animatedFills;
        co_await engine::WaitSeconds(0.1);
    }
    void FillSegment(int index) override { filled.push_back(index); }
    // Segments lie 100 units apart, index 0 at x 100 and index 1 at x 200, so a wrong index misses
    // by far more than the half unit that Same allows.
    engine::Vector2 GetSegmentPosition(int index) const override { return {100.0f + 100.0f * index, 1500}; }
};

// The queue's processed rewards among the log's lines.
std::vector<std::string> Requests(const std::vector<std::string>& log) {
    std::vector<std::string> requests;
    // Searching backwards from position 0 can only match at the very start of the line, so this is
    // a prefix test; "claimed" and "bonus look" lines drop out and the order is kept.
    for (const auto& line : log)
        if (line.rfind("request ", 0) == 0) requests.push_back(line);
    return requests;
}

// A task counts as done in these tests when progress reaches target; the coins are what its own
// reward pays, apart from any group bonus.
TaskData Task(std::string id, int progress, int target, int coins) {
    TaskData task;
    task.id = std::move(id);
    task.milestone = "level_complete";
    task.progress = progress;
    task.target = target;
    task.coins = coins;
    return task;
}

// A (100, target 2) and B (150, target 3) at the given progress; a bonus of 200.
TaskGroup Group(int a, int b, int bonus = 200) {
    // With both done, as in Group(2, 3), the group is worth 100 + 150 + 200 = 450, which is why
    // those tests answer with a total of 1450 on a start of 1000.
    TaskGroup group;
    group.id = "g1";
    group.coins = bonus;
    group.tasks = {Task("A", a, 2, 100), Task("B", b, 3, 150)};
    return group;
}

// Three tasks, the first `done` of them done.
TaskGroup ThreeTasks(int done) {
    // ThreeTasks(2) gives T0 and T1 at 1 of 1 and T2 at 0 of 1. Each pays 10 and there is no
    // bonus, so one newly done task moves the total from 1000 to 1010.
    TaskGroup group;
    group.id = "g3";
    group.coins = 0;
    for (int i = 0; i < 3; ++i) group.tasks.push_back(Task("T" + std::to_string(i), i < done ? 1 : 0, 1, 10));
    return group;
}

// The ledger's world with the real tasks system and the task screen: a list
// of cards, the summary bar (FakeSegments), optionally the sliding balance
// and a summary on the home screen too, and the click interceptor.
class TasksAnimationsTest : public LedgerFixture {
public:
    UIState taskScreen{"TasksState"};
    UIState popupNamedTasks{"TasksPopupX"};
    // The pointers from here on are filled in by Start and point at components living in the
    // world; they must not be used before Start or after the world is torn down.
    TasksSystem* real = nullptr;
    TasksAnimationsMessage* message = nullptr;
    ClickInterceptor* interceptor = nullptr;
    engine::Node* interceptorLayer = nullptr;
    TaskListView* list = nullptr;
    TasksProgressSummaryView* summary = nullptr;
    FakeSegments* segments = nullptr;
    TasksProgressSummaryView* homeSummary = nullptr;
    FakeSegments* homeSegments = nullptr;
    SlidingBalanceView* sliding = nullptr;
    // Handle of the latest StartRun, kept so that a test can stop the run from outside.
    engine::RoutineHandle run;
    // Both flags are read while Start builds the screens, so they must be set before it; setting
    // them later adds nothing.
    bool withSliding = false;
    bool withHomeSummary = false;
    // In order: "request <metadata> <amount>" as the queue processes them,
    // "claimed <id>", "bonus look"; and each request's source position.
    std::vector<std::string> log;
    // Keyed by the reward's metadata, which is the task id or the bonus's own key. Only the first
    // position seen is kept, so a source that moves later does not overwrite it.
    std::map<std::string, engine::Vector3> sourceOf;
    // One entry each time a pooled coin effect switches from inactive to active, in world
    // coordinates.
    std::vector<engine::Vector3> bursts;
    std::vector<std::string> warnings;

    // Left empty because the world needs the flags and the viewed group first, which Start takes.
    // The tests hold this fixture as a plain local, so gtest calls neither SetUp nor TearDown on
    // it, and each test tears down by itself.
    void SetUp() override {}

    // Call once, after the flags are set. The viewed group is what the player has already seen; a
    // later answer is animated as the difference from it. Without a value, no stored copy is
    // written.
    void Start(const std::optional<TaskGroup>& viewed) {
        Boot();
        // The tasks object that Boot leaves in the world makes way for the real system, and the
        // pointer is cleared so that nothing reaches the destroyed object.
        world->DestroyImmediate(&tasks->Object());
        tasks = nullptr;
        // Stored before the real system is created, so the copy is already there whenever that
        // system first looks for it.
        if (viewed) world->Prefs().SetString(TasksSystem::kStoredTasksDataId, record_json::WriteValue(*viewed).dump());
        world->Build([&] {
            real = &world->CreateObject("TasksSystem")->AddComponent<TasksSystem>();
            // The list shows its cards once the catalogue is known (empty here).
            world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>()
                .gaming_apps_data.value = GameAppsData{};
            message = &world->CreateObject("TasksAnimationsMessage")->AddComponent<TasksAnimationsMessage>();
            engine::Node* interceptorNode = world->CreateObject("ClickInterceptor");
            interceptorLayer = interceptorNode->CreateChild("InvisibleLayer");
            interceptor = &interceptorNode->AddComponent<ClickInterceptor>();
            interceptor->_invisibleLayer = interceptorLayer->SelfRef();
        });
        // The views find the tasks system when they wake.
        world->Build([&] {
            // The task screen is built whatever the case, but it only shows once a test opens it;
            // after Start the home screen is the open one.
            BuildTaskScreen();
            BuildScreen(popupNamedTasks, false);
            if (withHomeSummary) AddHomeSummary();
        });
        // The state is set before Initialize, so the system knows which screen is the task screen
        // from its first step.
        real->State = &taskScreen;
        real->Initialize();
        world->RunFrame();
        // Every expected total in the tests builds on this 1000. The listeners are added
        // afterwards, so nothing logged while reaching it ends up in log or warnings.
        StartAt(1000);
        subscriptions.push_back(TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                // Other analytics events pass through the same signal and must not show up as
                // requests.
                if (name != PendingRewardsQueue::kAnalyticsEventName) return;
                std::map<std::string, std::string> p;
                // Gathered into a map so the metadata and amount are found by name, whatever order
                // the event lists them in.
                for (const auto& parameter : parameters) p[parameter.parameterName()] = parameter.ValueText();
                log.push_back("request " + p["metadata"] + " " + p["amount"]);
            }));
        subscriptions.push_back(LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.severity == LogSeverity::Warning && record.GetMessage().rfind("[TasksAnimations]", 0) == 0)
                warnings.push_back(record.GetMessage());
        }));
    }

    void TearDown() override {
        if (world) LedgerFixture::TearDown();
    }

    // The list calls this for every card it needs. It wires up only the parts these tests look at:
    // the number progress, the coin source and the claimed signal.
    TaskView* MakeCard(engine::SceneObject* parent) {
        engine::Node* card = parent->CreateChild("TaskView");
        card->Rect().sizeDelta = {800, 200};
        auto& view = card->AddComponent<TaskView>();
        engine::Node* bar = card->CreateChild("Progress");
        engine::Node* fill = bar->CreateChild("Fill");
        auto& progress = bar->AddComponent<UI_NumberProgress>();
        progress._text = engine::RefTo(&bar->CreateChild("Text")->AddComponent<engine::Text>());
        progress._progressBar = fill->SelfRef();
        view._progressBar = engine::RefTo(&progress);
        engine::Node* coinsFrom = card->CreateChild("CoinsSource");
        coinsFrom->Rect().sizeDelta = {80, 80};
        view._coinAnimationSourcePosition = coinsFrom->SelfRef();
        // The callback holds a reference rather than a bare pointer, so a card that is gone or has
        // no data logs nothing instead of being read after its end.
        view._claimedState.Subscribe([this, ref = engine::RefTo(&view)] {
            if (auto* live = ref.Get(); live && live->Data()) log.push_back("claimed " + live->Data()->id);
        });
        return &view;
    }

    // Returns both parts because tests ask the view for source positions and the bar for the
    // segments filled. The height differs per screen, 600 on the task screen and 300 on home, so
    // the two summaries' sources can be told apart.
    std::pair<TasksProgressSummaryView*, FakeSegments*> MakeSummary(engine::Node& content, float height) {
        engine::Node* node = content.CreateChild("TasksSummary");
        node->Rect().anchoredPosition = {0, height};
        node->Rect().sizeDelta = {800, 200};
        auto& bar = node->CreateChild("Bar")->AddComponent<FakeSegments>();
        auto& view = node->AddComponent<TasksProgressSummaryView>();
        view._progressBar = &bar;
        engine::Node* coinsFrom = node->CreateChild("CoinsSource");
        coinsFrom->Rect().sizeDelta = {80, 80};
        view._coinAnimationSourcePosition = coinsFrom->SelfRef();
        // Marks the moment the summary turns to its all-complete look, so the log shows it in
        // sequence with requests and claims.
        view.AllCompleteState.Subscribe([this] { log.push_back("bonus look"); });
        return {&view, &bar};
    }

    void BuildTaskScreen() {
        auto [canvasNode, canvas, content] = trelvik::testing::BuildStateScreen(*world, taskScreen, 10);
        std::tie(summary, segments) = MakeSummary(*content, 600);
        engine::Node* cards = content->CreateChild("Tasks");
        engine::Node* locked = content->CreateChild("LockedTasks");
        list = &content->AddComponent<TaskListView>();
        // The callback captures the fixture, since the cards it makes write to this fixture's log.
        list->_taskTemplate = [this](engine::SceneObject* parent) { return MakeCard(parent); };
        list->_taskContainer = cards->SelfRef();
        list->_lockedContainer = locked->SelfRef();
        // Without the flag the sliding pointer stays null, and the run finds no sliding balance on
        // this screen.
        if (withSliding) {
            engine::Node* holder = content->CreateChild("SlidingBalance");
            engine::Node* part = holder->CreateChild("SlidingPart");
            engine::Node* target = part->CreateChild("CoinsTarget");
            target->Rect().sizeDelta = {80, 80};
            sliding = &holder->AddComponent<SlidingBalanceView>();
            sliding->_balanceText = engine::RefTo(&part->CreateChild("Text")->AddComponent<engine::Text>());
            // Target and source are the same node, so coins flying into the balance and coins
            // leaving it use one spot.
            sliding->_targetPosition = target->SelfRef();
            sliding->_sourcePosition = target->SelfRef();
            sliding->_slidingAnimationTarget = part->SelfRef();
            // The shown and hidden places are 350 units apart on the y axis, so the part's
            // position really depends on whether it is slid in.
            sliding->_enabledPosition = {0, -150};
            sliding->_disabledPosition = {0, 200};
        }
        auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
        behaviour._activeState = &taskScreen;
        behaviour._uiStateData = UIStateData(content, canvas);
    }

    // A summary bar on the home screen as well.
    void AddHomeSummary() {
        // Uses the content of the home screen that already exists, so this has to come after Boot.
        auto* content = UIStateBase::StateDataOf(&home).Content();
        std::tie(homeSummary, homeSegments) = MakeSummary(*content, 300);
    }

    // The total is the whole new balance, not the gain: from 1000, passing 1100 credits 100.
    // Balance and tasks arrive in one answer, and a frame passes so that listeners have reacted
    // before the test looks.
    void AnswerWith(int total, const TaskGroup& group) {
        BalanceData answer = AnswerFor(total);
        answer.task_group = group;
        server->ApplyBalanceAnswer(answer);
        world->RunFrame();
    }

    void StartRun() { run = message->StartRoutine(message->ShowMessage()); }

    // Runs frame by frame, noting the source of every reward as it waits in
    // the queue, and where each coin burst starts.
    bool RunToRest(double limit = 300) {
        // Last frame's state for each pool slot. It grows with the pool, and new slots start as
        // inactive, so their first activation is counted as a burst.
        std::vector<bool> wasActive;
        const bool rested = world->RunUntil(
            [this, &wasActive] {
                // The position has to be noted while the reward is still in the queue, since the
                // entry is gone once it is processed. Entries without an owner have no source to
                // ask.
                for (const auto& entry : queue->Entries())
                    if (entry.Owner && !sourceOf.count(entry.Metadata))
                        sourceOf[entry.Metadata] = entry.Owner->GetSourcePosition();
                const auto& pool = coins->Pool();
                wasActive.resize(pool.size(), false);
                for (std::size_t i = 0; i < pool.size(); ++i) {
                    // Only the change from inactive to active counts; a burst that stays active
                    // for many frames is recorded once.
                    if (pool[i].IsActive && !wasActive[i])
                        if (auto* node = pool[i].ParticleObject.Get())
                            bursts.push_back(RectTransformExtensions::WorldPosition(*node));
                    wasActive[i] = pool[i].IsActive;
                }
                // Both halves are needed: the ledger can be quiet between two rewards of a running
                // message, and coins can still be flying after a run was stopped.
                return !TasksAnimationsMessage::IsAnimationInProgress() && Quiet();
            },
            limit);
        // Half a second more, then a second look at the ledger, so that a reward starting late
        // makes this return false.
        world->RunFor(0.5);
        return rested && Quiet();
    }

    // Null when no card holds the task. Cards without data are passed over, as they have no id to
    // compare.
    TaskView* CardOf(const std::string& id) const {
        for (TaskView* view : list->TaskViews())
            if (view->Data() && view->Data()->id == id) return view;
        return nullptr;
    }
    // Gives -1 both when there is no viewed copy and when the task is not in it, a value that
    // cannot be mistaken for real progress such as 0.
    int ViewedProgress(const std::string& id) const {
        if (!real->ViewedCopy()) return -1;
        for (const auto& task : real->ViewedCopy()->tasks)
            if (task.id == id) return task.progress;
        return -1;
    }
    // Compares x and y within half a unit and leaves z out.
    static bool Same(engine::Vector3 a, engine::Vector3 b) {
        return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
    }

    // gtest's Test class is abstract without a body; this empty one lets the tests create the
    // fixture as an ordinary object.
    void TestBody() override {}
};

// One run, from the answer to rest.
struct SourceCase {
    // Shown through SCOPED_TRACE when a check fails, since all cases share the same lines of test
    // code.
    const char* name;
    bool onTaskScreen;
    bool withSliding;
    bool withHomeSummary;
    bool cardForA;  // the list shows A (else it shows only B)
    // Where A's coins must start, given the fixture.
    std::function<engine::Vector3(TasksAnimationsTest&)> expectedSource;
};

// The expected source is a function because the views it asks exist only after Start, and it is
// evaluated once the run has come to rest.
TEST(TasksAnimations, EachTasksCoinsLeaveFromTheFirstSourceOnScreen) {
    const std::vector<SourceCase> cases = {
        {"its card on the task screen", true, false, false, true,
         [](TasksAnimationsTest& t) { return t.CardOf("A")->GetSourcePosition(); }},
        {"no card but the sliding balance", true, true, false, false,
         [](TasksAnimationsTest& t) { return t.sliding->GetSourcePosition(); }},
        {"home with a summary: the segment after the ones filled before", false, false, true, true,
         [](TasksAnimationsTest& t) { return t.homeSummary->GetSegmentSourcePosition(1); }},
        {"nothing on screen: the default source", false, false, false, true,
         [](TasksAnimationsTest&) { return DefaultBackendAnimationController::Instance()->GetSourcePosition(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TasksAnimationsTest t;
        t.withSliding = c.withSliding;
        t.withHomeSummary = c.withHomeSummary;
        // Seen: T0 of three done, then T1 done; or A newly done.
        if (c.withHomeSummary) {
            // T0 is already in the viewed copy and the answer adds T1, so one segment was filled
            // before and the coins must leave from index 1.
            t.Start(ThreeTasks(1));
            // Home is already open after Start; leaving it and coming back opens it again with the
            // new summary in place.
            t.Open(t.other);
            t.Open(t.home);
        } else {
            // A goes from 0 to 2 of 2 while B stays at 1 of 3, so only A pays, and 1000 becomes
            // 1100.
            t.Start(Group(0, 1));
        }
        if (c.onTaskScreen) t.Open(t.taskScreen);
        if (c.withHomeSummary) {
            t.AnswerWith(1010, ThreeTasks(2));
        } else {
            t.AnswerWith(1100, Group(2, 1));
        }
        t.world->RunFrames(2);
        // No card for A: its card leaves the screen.
        if (!c.cardForA)
            if (TaskView* card = t.CardOf("A")) card->Object().SetActive(false);
        t.StartRun();
        ASSERT_TRUE(t.RunToRest());
        // In the home case T1 is the newly done task; T0 was seen before and gets no reward.
        const std::string id = c.withHomeSummary ? "T1" : "A";
        ASSERT_TRUE(t.sourceOf.count(id)) << "no reward for " << id;
        EXPECT_TRUE(TasksAnimationsTest::Same(t.sourceOf[id], c.expectedSource(t)))
            << t.sourceOf[id].x << "," << t.sourceOf[id].y;
        t.ExpectLedgerSettled(c.name);
        EXPECT_FALSE(TasksAnimationsMessage::IsAnimationInProgress());
        // Each case needs its own world, so it is torn down inside the loop before the next
        // fixture boots.
        t.TearDown();
    }
}

TEST(TasksAnimations, TwoDoneTasksFlyOneAfterTheOtherFromTheirCardsThenTheBonusFromTheSummary) {
    TasksAnimationsTest t;
    t.withSliding = true;
    t.Start(Group(0, 0));
    t.Open(t.taskScreen);
    t.AnswerWith(1450, Group(2, 3));
    // The full 100 + 150 + 200 is reserved as soon as the answer is in, before the run starts.
    EXPECT_EQ(t.balance->Reserved(), 450);
    t.StartRun();
    t.world->RunFor(0.1);
    EXPECT_TRUE(t.interceptorLayer->ActiveSelf()) << "taps are swallowed while the coins fly";
    ASSERT_TRUE(t.RunToRest());

    // Up to the bonus look: the list shows its cards afresh once the copy is stored.
    const auto end = std::find(t.log.begin(), t.log.end(), "bonus look");
    // Must stop the test here: the next check uses end + 1, which is not valid if the entry was
    // not found.
    ASSERT_NE(end, t.log.end());
    // Each claim comes after its own request and before the next one, which shows that the tasks
    // are taken one at a time and the bonus last.
    EXPECT_EQ(std::vector<std::string>(t.log.begin(), end + 1),
              (std::vector<std::string>{"request A 100", "claimed A", "request B 150", "claimed B",
                                        "request task_group_bonus 200", "bonus look"}));
    EXPECT_TRUE(TasksAnimationsTest::Same(t.sourceOf["A"], t.CardOf("A")->GetSourcePosition()));
    EXPECT_TRUE(TasksAnimationsTest::Same(t.sourceOf["B"], t.CardOf("B")->GetSourcePosition()));
    EXPECT_TRUE(TasksAnimationsTest::Same(t.sourceOf[TasksSystem::kGroupBonusMetadata], t.summary->GetSourcePosition()));
    // Two done tasks on a bar that started empty fill segments 0 and 1, once each.
    EXPECT_EQ(t.segments->filled, (std::vector<int>{0, 1}));
    EXPECT_EQ(t.CardOf("A")->Object().GetComponentInChildren<UI_NumberProgress>()->CurrentProgress(), 2);
    EXPECT_EQ(t.ViewedProgress("B"), 3) << "the viewed copy is stored";
    EXPECT_TRUE(t.real->IsGroupDisplayed());
    EXPECT_FALSE(t.interceptorLayer->ActiveSelf());
    EXPECT_FALSE(TasksAnimationsMessage::IsAnimationInProgress());
    t.ExpectLedgerSettled("two tasks");
    t.TearDown();
}

TEST(TasksAnimations, ProgressAloneMovesTheBarStoresTheCopyAndRequestsNoReward) {
    TasksAnimationsTest t;
    t.Start(Group(0, 1));
    t.Open(t.taskScreen);
    // The total stays at 1000 because B only moves from 1 to 2 of 3 and is not done, so there is
    // nothing to pay.
    t.AnswerWith(1000, Group(0, 2));
    ASSERT_TRUE(t.real->IsPartialProgressAnimationPending());
    auto* bar = t.CardOf("B")->Object().GetComponentInChildren<UI_NumberProgress>();
    EXPECT_EQ(bar->CurrentProgress(), 1) << "the card shows the viewed copy until the run";
    t.StartRun();
    t.world->RunFor(0.1);
    EXPECT_TRUE(t.interceptorLayer->ActiveSelf());
    ASSERT_TRUE(t.RunToRest());
    EXPECT_EQ(bar->CurrentProgress(), 2);
    // gtest evaluates the streamed message only when the check fails, so front is never called on
    // an empty log.
    EXPECT_TRUE(t.log.empty()) << t.log.front();
    EXPECT_FALSE(t.real->IsPartialProgressAnimationPending());
    EXPECT_EQ(t.ViewedProgress("B"), 2);
    EXPECT_FALSE(t.interceptorLayer->ActiveSelf());
    EXPECT_FALSE(TasksAnimationsMessage::IsAnimationInProgress());
    t.TearDown();
}

TEST(TasksAnimations, WithoutSummaryOrSlidingBalanceTheBonusCountsUpIntoTheCounter) {
    TasksAnimationsTest t;
    t.Start(Group(0, 0));
    t.AnswerWith(1450, Group(2, 3));
    t.StartRun();  // on home: no summary, no sliding balance
    ASSERT_TRUE(t.RunToRest());
    // The two requests cover 250 of the 450; the other 200 must reach the counter without coins,
    // which the settled ledger and the 1450 below confirm.
    EXPECT_EQ(Requests(t.log), (std::vector<std::string>{"request A 100", "request B 150"})) << "the bonus is not queued";
    t.ExpectLedgerSettled("bonus released");
    EXPECT_EQ(t.CounterText(), LedgerFixture::Coins(1450));
    t.TearDown();
}

TEST(TasksAnimations, WithoutAValidScreenTheRunWarnsOnceAfterAMinuteAndGoesOn) {
    TasksAnimationsTest t;
    t.Start(Group(0, 0));
    t.Open(t.other);
    t.AnswerWith(1100, Group(2, 0));
    t.StartRun();
    // One second short of the 60 second limit; the two seconds that follow carry the run past it.
    t.world->RunFor(59);
    EXPECT_TRUE(t.log.empty()) << "held while no valid screen shows";
    EXPECT_TRUE(t.warnings.empty());
    t.world->RunFor(2);
    const std::vector<std::string> warned{"[TasksAnimations] Timed out waiting for valid screen (60s), proceeding anyway"};
    EXPECT_EQ(t.warnings, warned);
    // Its second wait for a screen ends as home opens; it warns no more.
    t.Open(t.home);
    ASSERT_TRUE(t.RunToRest());
    EXPECT_EQ(t.warnings, warned);
    EXPECT_EQ(Requests(t.log), (std::vector<std::string>{"request A 100"}));
    t.ExpectLedgerSettled("after the wait");
    t.TearDown();
}

TEST(TasksAnimations, AChainLeftLoadingHoldsTheRunForHalfAMinuteOnly) {
    TasksAnimationsTest t;
    t.Start(Group(0, 0));
    t.AnswerWith(1100, Group(2, 0));
    // Set after the answer, so the new total is already known and only the loading flag holds the
    // run back.
    t.server->SetIsLoading(true);
    t.StartRun();
    // Just under the 30 second limit, so neither a request nor a claim may have been logged yet.
    t.world->RunFor(29);
    EXPECT_TRUE(t.log.empty()) << "the run waits for the refresh";
    ASSERT_TRUE(t.RunToRest());
    EXPECT_EQ(t.warnings, (std::vector<std::string>{"[TasksAnimations] Balance update timed out (30s), proceeding anyway"}));
    EXPECT_EQ(Requests(t.log), (std::vector<std::string>{"request A 100"}));
    t.server->SetIsLoading(false);
    t.TearDown();
}

// How a run ends before its time, and what it must leave behind.
struct EndCase {
    const char* name;
    bool onOtherScreen;  // still waiting for a valid screen; else A's coins are in the queue
    bool destroyObject;  // else the routine is stopped by its handle
    bool viewedStored;
};

TEST(TasksAnimations, ARunEndedFromOutsideClearsItsMarkAndTheInterceptor) {
    const std::vector<EndCase> cases = {
        {"killed while A's coins fly", false, false, true},
        {"its object destroyed while A's coins fly", false, true, true},
        {"killed while it waits for a valid screen", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TasksAnimationsTest t;
        t.Start(Group(0, 0));
        // On the other screen the run is held before any reward; on the task screen it goes on to
        // put A's coins in the queue.
        t.Open(c.onOtherScreen ? t.other : t.taskScreen);
        t.AnswerWith(1450, Group(2, 3));
        t.StartRun();
        // Five seconds is far below the 60 second wait, so the run is still waiting for a screen
        // when it gets stopped.
        if (c.onOtherScreen)
            t.world->RunFor(5);
        else
            ASSERT_TRUE(t.world->RunUntil([&] { return t.queue->IsBusy(); }, 5));
        ASSERT_TRUE(TasksAnimationsMessage::IsAnimationInProgress());
        // A second run meanwhile ends at once.
        auto second = t.message->StartRoutine(t.message->ShowMessage());
        // No frame passes between the start and this check, so the second run has to finish within
        // StartRoutine itself.
        EXPECT_FALSE(t.world->Routines().IsRunning(second));
        if (c.destroyObject)
            t.world->DestroyImmediate(&t.message->Object());
        else
            t.message->StopRoutine(t.run);
        // Checked without running a frame, so the mark and the layer must be cleared by the stop
        // or the destruction itself, not by a later update.
        EXPECT_FALSE(TasksAnimationsMessage::IsAnimationInProgress());
        EXPECT_FALSE(t.interceptorLayer->ActiveSelf());
        // A's viewed progress is 2 if the copy was stored before the end and still 0 if the run
        // was only waiting, so the comparison covers both outcomes.
        EXPECT_EQ(t.ViewedProgress("A") == 2, c.viewedStored);
        if (!c.onOtherScreen) {
            EXPECT_NE(std::find(t.log.begin(), t.log.end(), "claimed A"), t.log.end()) << "the card still shows claimed";
        }
        // Coins already in the queue still have to land after their run is gone. This needs no
        // message object, because the progress mark is static.
        ASSERT_TRUE(t.RunToRest());
        if (c.viewedStored) t.ExpectLedgerSettled(c.name);
        t.TearDown();
    }
}

// ---- the screen check and the progress steps ----------------------------------------

TEST(TasksAnimations, OnlyTheHomeOrTaskScreenWithoutAPopupIsValid) {
    TasksAnimationsTest t;
    t.Start(Group(0, 0));
    struct Row {
        const char* name;
        // The screen to open, as against taskState, which is the one the tasks system takes for
        // its task screen.
        UIStateBase* active;
        UIStateBase* taskState;
        bool valid;
    };
    const std::vector<Row> rows = {
        {"home", &t.home, &t.taskScreen, true},
        {"the task screen", &t.taskScreen, &t.taskScreen, true},
        {"a task screen named as a popup", &t.popupNamedTasks, &t.popupNamedTasks, false},
        {"another screen", &t.other, &t.taskScreen, false},
        {"a popup over home", &t.popup, &t.taskScreen, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Changed before the screen opens; only the popup-named row uses another state, which
        // shows that being the task state is not enough by itself.
        t.real->State = row.taskState;
        t.Open(*row.active);
        EXPECT_EQ(TasksAnimationsMessage::IsValidScreenWithNoPopup(), row.valid);
    }
    t.real->State = &t.taskScreen;
    t.TearDown();
}

TEST(TasksAnimations, ACardStepsOnlyWhenItsTaskMovedOnAndItsTargetIsAsAsked) {
    TasksAnimationsTest t;
    t.Start(Group(0, 1));
    t.Open(t.taskScreen);
    // A done (0 → 2), B moved on (1 → 2).
    t.AnswerWith(1100, Group(2, 2));
    TaskView* a = t.CardOf("A");
    TaskView* b = t.CardOf("B");
    const TaskViewProgressAnimation done(true);
    const TaskViewProgressAnimation open(false);
    // A is now 2 of 2 and B 2 of 3, and both moved on from the viewed copy, so the flag alone
    // decides which step takes which card.
    EXPECT_TRUE(done.ShowCondition(*a));
    EXPECT_FALSE(done.ShowCondition(*b));
    EXPECT_FALSE(open.ShowCondition(*a));
    EXPECT_TRUE(open.ShowCondition(*b));
    // Leaving the task screen takes its cards off screen, while B's progress is still waiting to
    // be shown.
    t.Open(t.home);
    EXPECT_FALSE(open.CanRun()) << "no card on screen";
    t.TearDown();
}

TEST(TasksAnimations, TheSummaryStepWithoutASummaryOnScreenStillCountsSoThePhaseEnds) {
    TasksAnimationsTest t;
    t.Start(ThreeTasks(0));
    // Seen before with two done but the bar still at 0.
    t.AnswerWith(1000, ThreeTasks(2));
    // Marks both tasks as shown while the bar's count stays at 0, so only the summary's own
    // progress is left to animate.
    t.real->MarkTaskAsAnimatedImmediately("T0");
    t.real->MarkTaskAsAnimatedImmediately("T1");
    ASSERT_TRUE(t.real->IsFullProgressAnimationPending());
    SummaryProgressAnimation step;
    // The limit of five keeps the test from looping forever if a step failed to count.
    int runs = 0;
    while (step.CanRun() && runs < 5) {
        auto handle = t.message->StartRoutine(step.Run());
        ASSERT_TRUE(t.world->RunUntil([&] { return !t.world->Routines().IsRunning(handle); }, 2));
        ++runs;
    }
    // Each step moves the count by one, 0 to 1 and then 1 to 2, after which CanRun is false.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(t.real->PrevCompleteCount(), 2);
    t.TearDown();
}

// ---- the ad task's watched video ------------------------------------------------------

TEST(TasksAnimations, TheAdTasksVideoIsClaimedFromItsCardAndWithoutOneFromTheDefaultSource) {
    for (const bool onCard : {true, false}) {
        SCOPED_TRACE(onCard ? "on the card" : "no card among its parents");
        TasksAnimationsTest t;
        t.withSliding = true;
        t.Start(Group(0, 0));
        t.Open(t.taskScreen);
        // Total and progress are unchanged, so no task reward is pending and any burst seen later
        // belongs to the video.
        t.AnswerWith(1000, Group(0, 0));
        TaskView* card = t.CardOf("A");
        ASSERT_NE(card, nullptr);
        TaskAdRewardHandler* handler = nullptr;
        t.world->Build([&] {
            // With a card as parent the handler can find it by walking up; a null parent leaves it
            // with no card above it.
            engine::SceneObject* parent = onCard ? &card->Object() : nullptr;
            handler = &t.world->CreateObject("WatchAdButton", parent)->AddComponent<TaskAdRewardHandler>();
        });
        t.world->RunFrame();
        // The 50 is reported before the backend's answer raises the total from 1000 to 1050, so
        // the claim is already known when the credit arrives.
        handler->HandleRewardReceived(50);
        t.AnswerWith(1050, Group(0, 0));  // the backend credits the video
        ASSERT_TRUE(t.RunToRest());
        // Has to hold before front is read below; a second burst would mean that the same 50 coins
        // flew twice.
        ASSERT_EQ(t.bursts.size(), 1u) << "the video's coins fly once";
        const engine::Vector3 expected = onCard ? card->GetSourcePosition()
                                                : DefaultBackendAnimationController::Instance()->GetSourcePosition();
        EXPECT_TRUE(TasksAnimationsTest::Same(t.bursts.front(), expected));
        t.ExpectLedgerSettled("the video");
        t.TearDown();
    }
}

}  // namespace
}  // namespace trelvik::ledgertest
