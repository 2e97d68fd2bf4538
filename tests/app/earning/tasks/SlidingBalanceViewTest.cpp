// The task screen's sliding balance: its slides around the reward queue's
// batches, what it does with coins in the air when its screen opens and
// closes, where coins land on it, and the message that opens or closes it on
// a return to the task screen.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/utils/RectTransformExtensions.h"
#include "app/records/backend/BalanceData.h"
#include "app/earning/tasks/MinimizedTaskViewCoinCollectionRequestor.h"
#include "app/earning/tasks/SlidingBalanceView.h"
#include "app/earning/tasks/TaskBalanceMessageController.h"
#include "app/ui/widgets/UI_FilledSegment.h"
#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

// Two distinct anchored positions of the sliding part, relative to its holder, so a test can tell
// by position alone at which end the part rests.
constexpr engine::Vector2 kOpen{0, -150};
constexpr engine::Vector2 kParked{0, 200};

// Puts a sliding balance view on a task screen of its own, next to the home counter of the base
// fixture. Tests open and close that screen, raise the queue's batch events or request real
// rewards, and then let world time pass to see where the part ends up.
class SlidingBalanceViewTest : public LedgerFixture {
protected:
    UIState taskScreen{"TaskScreenState"};
    SlidingBalanceView* view = nullptr;
    engine::Node* part = nullptr;
    engine::Text* slidingText = nullptr;
    TaskBalanceMessageController* message = nullptr;

    void SetUp() override {
        // The base goes first, because the world, the queue and the tasks system used below come
        // from it.
        LedgerFixture::SetUp();
        world->Build([&] {
            auto [canvasNode, canvas, content] = trelvik::testing::BuildStateScreen(*world, taskScreen, 10);
            engine::Node* holder = content->CreateChild("SlidingBalance");
            holder->Rect().anchoredPosition = {0, 800};
            part = holder->CreateChild("SlidingPart");
            part->Rect().sizeDelta = {400, 120};
            engine::Node* target = part->CreateChild("CoinsTarget");
            target->Rect().sizeDelta = {80, 80};
            auto& text = part->CreateChild("BalanceText")->AddComponent<engine::Text>();
            slidingText = &text;
            view = &holder->AddComponent<SlidingBalanceView>();
            view->_balanceText = engine::RefTo(&text);
            // The coins' target is a child of the sliding part, so it travels with each slide;
            // GetDestinationPosition has to allow for that.
            view->_targetPosition = target->SelfRef();
            view->_slidingAnimationTarget = part->SelfRef();
            view->_enabledPosition = kOpen;
            view->_disabledPosition = kParked;
            auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
            behaviour._activeState = &taskScreen;
            behaviour._uiStateData = UIStateData(content, canvas);
            message = &world->CreateObject("TaskBalanceMessageController")->AddComponent<TaskBalanceMessageController>();
        });
        tasks->State = &taskScreen;
        tasks->Initialize();
        world->RunFrame();
        // Known starting balance: the totals that tests set later are this 1000 plus the reward
        // they request.
        StartAt(1000);
    }

    void TearDown() override {
        // The animation mark is set through the class and not through an object of this fixture.
        // The busy-animation test leaves it begun, so it is ended here or it could hold views open
        // in a later test.
        TasksAnimationsMessage::EndAnimation();
        LedgerFixture::TearDown();
    }

    // A group of `count` open tasks, the first `done` of them done.
    void Give(int count, int done) {
        TaskGroup group;
        group.id = "g1";
        for (int i = 0; i < count; ++i) {
            TaskData task;
            task.id = "t" + std::to_string(i + 1);
            task.milestone = "level_complete";
            task.target = 3;
            // Done means progress equal to the target, 3 of 3; the others stand at 0 of 3. Give(5,
            // 2) makes t1 and t2 done.
            task.progress = i < done ? 3 : 0;
            group.tasks.push_back(task);
        }
        BalanceData answer;
        answer.task_group = group;
        // The qualified name calls TasksSystem's own SetData, even if the fixture's object has an
        // override of it.
        tasks->TasksSystem::SetData(answer);
    }
    // Leaves no done task waiting for its animation, so that a following step starts from an idle
    // state or sees just the tasks that become done later.
    void AnimateAll() {
        for (const TaskData& task : tasks->GetUnanimatedData()) tasks->MarkDataAsAnimated(&task);
    }

