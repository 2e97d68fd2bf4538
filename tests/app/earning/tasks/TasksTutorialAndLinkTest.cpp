// The tasks tutorial's gating, cooldown and shake, and the "tasks" link:
// at start-up and when it arrives while the app runs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/utils/CooldownUtility.h"
#include "app/core/utils/TimeStamp.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TasksDeeplinkRedirectMessage.h"
#include "app/earning/tasks/TasksTutorialMessage.h"
#include "app/records/backend/BalanceData.h"
#include "app/records/backend/RecordJson.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/TasksScreen.h"
#include "app/ui/tutorial/HighlightTutorialSystem.h"
#include "app/ui/widgets/UI_Shake.h"
#include "engine/platform/PlatformBridge.h"
#include "tests/app/backend/ServerTestSupport.h"
#include "tests/support/TestScreens.h"

namespace trelvik::testing {
namespace {

// The target is fixed at 2, so progress 0 gives a task still to be done and progress 2 one that
// has reached its target. The tests need no value between the two.
TaskGroup OneTask(int progress) {
    TaskData task;
    task.id = "A";
    task.milestone = "level_complete";
    task.progress = progress;
    task.target = 2;
    task.coins = 100;
    TaskGroup group;
    group.id = "g1";
    group.tasks = {task};
    return group;
}

// The ready app with a home screen holding the tasks button, the highlight
// tutorial with its popup, the task screen, and both messages.
class TasksTutorialAndLinkTest : public ServerTest {
public:
    // The table cases arrange the app through these.
    using ServerTest::commander;
    using ServerTest::config;
    using ServerTest::loadingState;
    using ServerTest::storage;
    using ServerTest::ui;

    // Runs more than once inside a single test: the table tests call TearDown and SetUp again for
    // each row. Members of the fixture outlive that, so the log is emptied here, while
    // startupEnded is left as the caller set it and picks the way the app is built.
    void SetUp() override {
        ServerTest::SetUp();
        logged.clear();
        if (startupEnded) {
            BuildReady();
        } else {
            // This branch leaves the start-up unfinished but stores the consent itself. A refusal
            // in the start-up row can then not come from missing consent, which has a row of its
            // own.
            Build();
            storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Accepted);
        }
        auto& states = AppUIStates::Of(*world);
        world->Build([&] {
            auto [canvasNode, canvas, content] = BuildStateScreen(*world, homeState, 10);
            button = content->CreateChild("TasksButton");
            // The shake is the tutorial's weaker form, used when repeats are off, so the button
            // carries this component besides being the highlighted element.
            button->AddComponent<UI_Shake>();
            hand = button->CreateChild("Icon");
            auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
            behaviour._activeState = &homeState;
            behaviour._uiStateData = UIStateData(content, canvas);
            auto& system = Add<HighlightTutorialSystem>();
            system._highlightTutorialPopup = &states.highlightTutorialPopup;
            AppUIPrefabs::HighlightTutorialPopup(*world, states);
            TasksScreen::Build(*world, states);
            tutorial = &Add<TasksTutorialMessage>();
            redirect = &Add<TasksDeeplinkRedirectMessage>();
            // The loading screen is the one blocking state the redirect knows here; the row that
            // switches to it expects the link to be left alone.
            redirect->_blockingStates = {&loadingState};
        });
        // The message gets at the button and the hand position through these references. The
        // hidden-button row later deactivates this same button node and expects no tutorial.
        tutorial->_tutorialHighlightElementReference->SetReference(button);
        tutorial->_tutorialHandTapPositionReference->SetReference(hand);
        tasks = TasksSystem::Instance();
        tasks->State = &states.tasks;
        config->Initialize();
        // The task system is initialised only once the config reports that it is ready, so the
        // wait stands between the two calls.
        ASSERT_TRUE(RunUntil([&] { return config->IsInitialized(); }, 5));
        tasks->Initialize();
        // A case of a table starts from nothing shown and nothing touched.
        Shown(-1, 0);
        storage->storedTasksInteractedLastSession.SetValue(false);
        highlight = HighlightTutorialSystem::Instance();
        // The subscription is kept in a member because it has to go on recording after SetUp
        // returns. The test at position 0 keeps names that begin with "tasks_", so other events
        // the app logs do not disturb the exact comparisons of the log.
        recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters&) {
                if (name.rfind("tasks_", 0) == 0) logged.push_back(name);
            });
        // Home is entered last, when the messages, the task system and the recording are in place,
        // and the world runs on so that a test starts on a settled home screen.
        ui->ChangeState(&homeState, false);
        world->RunFor(1);
    }

    // The group goes in by way of a balance answer, the record that carries the backend's task
    // group. A second call with progress 2 therefore acts as a later answer for the same task "A".
    void GiveGroup(int progress = 0) {
        BalanceData answer;
        answer.task_group = OneTask(progress);
        tasks->SetData(answer);
    }
    // Starting the routine is not enough to see its result, as it goes on over later frames; the
    // world is run before the caller checks anything.
    void ShowTutorialMessage() {
        world->Routines().Start(tutorial->ShowMessage());
        world->RunFor(1);
    }
    // The stored showings: the day and the count.
    void Shown(std::int64_t daysAgo, int count) {
        // A negative day count stores 0, which stands for never shown. Otherwise whole days are
        // taken off today's ticks: Shown(2, 5) stores the day before yesterday and five showings.
        storage->storedTasksTutorialLastShown.SetValue(daysAgo < 0 ? 0
                                                                   : CooldownUtility::TodayUtcTicks() -
                                                                         daysAgo * TimeStamp::TicksPerDay);
        storage->storedTasksTutorialShowCount.SetValue(count);
    }

    // Read by SetUp alone, so a new value takes effect only if it is set before the next SetUp.
    bool startupEnded = true;
    // These plain pointers are filled by SetUp for the app it has just built. A copy taken before
    // a TearDown must not be used after it.
    TasksSystem* tasks = nullptr;
    HighlightTutorialSystem* highlight = nullptr;
    TasksTutorialMessage* tutorial = nullptr;
    TasksDeeplinkRedirectMessage* redirect = nullptr;
    engine::Node* button = nullptr;
    engine::Node* hand = nullptr;
    std::vector<std::string> logged;
    engine::ScopedSubscription recording;
};

