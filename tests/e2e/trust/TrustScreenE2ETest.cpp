// The first-run trust screen against the development backend: when the
// start-up shows it, what it shows, how the user leaves it, and the review
// pictures it frees.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/assets/TexturesLoader.h"
#include "app/core/logging/LogUtils.h"
#include "app/trust/TrustSystem.h"
#include "app/trust/screen/UI_Rating.h"
#include "app/trust/screen/UI_ReviewScroll.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/localization/LocalizedText_Dynamic.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenText.h"
#include "tests/e2e/startup/ServerPhaseTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using json = nlohmann::json;

// Boots the app against a development backend and follows the start-up until it waits on the trust
// screen or has gone beyond it. A test sets the served configuration or the next rating answer,
// boots, runs until OnTrust or PastTrust holds, then reads UI nodes, recorded events and the
// TrustSystem log lines. Waiting for either outcome makes a wrong turn fail at once with a clear
// message instead of running into the time limit. Served values and prepared answers must be in
// place before the boot, because the start-up reads them, and the trust nodes can be looked up
// just while that state has a mapped behaviour.
class TrustScreenE2ETest : public ServerPhaseTest {
protected:
    void SetUp() override {
        ServerPhaseTest::SetUp();
        // The pictures come from the backend's own, over real HTTP.
        scriptedImages.reset();
        // The whole message is stored, so a test can compare complete lines with Contains. The
        // handler captures this, which ties the subscription to the life of the fixture.
        listening = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "TrustSystem") lines.push_back(record.GetMessage());
        });
    }
    void TearDown() override {
        // Dropped before the base teardown, so nothing logged while the app is taken down reaches
        // lines.
        listening.Reset();
        ServerPhaseTest::TearDown();
    }

    // A fresh app, records and backend for the next row of a table.
    void StartAfresh() {
        // Called from inside a test body, this keeps the pairs intact: the framework's SetUp is
        // closed here, and its final TearDown closes the last SetUp made here. The lists are
        // cleared after SetUp because they outlive it; otherwise a "Skipping Trust Screen" from
        // one row would satisfy the next. The backend is started here so that a row can prepare
        // its answer before booting.
        TearDown();
        SetUp();
        events.clear();
        lines.clear();
        StartBackend();
    }

    // A first run (the tutorial not yet shown) against a running backend.
    void BootFirstRun(std::optional<json> reviewScreen = std::nullopt) {
        meetsTutorial = true;
        // A backend that already runs is kept, since a table row may have prepared an answer on it
        // after StartAfresh.
        if (!backend) StartBackend();
        // The record is served as a string of JSON, hence dump(). With nullopt the value already
        // served stays as it is.
        if (reviewScreen) remoteConfig->SetServedValue("review_screen_data", reviewScreen->dump());
        BootAgainstBackend();
    }

    // Polled from the beginning of a boot, when the system may not exist yet; a null instance
    // counts as not waiting.
    static bool OnTrust() {
        auto* trust = TrustSystem::Instance();
        return trust && trust->IsWaitingForUser();
    }
    static bool OnTutorial() {
        auto* tutorial = TutorialSystem::Instance();
        return tutorial && tutorial->IsWaitingForUser();
    }
    // The start-up went past the trust step (to the tutorial, or further).
    bool PastTrust() { return OnTutorial() || HomeShown(); }

    // Gives nullptr while the trust state has no mapped behaviour, which Tap turns into false and
    // Rating into nullptr.
    engine::Node* TrustContent() {
        auto* behaviour = UIBehaviour::Mapped(&States().trust);
        return behaviour ? behaviour->GetUIStateData().Content() : nullptr;
    }
    // True when the event system reports this very node as clicked; a tap that lands on another
    // node, or on none, gives false. The local events hides the fixture's list of recorded events
    // inside this method.
    bool Tap(const std::string& name) {
        engine::Node* node = TrustContent() ? TrustContent()->Find(name) : nullptr;
        auto* events = engine::EventSystem::Current(*world);
        return node && events && events->TapNode(*node).clicked == node;
    }
    // Finds switched-off ratings as well, so a test can ask ActiveSelf() of one that is hidden.
    // The result is nullptr when the node or its component is missing.
    UI_Rating* Rating(const std::string& name) {
        engine::Node* node = TrustContent() ? TrustContent()->Find(name) : nullptr;
        return node ? node->GetComponent<UI_Rating>() : nullptr;
    }

    std::vector<std::string> lines;
    engine::ScopedSubscription listening;
};