    // All three checks are needed: during a slide IsOpen is already false, and the position alone
    // does not say whether a slide is still running.
    bool Parked() const { return !view->IsOpen() && !view->IsSliding() && part->Rect().anchoredPosition == kParked; }
    bool OpenAndStill() const { return view->IsOpen() && !view->IsSliding() && part->Rect().anchoredPosition == kOpen; }

    // A failed ASSERT in a helper ends the helper and not the calling test, which still is
    // reported as failed.
    void OpenTaskScreen() {
        Open(taskScreen);
        ASSERT_EQ(UI_Balance::Active, view);
        ASSERT_TRUE(view->IsActivated());
    }
    // Needs the task screen open, since the view listens to the queue only then. The slide takes
    // half a second; 0.7 leaves room for the frames around it.
    void SlideOpen() {
        queue->OnBatchProcessingStarted.Raise(RewardSource::Task);
        world->RunFor(0.7);
        ASSERT_TRUE(OpenAndStill());
    }
    // Coins in the air from the middle of the screen.
    void FlyCoins() {
        // The new total is in place before the reward for the difference is requested: 1000 + 50 =
        // 1050.
        balance->SetTotal(1050);
        queue->RequestReward(50, &source, RewardSource::Ads);
        // An open sliding view is waited for before the coins fly.
        ASSERT_TRUE(world->RunUntil([&] { return coins->IsAnimating(); }, 2));
    }
    // Gives the place that the first active coin instance is drawn to. With no active instance it
    // gives the zero vector, so callers check IsAnimating first.
    engine::Vector3 AttractorPosition() const {
        for (const auto& instance : coins->Pool())
            if (instance.IsActive) return RectTransformExtensions::WorldPosition(*instance.ForceFieldObject.Get());
        return {};
    }
    // Compares x and y to within half a unit and ignores z.
    static bool Near(engine::Vector3 a, engine::Vector3 b) {
        return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
    }
};

TEST_F(SlidingBalanceViewTest, TheViewIsParkedWhenMadeAndIgnoresBatchesOnTheHomeScreen) {
    // SetUp never places the part, so finding it at kParked means that the view moved it there by
    // itself.
    EXPECT_TRUE(Parked());
    OpenTaskScreen();
    Open(home);
    // Its own screen closed: it no longer listens; and home never slides it.
    queue->OnBatchProcessingStarted.Raise(RewardSource::Ads);
    world->RunFor(1);
    EXPECT_TRUE(Parked());
    // Calling the handlers directly goes round the subscription, so this checks that the view
    // itself refuses to slide while home is open, apart from whether it still listens.
    view->OnBatchProcessingStarted(RewardSource::Ads);
    view->OnBatchAnimationsCompleted(RewardSource::Ads);
    world->RunFor(1);
    EXPECT_TRUE(Parked());
}

TEST_F(SlidingBalanceViewTest, ABatchOpensTheViewInHalfASecondAndItsEndClosesItAfterCalmFrames) {
    OpenTaskScreen();
    queue->OnBatchProcessingStarted.Raise(RewardSource::Task);
    // Halfway through the slide the view is sliding but does not count as open yet; that changes
    // when the slide ends.
    world->RunFor(0.25);
    EXPECT_TRUE(view->IsSliding());
    EXPECT_FALSE(view->IsOpen());
    world->RunFor(0.4);
    EXPECT_TRUE(OpenAndStill());

    queue->OnBatchAnimationsCompleted.Raise(RewardSource::Task);
    world->RunFor(0.4);
    EXPECT_TRUE(OpenAndStill()) << "waits half a second after the calm frames";
    // In total 1.3 s after the batch's end: the half-second wait, the half-second slide back and
    // some frames of slack.
    world->RunFor(0.9);
    EXPECT_TRUE(Parked());
}

