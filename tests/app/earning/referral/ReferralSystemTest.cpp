// The referral system over the backend client and a scripted transport: the
// invited install's report (kept and sent again until the backend takes or
// refuses it), the banner and its session counter across launches, the
// refresh on listed screens and the invite link.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/earning/referral/ReferralSystem.h"
#include "tests/app/backend/ServerTestSupport.h"
#include "tests/app/earning/referral/ReferralTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

// ---- the invited install

TEST_F(ReferralSystemTest, AFirstLaunchWithAnInviterReportsItOnceRefreshesAndShowsTheWelcomeGift) {
    // The route must stand before Launch, because the report is sent inside it, while the world
    // settles after the conversion data. Launch itself only routes the status, balance and payout
    // answers.
    RouteInvited(200);
    Launch(Programme(), 1, Invited());
    // Launch clears the recorded requests just before Initialize, so this list holds what went out
    // after the start-up's own data request. The same holds for the status request counted below:
    // it is the one that follows the accepted report.
    const auto sent = Invitations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Payload(sent[0])["trelvik_user_id"], kOwnId);
    EXPECT_EQ(Payload(sent[0])["inviter_user_id"], kInviter);
    EXPECT_TRUE(referral->IsReferredSuccessfully());
    EXPECT_EQ(StatusRequests(), 1u) << "a fresh status answer follows";
    EXPECT_EQ(referral->GetActiveBanner(), ReferralBannerType::WelcomeGift);
    EXPECT_EQ(referral->PendingInviterId(), "");

    // Later launches, whose conversion data is no first launch, send nothing.
    Launch(Programme(), 1, Invited(kInviter, "false"));
    EXPECT_TRUE(Invitations().empty());
    // Success is a matter of the launch in which the backend took the report. The new
    // ReferralSystem starts without it, even though the first launch succeeded.
    EXPECT_FALSE(referral->IsReferredSuccessfully());
}

TEST_F(ReferralSystemTest, OnlyAFirstLaunchNamingAnInviterIsReported) {
    RouteInvited(200);
    struct Case {
        const char* what;
        json conversion;
        bool sent;
    };
    json noFlag = Invited();
    noFlag.erase("is_first_launch");
    json noInviter = Invited();
    noInviter.erase("deep_link_sub5");
    // The flag is read without regard to case or surrounding spaces, and may be a JSON boolean: "
    // True " and true count, while "yes", an empty flag and a missing one do not. An empty inviter
    // is treated like a missing one.
    const std::vector<Case> cases = {
        {"true", Invited(), true},
        {"True, padded", Invited(kInviter, " True "), true},
        {"a boolean", json{{"is_first_launch", true}, {"deep_link_sub5", kInviter}}, true},
        {"false", Invited(kInviter, "false"), false},
        {"empty flag", Invited(kInviter, ""), false},
        {"yes", Invited(kInviter, "yes"), false},
        {"no flag", noFlag, false},
        {"empty inviter", Invited(""), false},
        {"no inviter", noInviter, false},
    };
    for (const auto& c : cases) {
        // Launch carries the preferences over to the next launch, so each case takes the fixture
        // down and sets it up again to begin without the previous case's record. GoogleTest's own
        // SetUp and TearDown pair with the first and last of these calls.
        TearDown();
        SetUp();
        RouteInvited(200);
        Launch(Programme(), 1, c.conversion);
        EXPECT_EQ(Invitations().size(), c.sent ? 1u : 0u) << c.what;
        EXPECT_EQ(referral->IsReferredSuccessfully(), c.sent) << c.what;
    }
}