// ---- the tutorial ---------------------------------------------------------------------

struct TutorialCase {
    const char* name;
    // Runs after the group is given and after the default cooldowns and repeats are set, so a row
    // can override any of them.
    std::function<void(TasksTutorialAndLinkTest&)> arrange;
    // False means that no group is delivered, which is how the app looks with the tasks feature
    // off.
    bool tasksOn;
    bool shows;       // the highlight tutorial opens
    bool shakes;      // the button shakes instead
    bool considered;  // noted as considered for this run
};

// Every row gets an app of its own, then the defaults, then its own changes, and only then the
// message. The row's flags are compared with the popup, the considered mark, the log and the
// stored showings.
TEST_F(TasksTutorialAndLinkTest, TheTutorialShowsOnlyWhenItsGatesAndItsCooldownAllow) {
    using T = TasksTutorialAndLinkTest;
    // The cooldown rows fix how the list is read. With [1, 3], one showing waits 1 day, so
    // yesterday is long enough. Five showings are past the end of the list and wait its last
    // entry, 3 days: two days ago is too soon, three days ago is enough. An empty list allows the
    // first showing and no second one.
    const std::vector<TutorialCase> cases = {
        {"never shown, no cooldowns", [](T& t) { t.config->tasks_tutorial_cooldown_days.value = {}; }, true, true,
         false, true},
        {"shown yesterday, no cooldowns",
         [](T& t) {
             t.config->tasks_tutorial_cooldown_days.value = {};
             t.Shown(1, 1);
         },
         true, false, false, true},
        {"[1, 3], once, yesterday", [](T& t) { t.Shown(1, 1); }, true, true, false, true},
        {"[1, 3], five times, two days ago", [](T& t) { t.Shown(2, 5); }, true, false, false, true},
        {"[1, 3], five times, three days ago", [](T& t) { t.Shown(3, 5); }, true, true, false, true},
        {"shown before, repeats off: a shake",
         [](T& t) {
             t.config->tasks_tutorial_repeats.value = false;
             t.Shown(1, 1);
         },
         true, false, true, true},
        {"never shown, repeats off: the tutorial", [](T& t) { t.config->tasks_tutorial_repeats.value = false; }, true,
         true, false, true},
        {"the tasks touched last run", [](T& t) { t.storage->storedTasksInteractedLastSession.SetValue(true); }, true,
         false, false, true},
        {"tasks off", [](T&) {}, false, false, false, true},
        {"a task completed in this run",
         [](T& t) {
             // The group was given at progress 0 before this runs. Storing that as viewed and then
             // delivering progress 2 makes the task complete during the run. The message then does
             // nothing and does not count as considered.
             t.tasks->StoreViewedData();
             t.GiveGroup(2);
         },
         true, false, false, false},
        {"the button is hidden", [](T& t) { t.button->SetActive(false); }, true, false, false, true},
        {"the popup cannot open", [](T& t) { t.highlight->_highlightTutorialPopup = nullptr; }, true, false, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp before the test body, so each round first takes
        // the present app down. The last app is left to the framework's own TearDown.
        TearDown();
        SetUp();
        // Set after SetUp, which initialises the config, and before the row's changes.
        config->tasks_tutorial_cooldown_days.value = {1, 3};
        config->tasks_tutorial_repeats.value = true;
        if (c.tasksOn) GiveGroup();
        c.arrange(*this);
        // Read after the row's changes, since several rows store a count of their own; the checks
        // below are relative to it.
        const int countBefore = storage->storedTasksTutorialShowCount.Value();
        ShowTutorialMessage();

        EXPECT_EQ(highlight->IsShowing(), c.shows);
        EXPECT_EQ(tutorial->WasCheckedThisSession(), c.considered);
        // With the tasks off the table says nothing about the flag, though the run still counts as
        // considered.
        if (c.considered && c.tasksOn) {
            EXPECT_FALSE(storage->storedTasksInteractedLastSession.Value()) << "the flag is read and cleared";
        }
        // No row both shows and shakes, so the list holds one name at most; an empty list also
        // proves that nothing else about tasks was logged.
        std::vector<std::string> expected;
        if (c.shows) expected.push_back("tasks_tutorial_display");
        if (c.shakes) expected.push_back("tasks_reminder_shake");
        EXPECT_EQ(logged, expected);
        // A shake is over at once and is counted at once, with today as its day. The tutorial
        // stays open, so its count may move only after it is closed below.
        if (c.shakes) {
            EXPECT_EQ(storage->storedTasksTutorialShowCount.Value(), countBefore + 1);
            EXPECT_EQ(storage->storedTasksTutorialLastShown.Value(), CooldownUtility::TodayUtcTicks());
        } else {
            EXPECT_EQ(storage->storedTasksTutorialShowCount.Value(), countBefore) << "counted once it closes";
        }
        if (c.shows) {
            // Going back closes the popup, and the closing stores the showing: the row with five
            // showings ends at six, dated today.
            ui->OnBack();
            world->RunFor(1);
            EXPECT_FALSE(highlight->IsShowing());
            EXPECT_EQ(storage->storedTasksTutorialShowCount.Value(), countBefore + 1);
            EXPECT_EQ(storage->storedTasksTutorialLastShown.Value(), CooldownUtility::TodayUtcTicks());
        }
    }
}

TEST_F(TasksTutorialAndLinkTest, TheTutorialIsConsideredOncePerRunAndWaitsForHomeOnlyAWhile) {
    config->tasks_tutorial_cooldown_days.value = {1, 3};
    GiveGroup();
    ui->ChangeState(&AppUIStates::Of(*world).tasks, false);
    world->RunFor(1);
    // As if the task screen had been opened in an earlier run.
    storage->storedTasksInteractedLastSession.SetValue(false);
    ShowTutorialMessage();
    // Long enough for the message to give up waiting for home. A wait still alive here could open
    // the tutorial when home comes back below, and the second call would prove nothing.
    world->RunFor(40);
    EXPECT_FALSE(highlight->IsShowing());
    EXPECT_FALSE(tutorial->WasCheckedThisSession()) << "not reaching home leaves it for a later run";

    ui->ChangeState(&homeState, false);
    world->RunFor(1);
    // The first call left the run unmarked, so this one may still show the tutorial.
    ShowTutorialMessage();
    ASSERT_TRUE(highlight->IsShowing());
    ui->OnBack();
    world->RunFor(1);
    ShowTutorialMessage();
    EXPECT_FALSE(highlight->IsShowing()) << "once per run";
    EXPECT_EQ(logged, std::vector<std::string>{"tasks_tutorial_display"});
}

// ---- the link -------------------------------------------------------------------------

struct LinkCase {
    const char* link;
    bool opensTasks;
};

// The address must name the tasks and the provider parameter must be present, but its value may be
// empty. A link that does not fit stays in the phone for others to read.
TEST_F(TasksTutorialAndLinkTest, ATasksLinkWithAProviderOpensTheTaskScreenOnceAndIsConsumed) {
    auto& phone = engine::PlatformBridge::Instance();
    auto& states = AppUIStates::Of(*world);
    const std::vector<LinkCase> cases = {
        {"trelvik://tasks?provider_id=3", true},
        {"trelvik://tasks?provider_id=", true},
        {"trelvik://tasks", false},
        {"trelvik://money_safe?provider_id=3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The first two rows end on the task screen, so each row goes home first; otherwise the
        // check for the screen could pass without the link doing anything.
        ui->ChangeState(&homeState, false);
        world->RunFor(1);
        phone.SetLaunchLink(c.link);
        world->Routines().Start(redirect->ShowMessage());
        // Checked before the world runs, so the link has to be consumed in the routine's first
        // step, ahead of the change of screen.
        EXPECT_EQ(phone.GetIntentData().has_value(), !c.opensTasks) << "consumed only when it acts";
        EXPECT_EQ(ui->ActiveState(), &homeState) << "the screen opens a frame later";
        world->RunFor(0.5);
        EXPECT_EQ(ui->ActiveState() == &states.tasks, c.opensTasks);
        // A refused link is still there and would otherwise be carried into the next row.
        phone.ClearIntent();
    }
    // On the task screen already: consumed, nothing else changes.
    phone.SetLaunchLink("trelvik://tasks?provider_id=1");
    world->Routines().Start(redirect->ShowMessage());
    world->RunFor(0.5);
    EXPECT_FALSE(phone.GetIntentData().has_value());
    EXPECT_EQ(ui->ActiveState(), &states.tasks);
}

struct ArrivalCase {
    const char* name;
    std::function<void(TasksTutorialAndLinkTest&)> arrange;
    bool acts;
};

// No row starts the message by hand here: the redirect has to react to the delivery itself.
TEST_F(TasksTutorialAndLinkTest, ALinkArrivingWhileTheAppRunsActsOnlyOutsideTheAppWideGates) {
    using T = TasksTutorialAndLinkTest;
    // Each refused row closes one gate of an app that is otherwise ready. The start-up row has
    // nothing to arrange, because its difference must exist before the app is built.
    const std::vector<ArrivalCase> cases = {
        {"home, everything ready", [](T&) {}, true},
        {"before the start-up ended", [](T&) {}, false},
        {"consent not given", [](T& t) { t.storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Unkown); },
         false},
        {"the no-connection screen", [](T& t) { t.commander->ShowNoInternetScreen([] {}); }, false},
        {"a blocking screen (loading)", [](T& t) { t.ui->ChangeState(&t.loadingState, false); }, false},
    };
    auto& phone = engine::PlatformBridge::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // The row is picked by its name, so the text here and in the table must change together.
        // One side is made a string because comparing two character pointers would compare
        // addresses.
        startupEnded = std::string(c.name) != "before the start-up ended";
        SetUp();
        auto& states = AppUIStates::Of(*world);  // the new world's
        c.arrange(*this);
        world->RunFor(1);
        // Taken once the arranged screen has had time to appear, so that a refused link can be
        // shown to leave that very screen in place.
        UIStateBase* before = ui->ActiveState();
        EXPECT_EQ(redirect->CanRedirectNow(), c.acts);
        phone.DeliverLink("trelvik://tasks?provider_id=7");
        world->RunFor(1);
        EXPECT_EQ(ui->ActiveState() == &states.tasks, c.acts);
        EXPECT_EQ(phone.GetIntentData().has_value(), !c.acts) << "left for the run after the next refresh";
        if (!c.acts) {
            EXPECT_EQ(ui->ActiveState(), before);
        }
    }
}

}  // namespace
}  // namespace trelvik::testing