TEST_F(SlidingBalanceViewTest, ABatchStartingWhileTheCloseWaitsKeepsTheViewOpen) {
    OpenTaskScreen();
    SlideOpen();
    queue->OnBatchAnimationsCompleted.Raise(RewardSource::Task);
    world->RunFor(0.2);
    // Comes 0.2 s into the half-second wait. A close that went on regardless would be finished
    // long before the 3 s below are over.
    queue->OnBatchProcessingStarted.Raise(RewardSource::Task);
    world->RunFor(3);
    EXPECT_TRUE(OpenAndStill());
}

// At 10.3 s the ten-second limit has passed but the half-second wait after it has not, so the view
// is still open. At 11.3 s the wait and the slide, about 11 s together with the limit, are both
// behind it.
TEST_F(SlidingBalanceViewTest, ABusyRewardAnimationHoldsTheViewOpenForTenSecondsAtMost) {
    OpenTaskScreen();
    SlideOpen();
    TasksAnimationsMessage::BeginAnimation();
    queue->OnBatchAnimationsCompleted.Raise(RewardSource::Task);
    world->RunFor(10.3);
    EXPECT_TRUE(OpenAndStill());
    world->RunFor(1.0);  // 10 s, then 0.5 s, then the slide
    EXPECT_TRUE(Parked());
}

// The queue's path for a reward that joins coins already in the air asks
// the sliding counter whether it is open, not whether its component is on.
class QueueWithSlidingCounterTest : public LedgerFixture {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which uses it to make the counter; the cast below
        // checks that the counter really is a SlidingCounter.
        makeCounter = [](engine::Node& node) -> UI_Balance& { return node.AddComponent<SlidingCounter>(); };
        LedgerFixture::SetUp();
        sliding = dynamic_cast<SlidingCounter*>(counter);
        ASSERT_NE(sliding, nullptr);
        ASSERT_TRUE(sliding->IsActivated());
    }
    SlidingCounter* sliding = nullptr;
};

// The component stays active throughout and only the open flag changes, so a batch that starts can
// be put down to that flag. The three rewards, 50, 20 and 30, add up to the 100 by which the total
// was raised.
TEST_F(QueueWithSlidingCounterTest, AJoiningRewardStartsABatchForAClosedViewOnly) {
    StartAt(1000);
    balance->SetTotal(1100);
    queue->RequestReward(50, &source, RewardSource::Ads);
    world->RunFor(0.1);
    // Proves that the first reward's coins are in the air; otherwise the next requests would not
    // be joining rewards.
    ASSERT_GT(queue->PendingParticleAnimations(), 0);
    const auto first = events.batchesStarted.size();

    sliding->open = false;
    queue->RequestReward(20, &source, RewardSource::Ads);
    EXPECT_EQ(events.batchesStarted.size(), first + 1) << "closed: the view is told to slide in";
    sliding->open = true;
    queue->RequestReward(30, &source, RewardSource::Ads);
    EXPECT_EQ(events.batchesStarted.size(), first + 1) << "open: nothing to slide";
    ASSERT_TRUE(RunToQuiet());
}

TEST_F(SlidingBalanceViewTest, OpeningTheScreenWhileCoinsFlyOpensTheViewAndTurnsTheCoinsToIt) {
    FlyCoins();  // towards the home counter
    ui->ChangeState(&taskScreen, false);
    ASSERT_TRUE(world->RunUntil([&] { return UI_Balance::Active == view; }, 1));
    world->RunFrames(2);
    EXPECT_TRUE(view->IsSliding());
    world->RunFor(0.6);
    // The coins may all have landed by now, depending on their flight. The attractor means
    // something only while they fly, so the check is conditional and the final balance is tested
    // in either case.
    if (coins->IsAnimating()) {
        EXPECT_TRUE(view->IsOpen());
        EXPECT_TRUE(Near(AttractorPosition(), RectTransformExtensions::WorldPosition(*view->TargetPosition())));
    }
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(CounterText(), Coins(1050));
}