TEST_F(ReferralSystemTest, AFailedReportIsKeptEncryptedAndSentAgainAtEachStartUpUntilTaken) {
    // A 500 is a failure that may pass, so the invitation is kept. ARefusalDropsTheInvitation
    // covers 400 and 404, which end it.
    RouteInvited(500);
    Launch(Programme(), 1, Invited());
    EXPECT_EQ(Invitations().size(), 1u);
    EXPECT_FALSE(referral->IsReferredSuccessfully());
    // Only the gift is excluded, not every banner: with one payout and no stored session count the
    // invite banner may well be showing.
    EXPECT_NE(referral->GetActiveBanner(), ReferralBannerType::WelcomeGift) << "no gift without the backend's word";
    EXPECT_EQ(referral->PendingInviterId(), kInviter);
    // The preferences have to be written out before the file can be read. Launch would save them
    // too, but only when the next launch begins.
    world->Prefs().Save();
    const json store = json::parse(ReadFile(folder.Path() / "preferences.json"));
    for (const auto& [key, entry] : store["entries"].items()) {
        EXPECT_EQ(key.find(ReferralSystem::kPendingInvitationId), std::string::npos) << "under an encrypted key";
        // The attribution record keeps the link's parameters in the clear, as it always has.
        if (key != "storedAttributionData") {
            EXPECT_EQ(entry.dump().find(kInviter), std::string::npos) << key;
        }
    }

    // No connection on the next launch: still kept.
    http->ClearRoutes();
    // Clearing the routes removed the 500 answer. Launch sets up its other answers again by
    // itself, so this route is the only one needed here.
    http->On(engine::HttpMethod::Post, Api("/user/invited")).Fail(engine::HttpError::CannotConnect);
    // The conversion data says this is no first launch, so the one invitation sent can only come
    // from the kept record and not from the link.
    Launch(Programme(), 1, Invited(kInviter, "false"));
    EXPECT_EQ(Invitations().size(), 1u);
    EXPECT_EQ(referral->PendingInviterId(), kInviter);

    // The attribution service failing its callback does not hold the invitation back.
    http->ClearRoutes();
    RouteInvited(200);
    // Without conversion data from Launch, the failure callback below is the first thing the
    // referral system hears from attribution in this launch.
    Launch(Programme(), 1, std::nullopt);
    attribution->onConversionDataFail("network");
    Settle();
    ASSERT_EQ(Invitations().size(), 1u);
    EXPECT_EQ(Payload(Invitations()[0])["inviter_user_id"], kInviter);
    EXPECT_TRUE(referral->IsReferredSuccessfully());
    // The gift follows the backend's acceptance and not the first launch: here it appears two
    // launches after the link was opened.
    EXPECT_EQ(referral->GetActiveBanner(), ReferralBannerType::WelcomeGift);
    EXPECT_EQ(referral->PendingInviterId(), "");

    Launch(Programme(), 1, Invited(kInviter, "false"));
    EXPECT_TRUE(Invitations().empty()) << "taken: never sent again";
}

TEST_F(ReferralSystemTest, ARefusalDropsTheInvitation) {
    // The route still answers on the second launch, so an invitation that had been kept would show
    // up as a request there.
    for (int status : {400, 404}) {
        TearDown();
        SetUp();
        RouteInvited(status);
        Launch(Programme(), 1, Invited());
        EXPECT_EQ(Invitations().size(), 1u) << status;
        EXPECT_EQ(referral->PendingInviterId(), "") << status;
        EXPECT_FALSE(referral->IsReferredSuccessfully()) << status;
        Launch(Programme(), 1, Invited(kInviter, "false"));
        EXPECT_TRUE(Invitations().empty()) << status;
    }
}

TEST_F(ReferralSystemTest, ASelfInviteIsRefusedBeforeAnythingIsSent) {
    // The route would accept a report, so the missing request and the missing success both come
    // from the check of the inviter against the user's own id, which the status answer gives as
    // kOwnId.
    RouteInvited(200);
    Launch(Programme(), 1, Invited(kOwnId));
    EXPECT_TRUE(Invitations().empty());
    EXPECT_EQ(referral->PendingInviterId(), "") << "dropped, never retried";
    EXPECT_FALSE(referral->IsReferredSuccessfully());
}