TEST_F(TrustScreenE2ETest, AFirstOnlineRunShowsTheStoreRatingAndTheReviewsAndContinueGoesOnToTheTutorial) {
    BootFirstRun();
    ASSERT_TRUE(RunUntilWall([this] { return OnTrust() || PastTrust(); }));
    ASSERT_TRUE(OnTrust()) << "the served store rating 4.6 passes its threshold 4.0";
    world->RunFor(3);
    EXPECT_EQ(Active(), &States().trust);
    EXPECT_NE(Find("funnel_event", "trust_entered"), nullptr);
    EXPECT_THAT(lines, Contains("Show Trust Screen"));

    UI_Rating* store = Rating("StoreRating");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Object().ActiveSelf());
    EXPECT_EQ(store->rating->text, "4.6");
    EXPECT_EQ(store->_basedOnReviews->Component()->text, "Based on 95.32K ratings");
    EXPECT_FALSE(Rating("TrustpilotRating")->Object().ActiveSelf()) << "Trustpilot is switched off remotely";
    EXPECT_THAT(lines, Contains("Trustpilot rating is not shown"));

    auto* carousel = TrustContent()->Find("ReviewScroll")->GetComponent<UI_ReviewScroll>();
    // Five slots carry three reviews: slot i holds review (i + 1) % 3, which gives 1, 2, 0, 1, 2.
    // Review 0 sits in the middle, with review 2 before it and review 1 after it.
    EXPECT_THAT(carousel->SlotReviews(), ElementsAre(1, 2, 0, 1, 2));
    const std::string screen = engine::ScreenText::Render(*world);
    EXPECT_THAT(screen, HasSubstr("Text \"Maria K.\""));
    EXPECT_THAT(screen, HasSubstr("I play my favourite games and cash out every week."));
    EXPECT_THAT(screen, Not(HasSubstr("James T."))) << "the neighbours are outside the window";
    EXPECT_THAT(screen, Not(HasSubstr("Your data is protected"))) << "the served settings leave the note off";
    // The avatars came from the backend's pictures.
    auto* loader = TexturesLoader::Instance();
    // The folder asked for is "other", yet the avatars' folder is expected back. That tells an
    // entry the screen had already loaded from one created by this call.
    auto avatar = loader->GetTexture(backend->CdnBase() + "reviewAvatars/review_1.png", "other");
    EXPECT_EQ(avatar->FolderName(), AssetsLoaderSystem::kReviewAvatarsFolder);
    EXPECT_NE(avatar->Texture(), nullptr);

    ASSERT_TRUE(Tap("ContinueButton"));
    ASSERT_TRUE(RunUntilWall([this] { return PastTrust(); }));
    EXPECT_TRUE(OnTutorial()) << "continue leaves the tutorial to come";
    EXPECT_NE(Find("funnel_event", "trust_exit"), nullptr);
    // The entry was fetched before the tap and is held across it, so the same object can be asked
    // whether leaving the screen released it.
    EXPECT_TRUE(avatar->IsReleased()) << "the avatars are freed when the screen is left";
}

TEST_F(TrustScreenE2ETest, SkipLeavesTheScreenAndTheTutorialSoTheStartUpGoesHome) {
    BootFirstRun();
    ASSERT_TRUE(RunUntilWall([this] { return OnTrust() || PastTrust(); }));
    ASSERT_TRUE(OnTrust());
    world->RunFor(1);
    ASSERT_TRUE(Tap("SkipButton"));
    // Waits for home itself, because PastTrust would also be satisfied by the tutorial, which is
    // what Skip has to avoid.
    ASSERT_TRUE(RunUntilWall([this] { return HomeShown(); }));
    EXPECT_NE(Find("funnel_event", "trust_exit"), nullptr);
    EXPECT_EQ(Find("funnel_event", "intro_slide_1"), nullptr) << "no tutorial slide was shown";
}

TEST_F(TrustScreenE2ETest, TheBackKeyLeavesTheScreenAsContinueDoes) {
    BootFirstRun();
    ASSERT_TRUE(RunUntilWall([this] { return OnTrust() || PastTrust(); }));
    ASSERT_TRUE(OnTrust());
    world->RunFor(1);
    // The key goes in through the world's input and not through a node, so this covers a path that
    // Tap does not.
    world->GetInput().PressBack();
    ASSERT_TRUE(RunUntilWall([this] { return PastTrust(); }));
    EXPECT_TRUE(OnTutorial());
    EXPECT_NE(Find("funnel_event", "trust_exit"), nullptr);
}

