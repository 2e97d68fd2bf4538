/*
 * Tests the offer-wall system against a scripted backend and simulated kits. Completed offers
 * arrive in a status answer, and the following balance answer reserves their coins and stores
 * them. The coins stay reserved until the offers are shown or cleared, and the tests follow the
 * reserved sum through these steps. Others cover provider setup, the completed-offers popup, the
 * home section and the deep link. The last fixture holds back the kit's connection, so that
 * opening a wall, giving up and late answers can be checked on the virtual clock. Most tests call
 * Boot first, then AnswerStatus before AnswerBalance.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/earning/offerwall/OfferwallCompletedOffersMessageController.h"
#include "app/earning/offerwall/OfferwallNotificationRedirectMessageController.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/offerwall/TapjoyOfferwallSection.h"
#include "app/earning/offerwall/UI_OfferwallCompletedOffersPopup.h"
#include "app/scenes/OfferwallScreens.h"
#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "app/core/storage/StorageBackend.h"
#include "kits/offerwall/OfferwallKits.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik {
namespace {

using namespace trelvik::testing;

using nlohmann::json;

// One completed offer as the backend sends it. Its empty icon address matters for grouping, where
// offers with the same title but different pictures stay apart.
json Offer(int id, int coins, const std::string& title = "Quest") {
    return {{"id", id},           {"provider_id", "tapjoy"}, {"offer_title", title}, {"task_name", "Reach level 5"},
            {"coins", coins},     {"created_at", "2026-03-01T11:00:00Z"}, {"offer_icon_url", ""}};
}

OfferwallItemData Item(const std::string& id) {
    OfferwallItemData item;
    item.provider_id = id;
    item.link_notification_image = "https://images.test/" + id + ".png";
    return item;
}

// The backend client with the balance service, the detector and the real
// offer-wall system; the status answer is what `status` holds when asked.
class OfferwallSystemTest : public ServerTest {
protected:
    // The kits are replaced for each test, and also by tests that call TearDown and SetUp per
    // table row, so their recorded calls start from zero.
    void SetUp() override {
        ServerTest::SetUp();
        offerKit = std::make_shared<kits::OfferwallKit>();
        kits::Registry::Offerwall.Install(offerKit);
        surveyKit = std::make_shared<kits::SurveyKit>();
        kits::Registry::Surveys.Install(surveyKit);
    }

    // Builds the world, fetches the systems and registers the two routes. The configuration is set
    // before Initialize, which creates the providers from it. Passing false for `initialize` lets
    // a test change the system's fields first. `withPopup` has to be set before this call.
    void Boot(std::optional<OfferwallConfigItem> configured = std::nullopt, bool initialize = true) {
        BuildReady([&](engine::World& w) {
            w.CreateObject("BalanceService")->AddComponent<BalanceService>();
            w.CreateObject("BackendCoinsDetector")->AddComponent<BackendCoinsDetector>();
            w.CreateObject("OfferwallSystem")->AddComponent<OfferwallSystem>();
            if (withPopup) OfferwallScreens::CompletedOffersPopup(w, AppUIStates::Of(w));
        });
        balance = BalanceService::Instance();
        detector = BackendCoinsDetector::Instance();
        offerwalls = OfferwallSystem::Instance();
        config->offerwall_config.value = configured;
        // The answer is built when the request comes in, so a test can change `status` or `total`
        // after Boot and the next request sees it. It is sealed for that particular request.
        http->On(engine::HttpMethod::Post, Api("/user/check_status")).ReplyWith([this](const engine::HttpRequest& r) {
            return engine::HttpResponse::FromStatus(200, Sealed(r, status));
        });
        http->On(engine::HttpMethod::Post, Api("/user/balance")).ReplyWith([this](const engine::HttpRequest& r) {
            return engine::HttpResponse::FromStatus(200, Sealed(r, BalanceAnswer(total)));
        });
        if (initialize) offerwalls->Initialize();
    }

    // Starts from a fresh answer, so offers of an earlier call are not sent again. A null value
    // leaves the "completed_offers" field out altogether, while an empty array sends it empty; the
    // system treats the two differently when saving.
    void AnswerStatus(const json& offers) {
        status = StatusAnswer();
        if (!offers.is_null()) status["completed_offers"] = offers;
        RequestStatus();
    }

    // Sets the backend's total and waits until the balance request is answered. The callback also
    // fires without data, so a finished wait does not by itself prove that a balance came back.
    void AnswerBalance(int newTotal) {
        total = newTotal;
        bool done = false;
        server->GetUserBalanceRequest([&](std::optional<BalanceData>) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }

    // "offerwall_open" events with their provider, in order.
    std::vector<std::string> opened;
    // Declared after `opened`, so the subscription ends before the vector is destroyed. An opening
    // without a provider parameter is recorded as an empty name and not lost.
    engine::ScopedSubscription openedEvents = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
        [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
            if (name != "offerwall_open") return;
            std::string provider;
            for (const auto& parameter : parameters)
                if (parameter.parameterName() == "provider") provider = parameter.ValueText();
            opened.push_back(provider);
        });

    // Gives the ids in stored order. No list and an empty list both give an empty result.
    std::vector<int> StoredIds() const {
        std::vector<int> ids;
        if (const auto& offers = offerwalls->GetCompletedOffers())
            for (const auto& offer : *offers) ids.push_back(offer.id);
        return ids;
    }

    bool withPopup = false;
    json status = StatusAnswer();
    int total = 100;
    std::shared_ptr<kits::OfferwallKit> offerKit;
    std::shared_ptr<kits::SurveyKit> surveyKit;
    BalanceService* balance = nullptr;
    BackendCoinsDetector* detector = nullptr;
    OfferwallSystem* offerwalls = nullptr;
};

// A repeated offer must not hold back coins twice, whether the repeat is within one answer,
// between answers or against the stored list. In the third row id 5 comes twice with 30 coins, and
// 30 are reserved, not 60.
TEST_F(OfferwallSystemTest, EachOfferIsReservedOnceWhateverTheAnswersRepeat) {
    struct Row {
        const char* name;
        json offers;
        std::vector<int> storedBefore;
        int reserved;
    };
    const std::vector<Row> rows = {
        {"two new offers", json::array({Offer(1, 30), Offer(2, 20)}), {}, 50},
        {"both already stored", json::array({Offer(1, 30), Offer(2, 20)}), {1, 2}, 0},
        {"one id twice in the answer", json::array({Offer(5, 30), Offer(5, 30)}), {}, 30},
        {"no completed offers", json(), {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new world, so neither stored offers nor reservations carry over.
        TearDown();
        SetUp();
        Boot();
        AnswerBalance(100);
        // Stores the given ids as an earlier refresh would have done. They carry 1 coin each, so
        // mixing them up with the 30 and 20 of the row would show in the sums.
        if (!row.storedBefore.empty()) {
            json stored = json::array();
            for (int id : row.storedBefore) stored.push_back(Offer(id, 1));
            AnswerStatus(stored);
            offerwalls->OnStatusRefreshed();
        }
        AnswerStatus(row.offers);
        // Read after the status answer but before the balance answer, because the reservation is
        // made when the balance arrives. Only the difference is compared.
        const int before = balance->Reserved();
        AnswerBalance(100 + row.reserved);
        EXPECT_EQ(balance->Reserved() - before, row.reserved);
        // The same answers again (a full refresh's handler, a second balance
        // answer, an out-of-band status request): nothing more is reserved.
        offerwalls->OnStatusRefreshed();
        AnswerStatus(row.offers);
        AnswerBalance(100 + row.reserved);
        EXPECT_EQ(balance->Reserved() - before, row.reserved);
    }
}

// The status handler is not called before the first checks, so the balance answer alone has to
// store offer 7 and reserve its 40 coins. Otherwise a later refresh could count them again or miss
// them.
TEST_F(OfferwallSystemTest, AnOutOfBandStatusAnswerStoresItsOffersSoTheNextRefreshAddsNothing) {
    Boot();
    AnswerBalance(100);
    AnswerStatus(json::array({Offer(7, 40)}));
    AnswerBalance(140);  // no full refresh: no status handler ran
    EXPECT_EQ(balance->Reserved(), 40);
    EXPECT_EQ(StoredIds(), std::vector<int>{7});
    // The backend lists the offer once; the next answers carry none.
    AnswerStatus(json::array());
    // An empty answer adds nothing and also removes nothing: the offer stays stored until it is
    // cleared.
    offerwalls->OnStatusRefreshed();
    AnswerBalance(140);
    EXPECT_EQ(balance->Reserved(), 40);
    EXPECT_EQ(StoredIds(), std::vector<int>{7});
}

// Follows one sum: 30 + 20 for the offers plus 25 from elsewhere make 75. Releasing the taken 30
// leaves 45, clearing offer 1 changes nothing, and clearing offer 2 releases its 20 and leaves 25.
TEST_F(OfferwallSystemTest, ClearingAnOfferReleasesWhatWasNotFlownAndTakenCoinsAreNotReleasedTwice) {
    Boot();
    AnswerBalance(100);
    AnswerStatus(json::array({Offer(1, 30), Offer(2, 20)}));
    AnswerBalance(150);
    ASSERT_EQ(balance->Reserved(), 50);
    balance->ReserveCoins(25);  // another feature's coins

    EXPECT_EQ(offerwalls->TakeReservedCoins(1), 30);
    // Taking hands the coins over once. A second call gets 0, so two flights cannot release the
    // same 30.
    EXPECT_EQ(offerwalls->TakeReservedCoins(1), 0);
    balance->ReleaseCoins(30);  // what a flight does with taken coins
    // The coins of offer 1 were taken, so clearing removes only its entry. Releasing them here as
    // well would eat into the other feature's 25.
    offerwalls->ClearCompletedOffer(1);
    EXPECT_EQ(balance->Reserved(), 45);
    offerwalls->ClearCompletedOffers();  // offer 2 was never flown (a hidden section)
    EXPECT_EQ(balance->Reserved(), 25) << "the other feature's coins stay reserved";
    EXPECT_TRUE(StoredIds().empty());

    // Reported again after it was shown, an offer counts as new.
    AnswerStatus(json::array({Offer(2, 20)}));
    // Clearing also forgets the id, so the 20 coins are reserved anew: 25 + 20 = 45.
    AnswerBalance(170);
    EXPECT_EQ(balance->Reserved(), 45);
}

TEST_F(OfferwallSystemTest, TheStatusHandlerAppendsNewIdsInOrderAndSavesOnceEvenWhenNothingIsNew) {
    Boot();
    // Id 3 comes twice and is kept once, at its first position. The order is that of arrival, not
    // by number.
    AnswerStatus(json::array({Offer(3, 10), Offer(1, 10), Offer(3, 10)}));
    offerwalls->OnStatusRefreshed();
    EXPECT_EQ(StoredIds(), (std::vector<int>{3, 1}));

    // Overwriting the stored text behind the system's back makes a save visible: if "[]" is
    // replaced by two offers, the list in memory was written.
    storage::WritePref(OfferwallSystem::kStoredKey, "[]");
    offerwalls->OnStatusRefreshed();
    EXPECT_EQ(json::parse(storage::ReadPref(OfferwallSystem::kStoredKey)).size(), 2u) << "saved though nothing was new";

    storage::WritePref(OfferwallSystem::kStoredKey, "[]");
    AnswerStatus(json());
    offerwalls->OnStatusRefreshed();
    EXPECT_EQ(storage::ReadPref(OfferwallSystem::kStoredKey), "[]") << "no array, no save";

    // The stored list outlives the run.
    storage::WritePref(OfferwallSystem::kStoredKey, json::array({Offer(9, 5)}).dump());
    // Initializing again replaces the list in memory, {3, 1}, with what is stored, as a new start
    // of the app would.
    offerwalls->Initialize();
    EXPECT_EQ(StoredIds(), std::vector<int>{9});
}

// Providers are created for supported ids only, once per id. `InUse` depends on whether the
// configuration lists anything: the unsupported "other" counts as in use although no provider
// exists for it.
TEST_F(OfferwallSystemTest, InitialisationBuildsTheConfiguredProvidersWithTheEnvironmentsToken) {
    OfferwallConfigItem none;
    OfferwallConfigItem other;
    other.offerwall_providers = {Item("other")};
    OfferwallConfigItem both;
    // "tapjoy" is listed twice on purpose, and it has a token for two environments, so picking the
    // wrong one is noticed.
    both.offerwall_providers = {Item("prodege"), Item("tapjoy"), Item("tapjoy")};
    both.offerwall_environments = {{"tapjoy", "production", "tj-prod"},
                                   {"tapjoy", "staging", "tj-staging"},
                                   {"prodege", "staging", "pd-staging"}};
    struct Row {
        const char* name;
        std::optional<OfferwallConfigItem> config;
        bool inUse;
        std::vector<std::string> providers;
    };
    // The row with both providers has to stay last, because the checks after the loop read the
    // kits that it left behind.
    const std::vector<Row> rows = {
        {"absent", std::nullopt, false, {}},
        {"empty list", none, false, {}},
        {"unsupported id", other, true, {}},
        {"both providers", both, true, {"prodege", "tapjoy"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        Boot(row.config);
        // Initialization finishes even with no configuration, so nothing that waits for the system
        // gets stuck.
        EXPECT_TRUE(offerwalls->IsInitialized());
        EXPECT_EQ(offerwalls->InUse(), row.inUse);
        for (const char* id : {"prodege", "tapjoy", "other"}) {
            const bool expected = std::find(row.providers.begin(), row.providers.end(), id) != row.providers.end();
            EXPECT_EQ(offerwalls->SupportsProvider(id), expected) << id;
        }
    }
    // The last row: each kit got the staging token and the user's id.
    const std::string userId = ids->TrelvikUserIdText();
    ASSERT_EQ(surveyKit->Inits().size(), 1u);
    EXPECT_EQ(surveyKit->Inits()[0].appToken, "pd-staging");
    EXPECT_EQ(surveyKit->Inits()[0].userId, userId);
    ASSERT_EQ(offerKit->Connects().size(), 1u) << "the provider listed twice is built once";
    EXPECT_FALSE(offerKit->Connects()[0].plain);
    EXPECT_EQ(offerKit->Connects()[0].appToken, "tj-staging");
    EXPECT_EQ(offerKit->Connects()[0].options.at(kits::OfferwallKit::kUserIdOption), userId);
    EXPECT_EQ(offerKit->CustomParameter(), R"({"trelvik_version":"1.0.0"})");
    EXPECT_EQ(offerwalls->GetNotificationIconLink("tapjoy"), "https://images.test/tapjoy.png");
    EXPECT_FALSE(offerwalls->GetNotificationIconLink("other").has_value());
    // "tapjoy" has entries for production and staging only. Another environment gets an empty
    // token, not the token of one of these.
    EXPECT_EQ(both.GetAppToken("tapjoy", "development"), "");
}

// The two walls run on different kits: "prodege" launches a survey and "tapjoy" shows content. An
// unknown id must leave no event, since nothing was opened.
TEST_F(OfferwallSystemTest, ShowingAnUnknownWallDoesNothingAndAKnownOneRecordsItsOpening) {
    OfferwallConfigItem both;
    both.offerwall_providers = {Item("prodege"), Item("tapjoy")};
    Boot(both);
    offerwalls->ShowOfferwall("elsewhere");
    EXPECT_TRUE(opened.empty());

    offerwalls->ShowOfferwall("prodege");
    EXPECT_EQ(surveyKit->Launches(), 1);
    offerwalls->ShowOfferwall("tapjoy");
    EXPECT_EQ(offerKit->TotalShows(), 1) << "content preloaded on connect shows at once";
    EXPECT_EQ(opened, (std::vector<std::string>{"prodege", "tapjoy"}));
}

// Offers are grouped by title and picture together. Offer 2 is sent twice but counted once, so the
// first group has 100 + 50 = 150. All offers together hold back 100 + 50 + 30 + 5 = 185, on top of
// the other feature's 25.
TEST_F(OfferwallSystemTest, TheCompletedOffersAreGroupedByTitleAndFlyOnlyWhatTheyHeldBack) {
    OfferwallConfigItem tapjoy;
    tapjoy.offerwall_providers = {Item("tapjoy")};
    Boot(tapjoy);
    AnswerBalance(100);
    balance->ReserveCoins(25);  // another feature's coins
    json pictured = Offer(4, 5, "X");
    pictured["offer_icon_url"] = "https://images.test/x.png";
    AnswerStatus(json::array({Offer(1, 100, "X"), Offer(2, 50, "X"), Offer(3, 30, "Y"), Offer(2, 50, "X"), pictured}));
    // The new total is the old 100 plus the 185 from the offers.
    AnswerBalance(285);
    offerwalls->OnStatusRefreshed();
    ASSERT_EQ(balance->Reserved(), 25 + 185);

    const auto groups = OfferwallCompletedOffersMessageController::BuildGroups();
    ASSERT_EQ(groups.size(), 3u) << "another picture is another group";
    EXPECT_EQ(groups[0].title, "X");
    EXPECT_EQ(groups[0].coins, 150);
    EXPECT_EQ(groups[0].ids, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(groups[1].title, "Y");
    EXPECT_EQ(groups[1].coins, 30);
    EXPECT_EQ(groups[2].ids, std::vector<std::int32_t>{4});

    // No queue to fly them: the offers' coins appear, the other feature's stay.
    auto& message = world->CreateObject("Completed")->AddComponent<OfferwallCompletedOffersMessageController>();
    bool done = false;
    // The lambda captures nothing and takes references as parameters. A coroutine keeps its
    // parameters in its own frame, whereas captures would be gone with the temporary lambda after
    // the first suspension. `done` and the component outlive the routine.
    message.StartRoutine([](OfferwallCompletedOffersMessageController& m, bool& d) -> engine::Routine {
        co_await m.ShowMessage();
        d = true;
    }(message, done));
    ASSERT_TRUE(RunUntil([&] { return done; }, 5));
    // Only the offers' 185 coins are released. The balance last shown to the user must also catch
    // up with the total, so the coins are not presented as new again.
    EXPECT_EQ(balance->Reserved(), 25);
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), balance->Total());
}

// Walks through two popups. The first holds 150 of the 180 reserved coins, so 180 are still
// reserved while it is open and 30 while the second one is.
TEST_F(OfferwallSystemTest, EachGroupHasItsPopupAndItsCoinsComeInOnlyOnceTheUserClosesIt) {
    withPopup = true;
    OfferwallConfigItem tapjoy;
    tapjoy.offerwall_providers = {Item("tapjoy")};
    Boot(tapjoy);
    ui->ChangeState(&homeState, false);
    AnswerBalance(100);
    json a = Offer(1, 100, "X");
    json b = Offer(2, 50, "X");
    // Both offers need the same picture, otherwise "X" would split into two groups and a third
    // popup would appear.
    a["offer_icon_url"] = b["offer_icon_url"] = "https://images.test/x.png";
    a["task_name"] = "Reach level 5";
    // The second offer has a different task, which shows that the popup takes the task name from
    // the first offer of the group.
    b["task_name"] = "Reach level 10";
    AnswerStatus(json::array({a, b, Offer(3, 30, "Y")}));
    AnswerBalance(280);
    offerwalls->OnStatusRefreshed();
    ASSERT_EQ(balance->Reserved(), 180);

    auto& states = AppUIStates::Of(*world);
    auto& message = world->CreateObject("Completed")->AddComponent<OfferwallCompletedOffersMessageController>();
    // With the popup's state set, each group waits for the user to close it.
    message._completedOffersPopup = &states.offerwallCompletedOffers;
    bool done = false;
    message.StartRoutine([](OfferwallCompletedOffersMessageController& m, bool& d) -> engine::Routine {
        co_await m.ShowMessage();
        d = true;
    }(message, done));
    auto* popup = world->FindFirst<UI_OfferwallCompletedOffersPopup>(true);
    ASSERT_NE(popup, nullptr);
    const auto coinsText = [popup] { return popup->_rewardsCoins.Get()->text; };
    const auto iconShown = [popup] { return popup->_iconHolder.Get()->ActiveSelf(); };

    struct Shown {
        int id;
        std::string taskName;
        int coins;
        const char* text;
        bool icon;
        int reservedWhileOpen;
        std::vector<int> storedAfter;
    };
    const std::vector<Shown> popups = {
        {1, "Reach level 5", 150, "150 <sprite name=\"coin_shadow\">", true, 180, {3}},
        {3, "Reach level 5", 30, "30 <sprite name=\"coin_shadow\">", false, 30, {}},
    };
    for (const auto& shown : popups) {
        SCOPED_TRACE(shown.id);
        // Each popup has to open by itself after the previous one closes; the test does nothing to
        // request it.
        ASSERT_TRUE(RunUntil([&] { return ui->ActiveState() == &states.offerwallCompletedOffers; }, 5));
        world->RunFor(1.0);
        const CompletedOfferData& data = states.offerwallCompletedOffers.Data;
        EXPECT_EQ(data.id, shown.id) << "the group's first offer stands for it";
        EXPECT_EQ(data.task_name, shown.taskName);
        // The coins are the sum of the group, 150, and not the 100 of the offer that stands for
        // it.
        EXPECT_EQ(data.coins, shown.coins);
        EXPECT_EQ(coinsText(), shown.text);
        EXPECT_EQ(iconShown(), shown.icon);
        EXPECT_EQ(balance->Reserved(), shown.reservedWhileOpen) << "nothing comes in while the popup is open";
        ui->OnBack();
        // The last popup may be followed directly by the end of the routine, so `done` ends the
        // wait too.
        ASSERT_TRUE(RunUntil([&] { return ui->ActiveState() != &states.offerwallCompletedOffers || done; }, 5));
        world->RunFor(0.5);
        // Closing a popup clears only its own group: offer 3 is still stored after the first and
        // gone after the second.
        EXPECT_EQ(StoredIds(), shown.storedAfter);
    }
    ASSERT_TRUE(RunUntil([&] { return done; }, 5));
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), balance->Total());
}

// Digits are grouped in threes from the right, so 12500 becomes "12 500". Numbers below a thousand
// have no separator, and zero is still written out.
TEST(OfferwallCompletedOffersPopup, TheCoinsAreGroupedByThousandsWithASpaceBeforeTheCoinTag) {
    const std::vector<std::pair<std::int64_t, std::string>> rows = {
        {0, "0"}, {150, "150"}, {12500, "12 500"}, {1234567, "1 234 567"}};
    for (const auto& [coins, amount] : rows)
        EXPECT_EQ(UI_OfferwallCompletedOffersPopup::RewardsText(coins), amount + " <sprite name=\"coin_shadow\">");
}

// The section needs both a listed "tapjoy" and an enabled placement; either one missing hides it.
// A wall of the survey provider does not count.
TEST_F(OfferwallSystemTest, TheHomeSectionShowsForAConfiguredEnabledWallAndSortsByItsRank) {
    Boot();
    // The remote configuration is initialized first, and each row then writes its own values over
    // the result.
    config->Initialize();
    ASSERT_TRUE(RunUntil([&] { return config->IsInitialized(); }, 10));
    engine::Node* node = world->CreateObject("Section");
    engine::Node* container = node->CreateChild("Container");
    auto& section = node->AddComponent<TapjoyOfferwallSection>();
    section._container = container->SelfRef();
    struct Row {
        const char* name;
        std::vector<std::string> providers;
        bool placementEnabled;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"tapjoy, placement on", {"prodege", "tapjoy"}, true, true},
        {"tapjoy, placement off", {"tapjoy"}, false, false},
        {"surveys only", {"prodege"}, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OfferwallConfigItem item;
        for (const auto& id : row.providers) item.offerwall_providers.push_back(Item(id));
        config->offerwall_config.value = item;
        HomeScreenSortingList sorting;
        sorting.offerwall_placement = ScreenSortingValue{0.0f, 10.0f, row.placementEnabled};
        config->home_screen_sorting.value = sorting;
        // The section does not have to be rebuilt: the same one is updated for each row and must
        // be able to hide again after it was shown.
        section.UpdateView();
        EXPECT_EQ(section.IsActivated(), row.shown);
    }
    EXPECT_EQ(section.GetSortingScore(), std::numeric_limits<float>::max()) << "no ranks yet";
    status = StatusAnswer();
    // Two ranks share the id "tapjoy" and differ in app_type. The section has to take rank 3 with
    // app_type 1 and pass over rank 1, which comes first in the list.
    status["game_ranks"] = json::array({{{"bundle_id", "tapjoy"}, {"rank", 1}, {"state", 0}, {"app_type", 0}},
                                        {{"bundle_id", "tapjoy"}, {"rank", 3}, {"state", 0}, {"app_type", 1}}});
    RequestStatus();
    EXPECT_EQ(section.GetSortingScore(), 3.0f) << "the offer wall's rank, not a game's";
}

// The link is consumed if it has a provider_id key and offer walls are configured. An empty value
// is enough, as the third row shows, but a link without the key is left alone.
TEST_F(OfferwallSystemTest, TheOfferwallLinkIsConsumedOnceTheStatusIsKnownAndBringsUpHome) {
    OfferwallConfigItem tapjoy;
    tapjoy.offerwall_providers = {Item("tapjoy")};
    struct Row {
        const char* link;
        bool inUse;
        bool onHome;
        bool consumed;
    };
    const std::vector<Row> rows = {
        {"trelvik://offerwall?provider_id=tapjoy", true, true, true},
        {"trelvik://offerwall?provider_id=tapjoy", true, false, true},
        {"trelvik://offerwall?provider_id=", true, false, true},
        {"trelvik://offerwall", true, false, false},
        {"trelvik://offerwall?provider_id=tapjoy", false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.link) + (row.inUse ? "" : " (no offer walls)"));
        TearDown();
        SetUp();
        Boot(row.inUse ? std::optional(tapjoy) : std::nullopt);
        // The redirect depends on a known status, so an answer without offers is delivered before
        // the link is set.
        AnswerStatus(json::array());
        ui->ChangeState(row.onHome ? &homeState : &otherState, false);
        world->RunFor(1.0);
        engine::PlatformBridge::Instance().SetLaunchLink(row.link);
        auto& redirect = world->CreateObject("Redirect")->AddComponent<OfferwallNotificationRedirectMessageController>();
        EXPECT_EQ(redirect.Redirect(), row.consumed);
        // A consumed link can no longer be fetched, so it cannot redirect a second time. One that
        // was not consumed stays available to others.
        EXPECT_EQ(!AndroidDeeplinkUtility::FetchDeepLinkManually().has_value(), row.consumed);
        world->RunFor(1.0);
        // Home is expected if the link was consumed or the app was there already. Otherwise the
        // user stays on the other screen.
        EXPECT_EQ(ui->ActiveState(), row.consumed || row.onHome ? &homeState : &otherState);
    }
}

// The offer-wall kit's wall on the virtual clock; `otherState` stands for
// the loading popup.
class TapjoyOpeningTest : public OfferwallSystemTest {
protected:
    // Starts the system with the kit's connection held back. The hold comes before Boot because
    // initialization already connects, and Boot skips Initialize so that the loading popup's state
    // can be set first.
    void BootHeld() {
        offerKit->HoldConnect(true);
        OfferwallConfigItem tapjoy;
        tapjoy.offerwall_providers = {Item("tapjoy")};
        tapjoy.offerwall_environments = {{"tapjoy", "staging", "tj-staging"}};
        Boot(tapjoy, false);
        offerwalls->_offerwallLoading = &otherState;
        offerwalls->Initialize();
        ui->ChangeState(&homeState, false);
        world->RunFor(1.0);
        // The cast relies on "tapjoy" being served by this provider type. A missing provider stays
        // null and is caught by the next line.
        provider = static_cast<TapjoyOfferwallProvider*>(offerwalls->Provider("tapjoy"));
        ASSERT_NE(provider, nullptr);
    }

    TapjoyOfferwallProvider* provider = nullptr;
};

// Initialization makes the first connection and the first request to show makes the second. The
// repeated request adds none, so two are expected.
TEST_F(TapjoyOpeningTest, AWallNotYetConnectedReconnectsOnceWithTheUsersIdAndClosesTheLoadingPopupWhenShown) {
    BootHeld();
    offerwalls->ShowOfferwall("tapjoy");
    offerwalls->ShowOfferwall("tapjoy");
    ASSERT_EQ(offerKit->Connects().size(), 2u) << "the second request is ignored while opening";
    EXPECT_FALSE(offerKit->Connects()[1].plain);
    EXPECT_EQ(offerKit->Connects()[1].appToken, "tj-staging");
    EXPECT_EQ(offerKit->Connects()[1].options.at(kits::OfferwallKit::kUserIdOption), ids->TrelvikUserIdText());

    // The popup is delayed so that a quick connection does not make it flash. It is checked on
    // both sides of 0.3 s: absent at 0.2 s and present at 0.5 s.
    world->RunFor(0.2);
    EXPECT_EQ(ui->ActiveState(), &homeState) << "no loading popup within 0.3 s";
    world->RunFor(0.3);
    EXPECT_EQ(ui->ActiveState(), &otherState);

    // Letting the connection through finishes the opening: the content is shown once and the popup
    // makes way for the earlier screen.
    offerKit->Release();
    world->RunFor(0.5);
    EXPECT_EQ(offerKit->TotalShows(), 1);
    EXPECT_FALSE(provider->IsOpening());
    EXPECT_EQ(ui->ActiveState(), &homeState) << "the loading popup closed";

    // Leaving the wall refreshes the user's data once.
    RouteBalance(BalanceAnswer());
    RoutePayouts();
    // Counted before the wall is dismissed, so only requests caused by leaving it are compared.
    const auto before = RequestsTo(Api("/user/check_status")).size();
    ASSERT_TRUE(offerKit->Dismiss());
    ASSERT_TRUE(RunUntil([&] { return RequestsTo(Api("/user/check_status")).size() > before; }, 5));
    Settle();
    // The extra two seconds give a second refresh time to appear, which the exact count would then
    // catch.
    world->RunFor(2.0);
    EXPECT_EQ(RequestsTo(Api("/user/check_status")).size(), before + 1);
}

// The cap lies between the two checks: the opening still runs at 19 s and has been given up at
// 20.5 s. Both ways of ending it must leave the provider ready for a new request.
TEST_F(TapjoyOpeningTest, TheOpeningGivesUpAfterItsCapOrWhenTheUserClosesTheLoadingPopup) {
    BootHeld();
    offerwalls->ShowOfferwall("tapjoy");
    world->RunFor(19.0);
    EXPECT_TRUE(provider->IsOpening());
    EXPECT_EQ(ui->ActiveState(), &otherState);
    world->RunFor(1.5);
    EXPECT_FALSE(provider->IsOpening());
    EXPECT_EQ(ui->ActiveState(), &homeState);

    // A new request is taken again; the user backs out of the popup.
    offerwalls->ShowOfferwall("tapjoy");
    // Longer than the 0.3 s delay, so the popup is there for the user to close.
    world->RunFor(0.5);
    ASSERT_EQ(ui->ActiveState(), &otherState);
    ui->OnBack();
    world->RunFor(1.0);
    EXPECT_FALSE(provider->IsOpening());
    EXPECT_FALSE(provider->LoadingScreenShown());
    // The user moves on; content arriving late neither opens the wall nor
    // closes that screen.
    ui->ChangeState(&loadingState, false);
    world->RunFor(1.0);
    offerKit->Release();
    world->RunFor(1.0);
    EXPECT_EQ(offerKit->TotalShows(), 0);
    EXPECT_EQ(ui->ActiveState(), &loadingState);
}

// The kit and the server client outlive the system, so a handler left behind would be called on a
// destroyed object.
TEST_F(TapjoyOpeningTest, DestroyingTheSystemRemovesTheKitHandlers) {
    BootHeld();
    // Shows that a handler was registered at all, without which the zero further down would prove
    // nothing.
    EXPECT_EQ(offerKit->OnContentShown.ListenerCount(), 1u);
    const auto refreshListeners = server->OnDataChanged.ListenerCount();
    world->Destroy(&offerwalls->Object());
    world->RunFrame();
    EXPECT_EQ(offerKit->OnConnectSuccess.ListenerCount(), 0u);
    EXPECT_EQ(offerKit->OnContentShown.ListenerCount(), 0u);
    EXPECT_EQ(offerKit->OnContentDismissed.ListenerCount(), 0u);
    // Others listen to the server as well, so the count has to drop by exactly one and not to
    // zero.
    EXPECT_EQ(server->OnDataChanged.ListenerCount(), refreshListeners - 1);
}

}  // namespace
}  // namespace trelvik