TEST_F(ReferralSystemTest, WithoutTheUsersOwnIdNothingIsSentAndTheInvitationWaitsForALaterStartUp) {
    RouteInvited(200);
    Launch(Programme(), 1, std::nullopt);
    // The start-up's status answer has already supplied the id, so it is cleared after Launch and
    // before the conversion data arrives. In the other order the next answer would fill it in
    // again.
    ids->TrelvikUserId->Value.reset();
    attribution->onConversionDataSuccess(Invited().dump());
    Settle();
    EXPECT_TRUE(Invitations().empty());
    EXPECT_EQ(referral->PendingInviterId(), kInviter);

    // This launch's status answer brings the id back, and the kept invitation goes out although
    // the link data is no longer a first launch's.
    Launch(Programme(), 1, Invited(kInviter, "false"));
    EXPECT_EQ(Invitations().size(), 1u);
}

TEST_F(ReferralSystemTest, TheLinksEnvironmentIsOfferedOnlyWhenCompleteAndTakenOnlyOnTheAllowList) {
    struct Case {
        const char* what;
        json conversion;
        bool switched;
    };
    // Each refused case fails on one point only: this one has all three keys but origins that are
    // not listed, while the next has listed origins but no deep_link_sub3.
    const json offList = {{"deep_link_sub1", "https://collector.evil.test/collect"},
                          {"deep_link_sub2", "https://api.evil.test/v1"},
                          {"deep_link_sub3", "staging"}};
    json missing = {{"deep_link_sub1", "https://collector.allowed.test/collect"},
                    {"deep_link_sub2", "https://api.allowed.test/v1"}};
    json allowed = missing;
    allowed["deep_link_sub3"] = "qa";
    for (const auto& c : {Case{"off the allow-list", offList, false}, Case{"without a key", missing, false},
                          Case{"allowed", allowed, true}}) {
        TearDown();
        SetUp();
        Launch(Programme(), 1, std::nullopt);
        EnvironmentUtils::SetAllowedDeepLinkOrigins({"https://collector.allowed.test", "https://api.allowed.test"});
        attribution->onConversionDataSuccess(c.conversion.dump());
        Settle();
        EXPECT_EQ(EnvironmentUtils::IsDeepLinked(), c.switched) << c.what;
        EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), c.switched ? "https://api.allowed.test/v1" : kApi) << c.what;
    }

    // An invitation in link data off the allow-list still goes to the
    // app's own backend.
    TearDown();
    SetUp();
    RouteInvited(200);
    json invited = offList;
    // The merge adds deep_link_sub5 and the first-launch flag beside the three environment keys.
    // No key is shared, so both parts of the link reach the app whole.
    invited.update(Invited());
    Launch(Programme(), 1, invited);
    // Invitations counts only requests to the app's own API address, so a report sent to the
    // link's endpoint would leave this at 0.
    EXPECT_EQ(Invitations().size(), 1u);
    EXPECT_EQ(EnvironmentUtils::ApiEndpoint(), kApi);
}

// ---- the banner