TEST_F(SlidingBalanceViewTest, OpeningTheScreenWithQueuedRewardsLetsTheQueueTryAgainAfterATenthOfASecond) {
    OpenTaskScreen();
    Open(other);  // no counter in view: the reward waits in the queue
    balance->SetTotal(1040);
    queue->RequestReward(40, &source, RewardSource::Ads);
    world->RunFor(0.5);
    // Half a second later the reward is still queued, so nothing but a counter coming into view is
    // going to release it.
    ASSERT_EQ(queue->QueueSize(), 1);
    // No new reward is requested from here on: emptying the queue has to follow from the screen's
    // opening alone.
    ui->ChangeState(&taskScreen, false);
    world->RunFrames(2);
    ASSERT_TRUE(view->IsActivated());
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(queue->QueueSize(), 0);
    EXPECT_EQ(slidingText->text, Coins(1040)) << "counted up on the sliding view";
}

TEST_F(SlidingBalanceViewTest, ClosingTheScreenWhileCoinsFlyHandsThemToTheNextCounter) {
    OpenTaskScreen();
    FlyCoins();
    Open(home);
    ASSERT_EQ(UI_Balance::Active, counter);
    world->RunFrames(2);
    // Checked only while coins are still flying; the attractor must already have moved from the
    // sliding view to the home counter, two frames after the switch.
    if (coins->IsAnimating()) {
        EXPECT_TRUE(Near(AttractorPosition(), RectTransformExtensions::WorldPosition(*counter->TargetPosition())));
    }
    ASSERT_TRUE(RunToQuiet());
}

TEST_F(SlidingBalanceViewTest, ASlideWhoseTweenNeverEndsIsGivenUpAfterTwoSeconds) {
    OpenTaskScreen();
    view->RunAnimation(true);
    world->RunFrame();
    // A slide whose tween loops for ever never reports its end.
    engine::Tween slide = view->CurrentTween();
    ASSERT_TRUE(slide.IsPlaying());
    // Set on the handle, the endless looping applies to the view's own tween, which would
    // otherwise finish after half a second.
    slide.SetLoops(-1);
    world->RunFor(1.5);
    EXPECT_TRUE(view->IsSliding());
    // At about 2.2 s the limit of two seconds has passed. Giving up still completes the state
    // change: the view counts as open and its part is put at the open position.
    world->RunFor(0.7);
    EXPECT_TRUE(OpenAndStill());
}

TEST_F(SlidingBalanceViewTest, CoinsLandWhereTheTargetWillBeOnceTheViewIsOpen) {
    const engine::Vector3 now = RectTransformExtensions::WorldPosition(*view->TargetPosition());
    struct Row {
        engine::Vector2 position;
        float scale;
        engine::Vector3 expected;
    };
    for (const Row& row : {Row{{0, -200}, 1, {now.x, 0, now.z}}, Row{{0, -200}, 0.5f, {now.x, 0, now.z}}}) {
        part->Rect().anchoredPosition = row.position;
        part->Rect().localScale = {row.scale, row.scale};
        // Read again after the part was moved and scaled, because the target is a child of the
        // part and moves with it.
        const engine::Vector3 target = RectTransformExtensions::WorldPosition(*view->TargetPosition());
        // The shift still to come is the open position minus the present one, times the part's
        // scale. From y -200 to -150 that is 50 at scale 1 and 25 at scale 0.5; x does not change.
        const engine::Vector3 expected{target.x + (kOpen.x - row.position.x) * row.scale,
                                       target.y + (kOpen.y - row.position.y) * row.scale, target.z};
        EXPECT_TRUE(Near(view->GetDestinationPosition(), expected)) << "scale " << row.scale;
    }
    // With no part to slide there is nothing to measure from, and the result is the zero vector.
    view->_slidingAnimationTarget = {};
    EXPECT_EQ(view->GetDestinationPosition(), (engine::Vector3{}));
}