// Thresholds 4.5 and 4.5, both ratings switched on; the backend answers the
// rating request with the row's record.
TEST_F(TrustScreenE2ETest, TheScreenShowsOnlyWhenAnAvailableRatingReachesItsThreshold) {
    // One threshold for both sources lets the rows use the same values: 4.2 is below it, 4.5
    // exactly on it and 4.6 above it.
    const json config = {{"show_review_screen", true},     {"show_google_rating", true},
                         {"google_rating_threshold", 4.5}, {"show_trustpilot_rating", true},
                         {"trustpilot_rating_threshold", 4.5}};
    // The order of the counts matters: reviews come first, then ratings. The rows show that the
    // store is judged by its ratings and Trustpilot by its reviews.
    auto rating = [](double value, int reviews, int ratings) {
        return json{{"rating", value}, {"number_of_reviews", reviews}, {"number_of_ratings", ratings}};
    };
    struct Row {
        std::string name;
        // The answer to the next rating request; without one the backend's own answer would stand.
        // The two flags after it are the ratings expected to be visible.
        std::optional<devbackend::DevFailure> answer;
        bool store;
        bool trustpilot;
    };
    // In the first row the store fails on its value, 4.2 against 4.5, and on its 0 ratings, while
    // Trustpilot has 4.6 but 0 reviews, and its 50 ratings do not help. The row with 4.5 twice
    // shows that reaching the threshold is enough, and that a count of 1 is too.
    const std::vector<Row> rows{
        {"both below or uncounted",
         devbackend::DevFailure::Status(200, json{{"google_play", rating(4.2, 100, 0)}, {"trustpilot", rating(4.6, 0, 50)}}),
         false, false},
        {"the store counts ratings", devbackend::DevFailure::Status(200, json{{"google_play", rating(4.6, 0, 100)}}), true,
         false},
        {"Trustpilot counts reviews", devbackend::DevFailure::Status(200, json{{"trustpilot", rating(4.6, 10, 0)}}), false,
         true},
        {"the threshold is reached",
         devbackend::DevFailure::Status(200, json{{"google_play", rating(4.5, 0, 1)}, {"trustpilot", rating(4.5, 1, 0)}}),
         true, true},
        {"no ratings", devbackend::DevFailure::Status(200, json::object()), false, false},
        {"the request failed", devbackend::DevFailure::Status(500), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartAfresh();
        // Prepared before the boot, as the start-up makes the request. Despite its name the call
        // also carries successful answers: most rows pass status 200 with a body of their own.
        if (row.answer) backend->FailNext("/app_rating", *row.answer);
        BootFirstRun(config);
        ASSERT_TRUE(RunUntilWall([this] { return OnTrust() || PastTrust(); }));
        EXPECT_EQ(OnTrust(), row.store || row.trustpilot);
        if (OnTrust()) {
            world->RunFor(1);
            // One passing rating is enough for the screen, so the other must be checked as hidden:
            // a store-only row expects true here and false for Trustpilot.
            EXPECT_EQ(Rating("StoreRating")->Object().ActiveSelf(), row.store);
            EXPECT_EQ(Rating("TrustpilotRating")->Object().ActiveSelf(), row.trustpilot);
        } else {
            // The log line proves that the trust step decided to skip; being past it would not
            // show that alone.
            EXPECT_THAT(lines, Contains("Skipping Trust Screen"));
            EXPECT_EQ(Find("funnel_event", "trust_entered"), nullptr);
        }
    }
}

TEST_F(TrustScreenE2ETest, NoRequestIsMadeAndNoScreenShownWhenTheScreenIsOffOrTheUserReturns) {
    struct Row {
        std::string name;
        bool firstRun;
        std::optional<std::string> reviewScreen;
    };
    // The first row leaves the served record alone, so the user's return is its reason for no
    // screen. The second keeps show_google_rating on, which leaves show_review_screen as the
    // switch under test.
    const std::vector<Row> rows{{"a returning user", false, std::nullopt},
                                {"switched off", true, R"({"show_review_screen": false, "show_google_rating": true})"},
                                {"no record", true, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartAfresh();
        // Set from the row and booted directly, because BootFirstRun would force meetsTutorial to
        // true and spoil the returning user's row.
        meetsTutorial = row.firstRun;
        if (row.reviewScreen) remoteConfig->SetServedValue("review_screen_data", *row.reviewScreen);
        BootAgainstBackend();
        ASSERT_TRUE(RunUntilWall([this] { return OnTrust() || PastTrust(); }));
        EXPECT_FALSE(OnTrust());
        bool disabled = false;
        // rfind with position 0 can match just at the start of the line, so this is a prefix test;
        // the values after the bracket differ between rows and are left open.
        for (const auto& line : lines) disabled |= line.rfind("Trust System disabled: storedMainTutorialShown=[", 0) == 0;
        EXPECT_TRUE(disabled);
        for (const auto& line : lines) EXPECT_THAT(line, Not(HasSubstr("Rating data received"))) << "nothing fetched";
        // Asked of the backend, so it holds independently of what the app logs.
        EXPECT_EQ(backend->ImageRequests("reviewAvatars/review_1.png").first, 0);
    }
}

TEST_F(TrustScreenE2ETest, AnOfflineFirstRunSkipsTheScreen) {
    // Set by hand, since BootFirstRun would start a backend and boot against it.
    meetsTutorial = true;
    BootAnswering(false);
    ASSERT_TRUE(world->RunUntil([this] { return OnTrust() || PastTrust(); }, 120));
    EXPECT_FALSE(OnTrust());
    EXPECT_TRUE(OnTutorial());
    EXPECT_THAT(lines, Contains("Skipping Trust Screen"));
}

}  // namespace
}  // namespace trelvik::testing