TEST_F(ReferralSystemTest, TheBannerFollowsTheProgrammeTheUserAndTheFriends) {
    struct Case {
        const char* what;
        std::optional<json> programme;
        std::optional<json> snapshot;  // the stored data of the previous refresh
        int payouts;
        // With 0 the invite banner is due in the next launch; with 3 it still has sessions to
        // wait.
        int storedSessions;
        bool referred;
        ReferralBannerType banner;
    };
    // The rows also fix the order of choice. A welcome gift wins even with the programme off.
    // Earnings count in whole cents: 0.506 after 0.50 is news, 0.504 is not. Without news the
    // choice falls to the invite banner, so 0.504 gives None with 3 stored sessions and
    // InviteFriends with 0.
    const std::vector<Case> cases = {
        {"off", json{{"enabled", false}}, std::nullopt, 1, 0, false, ReferralBannerType::None},
        {"absent", std::nullopt, std::nullopt, 1, 0, false, ReferralBannerType::None},
        {"off, referred", json{{"enabled", false}}, std::nullopt, 1, 0, true, ReferralBannerType::WelcomeGift},
        {"on, may invite", Programme(), std::nullopt, 1, 0, false, ReferralBannerType::InviteFriends},
        {"on, not yet a payout", Programme(), std::nullopt, 0, 0, false, ReferralBannerType::None},
        {"on, not this session", Programme(), std::nullopt, 1, 3, false, ReferralBannerType::None},
        {"at max friends", Programme({0.0, 0.0}, 2), Programme({0.0, 0.0}, 2), 1, 0, false,
         ReferralBannerType::None},
        {"a friend joined", Programme({0.0}), Programme(), 1, 0, false, ReferralBannerType::ReferralJoined},
        {"earned a cent", Programme({0.51}), Programme({0.50}), 1, 0, false, ReferralBannerType::Earnings},
        {"earned shown as a cent more", Programme({0.506}), Programme({0.50}), 1, 0, false,
         ReferralBannerType::Earnings},
        {"earned less than a cent", Programme({0.504}), Programme({0.50}), 1, 3, false, ReferralBannerType::None},
        {"earned less, may invite", Programme({0.504}), Programme({0.50}), 1, 0, false,
         ReferralBannerType::InviteFriends},
        {"referred wins", Programme({1.0}), Programme(), 1, 0, true, ReferralBannerType::WelcomeGift},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        RouteInvited(200);
        // The stored values of an earlier session, as its launch left them.
        Launch(std::nullopt, 0, std::nullopt);
        // The launch above had no programme, so it left the counter and the snapshot alone. Values
        // written now are saved when the next Launch takes this world down, and that launch reads
        // them as its past.
        storage->storedSessionsToShowInviteBanner.SetValue(c.storedSessions);
        if (c.snapshot) storage->storedReferralData.SetValue(c.snapshot->get<ReferralData>());
        Launch(c.programme, c.payouts, c.referred ? std::optional<json>(Invited()) : std::nullopt);
        EXPECT_EQ(referral->GetActiveBanner(), c.banner)
            << c.what << ": " << ToString(referral->GetActiveBanner());
        ASSERT_FALSE(banners.empty()) << c.what;
        EXPECT_EQ(banners.back(), c.banner) << c.what << ": OnBannerChanged tells it";
    }
}

TEST_F(ReferralSystemTest, TheInviteBannerComesBackAfterInviteFrequencySessions) {
    std::vector<int> stored;
    std::vector<ReferralBannerType> shown;
    // With an invite frequency of 5, the first run finds 0, shows the banner and stores 5. Runs 2
    // to 5 count down 4, 3, 2, 1 without it. Run 6 uses up the last session, shows the banner and
    // stores 5 again.
    for (int run = 1; run <= 7; ++run) {
        Launch(Programme(), 1, std::nullopt);
        stored.push_back(StoredSessions());
        shown.push_back(referral->GetActiveBanner());
    }
    using B = ReferralBannerType;
    EXPECT_THAT(stored, ::testing::ElementsAre(5, 4, 3, 2, 1, 5, 4));
    EXPECT_THAT(shown, ::testing::ElementsAre(B::InviteFriends, B::None, B::None, B::None, B::None,
                                              B::InviteFriends, B::None));
}

TEST_F(ReferralSystemTest, AHiddenBannerStaysHiddenAndStopsTheCounterBeingWritten) {
    Launch(Programme(), 1, std::nullopt);
    ASSERT_EQ(referral->GetActiveBanner(), ReferralBannerType::InviteFriends);
    referral->HideActiveBanner();
    EXPECT_EQ(referral->GetActiveBanner(), ReferralBannerType::None);
    EXPECT_EQ(banners.back(), ReferralBannerType::None);
    // The counter stands at 5 after this launch, so -1 serves as a mark: if the refresh raised
    // below wrote the counter, the mark would be gone.
    storage->storedSessionsToShowInviteBanner.SetValue(-1);
    server->OnDataChanged.Raise();
    EXPECT_EQ(StoredSessions(), -1) << "not rewritten after hiding";
}