TEST_F(SlidingBalanceViewTest, TheMessageOpensTheViewForAWaitingTaskAndClosesAnOpenIdleOne) {
    OpenTaskScreen();
    EXPECT_FALSE(TaskBalanceMessageController::ShouldShowMessage());
    // Runs the message to its end and tells whether it got there within 15 s, which is more than
    // the ten seconds for which a busy animation can hold the view open.
    auto run = [&] {
        auto handle = world->Routines().Start(message->ShowMessage());
        return world->RunUntil([&] { return !world->Routines().IsRunning(handle); }, 15);
    };
    ASSERT_TRUE(run()) << "nothing to show: it ends at once";
    EXPECT_TRUE(Parked());

    Give(1, 1);
    ASSERT_EQ(tasks->GetUnanimatedData().size(), 1u);
    ASSERT_TRUE(run());
    EXPECT_TRUE(OpenAndStill());

    // With no task waiting, the open view is the one reason left to show the message, and this
    // time the message closes the view.
    AnimateAll();
    ASSERT_TRUE(TaskBalanceMessageController::ShouldShowMessage()) << "an open view";
    ASSERT_TRUE(run());
    EXPECT_TRUE(Parked());
}

TEST_F(SlidingBalanceViewTest, TheMessageEndsAtOnceOffTheTaskScreen) {
    // The waiting task makes ShouldShowMessage true even at home, so the early end comes from the
    // routine itself and not from that condition.
    Give(1, 1);
    ASSERT_TRUE(TaskBalanceMessageController::ShouldShowMessage());
    auto handle = world->Routines().Start(message->ShowMessage());
    world->RunFrames(2);
    EXPECT_FALSE(world->Routines().IsRunning(handle)) << "home: no sliding view, not the task screen";
    EXPECT_TRUE(Parked());
}

TEST_F(SlidingBalanceViewTest, TheMinimizedSegmentAnswersItsRequester) {
    MinimizedTaskViewCoinCollectionRequestor* requestor = nullptr;
    UI_FilledSegment* segment = nullptr;
    world->Build([&] {
        engine::Node* row = world->CreateObject("Segments");
        row->CreateChild("First");
        engine::Node* node = row->CreateChild("Second");
        auto& filled = node->CreateChild("Filled")->AddComponent<engine::Image>();
        segment = &node->AddComponent<UI_FilledSegment>();
        segment->_filled = engine::RefTo(&filled);
        requestor = &node->AddComponent<MinimizedTaskViewCoinCollectionRequestor>();
        requestor->_uiFilledSegment = engine::RefTo(segment);
        requestor->_randomTaskData = TaskData{"t1"};
    });
    // Sets up exactly one new completion: t1 and t2 are done, animated and stored as seen, then a
    // third task is done. The previous count stays 2 and t3 alone is waiting.
    Give(5, 2);
    AnimateAll();
    tasks->StoreViewedData();
    Give(5, 3);
    ASSERT_EQ(tasks->PrevCompleteCount(), 2);
    ASSERT_EQ(tasks->GetUnanimatedData().size(), 1u);
    segment->IsFilled = true;
    EXPECT_TRUE(requestor->IsCoinAnimationDirty());
    EXPECT_EQ(requestor->SortPriority(), 24);
    EXPECT_FLOAT_EQ(requestor->GetBalanceUpdateDelay(), 0.15f);
    EXPECT_EQ(requestor->GetStateNeeded(), &home);
    // The waiting task is still there, so the answer changes through the segment's fill alone: an
    // unfilled segment asks for no coins.
    segment->IsFilled = false;
    EXPECT_FALSE(requestor->IsCoinAnimationDirty());
    segment->IsFilled = true;
    requestor->OnCompleteCallback();  // "t1" counts as animated; "t3" still waits
    EXPECT_TRUE(requestor->IsCoinAnimationDirty());
}

}  // namespace
}  // namespace trelvik::ledgertest