TEST_F(ReferralSystemTest, AfterARefreshWithNoBannerTheInviteBannerWaitsForALaterSession) {
    // Not a payout yet: no banner, so the invite banner is off for the session...
    Launch(Programme(), 0, std::nullopt);
    ASSERT_EQ(referral->GetActiveBanner(), ReferralBannerType::None);
    server->OnDataChanged.Raise();
    // ... even once the first payout is in.
    json balance = BalanceAnswer();
    balance["payout_count"] = 1;
    // One payout meets the programme's cashouts_to_unlock_invites of 1, so from here on the payout
    // rule no longer holds the banner back.
    server->ApplyBalanceAnswer(balance.get<BalanceData>());
    referral->UpdateActiveBanner();
    // This shows that the user may invite by now, so the None below comes from the banner having
    // been ruled out for the session.
    EXPECT_TRUE(referral->CanInviteFriends());
    EXPECT_EQ(referral->GetActiveBanner(), ReferralBannerType::None);
}

TEST_F(ReferralSystemTest, EachRefreshComparesWithThePreviousOne) {
    Launch(Programme({0.20}), 1, std::nullopt);
    // The launch's routes go first, so that the next request gets the status with the second
    // friend.
    http->ClearRoutes();
    json status = StatusAnswer(kOwnId);
    // The new friend has earned nothing and the first still stands at 0.20, so the join is the
    // only news and the banner cannot be the earnings one.
    status["referral_program"] = Programme({0.20, 0.0});
    RouteStatus(status);
    RouteBalance(BalanceAnswer());
    RoutePayouts();
    server->RequestUserData();
    Settle();
    EXPECT_EQ(referral->GetCurrentFriendsCount(), 2);
    EXPECT_EQ(referral->GetActiveBanner(), ReferralBannerType::ReferralJoined);
    EXPECT_EQ(storage->storedReferralData.Value(), status["referral_program"].get<ReferralData>());

    // The same answer again: nothing new since the previous refresh.
    server->RequestUserData();
    Settle();
    // The latest earnings are the difference from the previous refresh, 0.20 - 0.20, while the
    // total below still sums the commissions of all friends.
    EXPECT_FLOAT_EQ(referral->GetLatestReferalEarnings(), 0.0f);
    EXPECT_FALSE(referral->ReferralJoinedAfterLastSession());
    EXPECT_FLOAT_EQ(referral->GetTotalEarnings(), 0.20f);
}

// ---- refresh on listed screens

TEST_F(ReferralSystemTest, OpeningAListedScreenRefreshesAtMostOnceAMinute) {
    Launch(Programme(), 1, std::nullopt);
    ASSERT_TRUE(referral->IsInitialized());
    world->RunFor(30);
    http->ClearRequests();
    // otherState is the only screen Launch puts on the list, and homeState is not on it. Here the
    // start-up's refresh is just 30 seconds old.
    ui->ChangeState(&otherState, false);
    Settle();
    EXPECT_EQ(StatusRequests(), 0u) << "within the minute";

    // With the 30 seconds before, 61 have passed. The home screen comes first to show that elapsed
    // time alone starts no refresh.
    world->RunFor(31);
    ui->ChangeState(&homeState, false);
    Settle();
    EXPECT_EQ(StatusRequests(), 0u) << "not a listed screen";

    ui->ChangeState(&otherState, false);
    Settle();
    EXPECT_EQ(StatusRequests(), 1u) << "a minute on";
    // Leaving for the home screen makes the next step a real change into the listed screen, which
    // would refresh if the last one had not just happened.
    ui->ChangeState(&homeState, false);
    ui->ChangeState(&otherState, false);
    Settle();
    EXPECT_EQ(StatusRequests(), 1u) << "the minute starts again";
}

// ---- figures

TEST_F(ReferralSystemTest, WithoutARecordEveryFigureIsItsDefault) {
    Launch(std::nullopt, 3, std::nullopt);
    EXPECT_FALSE(referral->IsFeatureActive());
    EXPECT_FALSE(referral->IsInitialized()) << "stays uninitialised for the session";
    EXPECT_EQ(referral->GetInviteFrequency(), 5);
    EXPECT_EQ(referral->GetMaximumFriendsCount(), 5);
    EXPECT_EQ(referral->GetWelcomeGiftAmount(), 200000);
    EXPECT_FLOAT_EQ(referral->GetEarningsPercentage(), 0.1f);
    EXPECT_EQ(referral->GetCashoutsNeededForReward(), 3);
    EXPECT_TRUE(referral->GetCurrentReferralData().empty());
    // The three payouts are more than the single one Programme asks for, but without a record
    // there is no programme to invite to.
    EXPECT_FALSE(referral->CanInviteFriends());
    EXPECT_EQ(StoredSessions(), 0) << "the counter only counts sessions of the programme";
}

TEST(ReferralSystemParsing, InviteesBecomeItemsInTheAnswersOrderWithTheirJoinTimeInUtc) {
    ReferralData data = Programme({1.25, 0.5}).get<ReferralData>();
    // Only the second invitee's time is spoilt. It still yields an item in its place, so a bad
    // date neither drops a friend nor shifts the order.
    data.status->invitees[1].joined_at = "not a date";
    const auto items = ReferralSystem::ParseResponseData(data);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Index, 0);
    EXPECT_EQ(items[1].Index, 1);
    EXPECT_EQ(items[1].Order, 1);
    EXPECT_FLOAT_EQ(items[0].Earnings, 1.25f);
    // Programme gives each invitee its index as payout count, hence 1 for the second.
    EXPECT_EQ(items[1].Cashouts, 1);
    // Midnight UTC on 2026-02-01 is 1769904000, and ten hours add 36000. The source text has seven
    // fractional digits and a Z, which the parser has to accept.
    EXPECT_EQ(items[0].DateJoinedTimestamp, 1769940000) << "2026-02-01T10:00:00Z";
    EXPECT_EQ(items[1].DateJoinedTimestamp, 0) << "an unreadable time";
    EXPECT_TRUE(ReferralSystem::ParseResponseData(std::nullopt).empty());
    EXPECT_TRUE(ReferralSystem::ParseResponseData(ReferralData{}).empty());
}

// ---- the invite link

class ReferralLinkTest : public ReferralSystemTest {
protected:
    // GetReferralLink's events and the text it called back with.
    struct Asked {
        std::vector<bool> events;
        std::optional<std::string> link;
        engine::ScopedSubscription listening;
    };
    // Starts GetReferralLink and runs the world; the record lives on with
    // the routine, which may still be waiting.
    std::shared_ptr<Asked> Ask(double runSeconds = 1) {
        auto asked = std::make_shared<Asked>();
        // The handler holds a plain pointer on purpose. The record owns the subscription, so a
        // shared pointer in the handler would make the two keep each other alive. The link
        // callback below does share the record, since the routine can outlast the caller's
        // interest.
        asked->listening = referral->OnReferralLinkRequested.SubscribeScoped(
            [raw = asked.get()](bool requested) { raw->events.push_back(requested); });
        referral->StartRoutine(referral->GetReferralLink([asked](std::string link) { asked->link = link; }));
        world->RunFor(runSeconds);
        return asked;
    }
    // Set when the fixture is built, before any Launch. Tests that use the kit fetch it again
    // after launching, before they configure it or count its requests.
    std::shared_ptr<kits::AttributionKit> kit = kits::Registry::Attribution();
};

TEST_F(ReferralLinkTest, AUserWhoMayInviteGetsTheKitsLinkAndASecondCallAsksTheKitNoMore) {
    Launch(Programme(), 1, std::nullopt);
    kit = kits::Registry::Attribution();
    const auto first = Ask();
    // True marks the start of the wait and false its end, so a listener can show and remove a
    // waiting state.
    EXPECT_THAT(first->events, ::testing::ElementsAre(true, false));
    ASSERT_TRUE(first->link.has_value());
    const std::string link = *first->link;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The "invite" part is the _oneLinkId set in Launch.
    EXPECT_EQ(link.rfind("https://trelvik.onelink.me/invite?", 0), 0u) << link;
    EXPECT_NE(link.find("pid=User_invite"), std::string::npos) << link;
    EXPECT_NE(link.find("c=referral_program"), std::string::npos) << link;
    // The first record would otherwise go on listening and gather the second call's events as
    // well.
    first->listening.Reset();

    const auto second = Ask();
    EXPECT_EQ(second->link, link);
    EXPECT_EQ(kit->InviteLinkRequests().size(), 1u);
}

TEST_F(ReferralLinkTest, AFailingKitGivesTheStorePage) {
    Launch(Programme(), 1, std::nullopt);
    kit = kits::Registry::Attribution();
    kit->FailInviteLinks("no network");
    const auto asked = Ask();
    // The closing false comes after a failure too, so a waiting state does not stay up when the
    // kit gives no link.
    EXPECT_THAT(asked->events, ::testing::ElementsAre(true, false));
    EXPECT_EQ(asked->link, TR_AppsFlyerSystem::StorePageLink("com.trelvik.app"));
}

TEST_F(ReferralLinkTest, AKitThatNeverAnswersGivesTheStorePageAfterTenSeconds) {
    Launch(Programme(), 1, std::nullopt);
    kit = kits::Registry::Attribution();
    kit->WithholdInviteLinks();
    const auto asked = Ask(9);
    EXPECT_THAT(asked->events, ::testing::ElementsAre(true));
    EXPECT_FALSE(asked->link.has_value()) << "still waiting at 9 s";
    // Nine seconds and a half more than one make 10.5, just past the ten-second limit.
    world->RunFor(1.5);
    EXPECT_THAT(asked->events, ::testing::ElementsAre(true, false));
    EXPECT_EQ(asked->link, TR_AppsFlyerSystem::StorePageLink("com.trelvik.app"));
    asked->listening.Reset();

    // Eleven seconds cover the whole limit within one call. The store page is a stand-by and is
    // not remembered as the link, so the kit gets a second request.
    const auto again = Ask(11);
    EXPECT_EQ(again->link, TR_AppsFlyerSystem::StorePageLink("com.trelvik.app"));
    EXPECT_EQ(kit->InviteLinkRequests().size(), 2u) << "a call after a time-out asks the kit again";
}

TEST_F(ReferralLinkTest, AUserWhoMayNotInviteGetsTheRemoteConfigStoreLink) {
    remoteConfig["share_store_link"] = "https://store.test/trelvik";
    // The count of friends picks the obstacle: 0 friends go with 0 payouts, below the one needed,
    // while 5 friends with one payout fill the maximum of 5.
    for (int friends : {0, 5}) {
        // No payout yet, or every friend invited.
        Launch(Programme(std::vector<double>(static_cast<std::size_t>(friends), 0.0)), friends == 0 ? 0 : 1,
               std::nullopt);
        kit = kits::Registry::Attribution();
        const auto asked = Ask();
        // A lone false, with no true before it: the link is at hand, so no wait is announced and
        // the kit is not asked.
        EXPECT_THAT(asked->events, ::testing::ElementsAre(false)) << friends;
        EXPECT_EQ(asked->link, "https://store.test/trelvik") << friends;
        EXPECT_TRUE(kit->InviteLinkRequests().empty()) << friends;
    }
    remoteConfig["share_store_link"] = "";
    Launch(std::nullopt, 1, std::nullopt);
    EXPECT_EQ(Ask()->link, "") << "served empty";
}

}  // namespace
}  // namespace trelvik::testing
