// The PayPal sign-in: the page it opens with its state, the code that comes
// back by the link or on the return to the app, the exchange's outcomes and
// the start-up's launch link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/TR_AdsSystem.h"
#include "app/cashout/PaypalSettings.h"
#include "app/cashout/PaypalSystem.h"
#include "app/cashout/screen/UI_ProviderOptionViews.h"
#include "app/records/backend/RecordJson.h"
#include "engine/platform/PlatformBridge.h"
#include "tests/app/cashout/CashoutProcessTestSupport.h"

namespace trelvik::testing {
namespace {

// Also the key under which the account's e-mail is stored, so it must differ from the gift card's
// 3.
constexpr int kPaypalId = 7;

PayoutOptionData PaypalOption() {
    PayoutOptionData option = Option(kPaypalId, "PayPal", "paypal", 1.0f);
    // Marks the option as one that needs the sign-in before a cashout.
    option.require_paypal_login = true;
    option.terms = "Sent to the account you sign in with.";
    return option;
}

// Status 0 is the one answer that carries account data. In the tests below 1 and 3 lead to the
// error screen and 2 to the ban screen. The region is left empty on purpose, to show that an
// address skips its blank parts.
nlohmann::json PaypalAnswer(int status, int accounts = 1, int maximum = 3) {
    nlohmann::json data = {{"status", status},
                           {"user_accounts_count", accounts},
                           {"max_accounts_count", maximum},
                           {"verified_account", status == 0 ? "true" : "false"}};
    if (status == 0) {
        data["name"] = "Jane Doe";
        data["email"] = "jane@example.test";
        data["address"] = {{"street_address", "Street"}, {"locality", "City"}, {"region", ""},
                           {"postal_code", "12345"}, {"country", "DE"}};
    }
    return {{"paypal_data", data}};
}

class PaypalSystemTest : public CashoutProcessTest {
protected:
    // `started`: as the start-up leaves it, which initialises the sign-in last.
    void BuildPaypal(bool vouchers = true, bool started = true) {
        // The order matters: the process has to build the world before the ad system can be added
        // to it, and the sign-in has to be wired to its screens before Initialize.
        BuildProcess(vouchers);
        world->Build([&] { Add<TR_AdsSystem>(); });
        ads = TR_AdsSystem::Instance();
        paypal = PaypalSystem::Instance();
        CashoutScreens::WirePaypalSystem(*paypal, *states);
        // The status answer lists a gift card before PayPal.
        auto status = StatusAnswer();
        // PayPal comes second, so looking up its id has to search by kind and can't just take the
        // first option.
        status["payout_options"] = {record_json::WriteValue(Option(3, "Gift Card", "tremendous")),
                                    record_json::WriteValue(PaypalOption())};
        RouteStatus(status);
        RequestStatus();
        // Starts without processed codes, since a code from an earlier build would be turned down
        // as a repeat.
        storage->storedPaypalProcessedCodes.MutableValue().list.clear();
        storage->storedPaypalProcessedCodes.Save();
        // Left out when a test needs to act before the start-up ends, for example to deliver a
        // link first.
        if (started) paypal->Initialize();
        // Forgets the requests made while building, so the tests count just their own.
        http->ClearRequests();
    }
    void AnswerPaypal(const nlohmann::json& answer) {
        http->On(engine::HttpMethod::Post, Api("/paypal/user_data")).Reply(200, answer.dump());
    }
    std::vector<engine::HttpRequest> Exchanges() const { return RequestsTo(Api("/paypal/user_data")); }

    // The state of the page the app opened last.
    static std::string OpenedState() {
        const auto urls = engine::PlatformBridge::Instance().OpenedUrls();
        if (urls.empty()) return {};
        const auto at = urls.back().find("&state=");
        // Takes everything after the seven characters of "&state=", so the state has to be the
        // last parameter of the page's address.
        return at == std::string::npos ? std::string() : urls.back().substr(at + 7);
    }
    static std::string Link(const std::string& code, const std::string& state) {
        std::string link = std::string("trelvik://paypalredirect?code=") + code;
        // An empty state leaves the parameter out altogether, which is a different case from a
        // wrong one.
        if (!state.empty()) link += "&state=" + state;
        return link;
    }
    // The user back from PayPal's page: the link opens the paused app, which resumes.
    void ComeBack(const std::optional<std::string>& link) {
        // The link arrives while the app is still paused, so it is there when the app resumes.
        // Without a value the user returns with no link at all.
        world->SetPaused(true);
        if (link) engine::PlatformBridge::Instance().DeliverLink(*link);
        world->SetPaused(false);
        Rest();
    }
    void SignIn() {
        // Opens the option first, as a user would, so there is a popup for a successful sign-in to
        // replace.
        states->providerOption.Activate(ProviderOptionData::ForPayoutOption(PaypalOption()), false);
        world->RunFor(0.5);
        paypal->SignIn();
    }

    TR_AdsSystem* ads = nullptr;
    PaypalSystem* paypal = nullptr;
};

TEST_F(PaypalSystemTest, ASignInWithItsStateFillsTheAccountAndReopensTheOptionSignedIn) {
    BuildPaypal();
    AnswerPaypal(PaypalAnswer(0));
    SignIn();
    // The user is sent out of the app and back; without this flag the return could bring up a
    // resume ad in the middle of the sign-in.
    EXPECT_TRUE(ads->SkipAppResumeAd);
    EXPECT_EQ(EventsNamed("paypal_login_started", "guid", paypal->Guid()), 1);
    const auto urls = engine::PlatformBridge::Instance().OpenedUrls();
    ASSERT_EQ(urls.size(), 1u);
    // The state differs from one sign-in to the next, so the fixed part of the address is compared
    // without it.
    EXPECT_EQ(urls[0].substr(0, urls[0].find("&state=")),
              "https://www.sandbox.paypal.example/signin/authorize?response_type=code&client_id=" +
                  std::string(PaypalSettings::kSandboxClientId) +
                  "&redirect_uri=trelvik%3A%2F%2Fpaypalredirect&scope=openid+profile+email+"
                  "https%3A%2F%2Furi.paypal.example%2Fservices%2Fpaypalattributes");
    const std::string state = OpenedState();
    EXPECT_EQ(state.size(), 64u);
    EXPECT_NE(state, paypal->Guid()) << "the guid travels with the analytics; the state must not";

    ComeBack(Link("C1", state));
    const auto exchanges = Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    const auto body = nlohmann::json::parse(exchanges[0].BodyText());
    // The whole body is compared, so an extra field would fail too. The state is checked on the
    // device and isn't sent along.
    EXPECT_EQ(body, (nlohmann::json{{"trelvik_user_id", ids->TrelvikUserIdText()}, {"code", "C1"},
                                    {"scope", PaypalSystem::SCOPE()}}));
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict.at(kPaypalId), "jane@example.test");
    EXPECT_EQ(storage->storedFullName.Value(), "Jane Doe");
    // The empty region is skipped instead of leaving two commas in a row.
    EXPECT_EQ(storage->storedAddress.Value(), "Street, City, 12345, DE");
    EXPECT_EQ(storage->storedPaypalProcessedCodes.Value().list, std::vector<std::string>{"C1"});
    EXPECT_EQ(EventsNamed("paypal_login_success", "verification_status", "true"), 1);
    // On with the cashout: the option's popup afresh, signed in.
    EXPECT_EQ(Active(), &states->providerOption);
    EXPECT_TRUE(world->FindObject("PaypalLoggedIn", true)->ActiveSelf());
    EXPECT_FALSE(world->FindObject("PaypalLogin", true)->ActiveSelf());
    EXPECT_FALSE(ads->SkipAppResumeAd);
    EXPECT_FALSE(paypal->IsWaitingForPaypal());
}

TEST_F(PaypalSystemTest, ACodeWithoutTheStateOfThePendingSignInIsNeverExchanged) {
    BuildPaypal();
    AnswerPaypal(PaypalAnswer(0));
    SignIn();
    const std::string state = OpenedState();
    struct Case {
        const char* name;
        bool byLink;  // while waiting, without a return to the app
        std::string link;
    };
    // A link that arrives while the app is in front is ignored and the sign-in goes on waiting. A
    // return to the app ends it, whatever link came with it.
    for (const auto& c : std::vector<Case>{{"link, no state", true, Link("X1", "")},
                                           {"link, another state", true, Link("X2", std::string(64, 'a'))},
                                           {"return, no state", false, Link("X3", "")},
                                           {"return, another state", false, Link("X4", state + "0")}}) {
        SCOPED_TRACE(c.name);
        // The first three cases share the sign-in made above, as the two links leave it waiting.
        // The third is a return and ends it, so the fourth starts a new one.
        if (!paypal->IsWaitingForPaypal()) SignIn();
        if (c.byLink) {
            engine::PlatformBridge::Instance().DeliverLink(c.link);
            Rest();
            EXPECT_TRUE(paypal->IsWaitingForPaypal()) << "a stranger's link leaves the sign-in waiting";
        } else {
            ComeBack(c.link);
        }
        EXPECT_TRUE(Exchanges().empty());
    }
    // An expired sign-in takes no code either.
    SignIn();
    const std::string late = OpenedState();
    // One second past the lifetime, so even the right state no longer counts.
    world->RunFor(PaypalSystem::kStateLifetimeSeconds + 1);
    ComeBack(Link("X5", late));
    EXPECT_TRUE(Exchanges().empty());
    EXPECT_TRUE(storage->storedProvidersEmails.Value().dict.empty());
}

TEST_F(PaypalSystemTest, TheLinkAndTheReturnInOneFrameMakeOneExchangeInEitherOrder) {
    for (const bool linkFirst : {true, false}) {
        SCOPED_TRACE(linkFirst ? "link, then return" : "return, then link");
        BuildPaypal();
        AnswerPaypal(PaypalAnswer(0));
        SignIn();
        const std::string link = Link(linkFirst ? "L1" : "L2", OpenedState());
        // Both calls happen before another frame runs. Whichever comes first, the code must be
        // exchanged once, and the return must not be taken for a cancellation.
        world->SetPaused(true);
        if (linkFirst) {
            engine::PlatformBridge::Instance().DeliverLink(link);
            world->SetPaused(false);
        } else {
            world->SetPaused(false);
            engine::PlatformBridge::Instance().DeliverLink(link);
        }
        Rest();
        EXPECT_EQ(Exchanges().size(), 1u);
        EXPECT_EQ(EventsNamed("paypal_login_cancelled"), 0);
        // The logged events aren't cleared between the two rounds, so the second round sees its
        // own success and the first one's. The requests are cleared by each build, which is why
        // the exchanges stay at 1.
        EXPECT_EQ(EventsNamed("paypal_login_success"), linkFirst ? 1 : 2);
    }
}

TEST_F(PaypalSystemTest, AReturnWithoutANewCodeCountsAsCancelled) {
    BuildPaypal();
    AnswerPaypal(PaypalAnswer(0));
    SignIn();
    // No link came back, so the user left the page without signing in. The waiting state and the
    // ad flag must both be cleared, or the next return would still be treated as a sign-in.
    ComeBack(std::nullopt);
    EXPECT_EQ(EventsNamed("paypal_login_cancelled", "guid", paypal->Guid()), 1);
    EXPECT_FALSE(paypal->IsWaitingForPaypal());
    EXPECT_FALSE(ads->SkipAppResumeAd);

    // A sign-in, then another that comes back on the first one's link (the
    // intent keeps it): cancelled, nothing exchanged again.
    SignIn();
    ComeBack(Link("C1", OpenedState()));
    ASSERT_EQ(Exchanges().size(), 1u);
    SignIn();
    // C1 is still the link in the intent, but it is in the processed list. The return therefore
    // brings nothing new and counts as the second cancellation of this test.
    ComeBack(std::nullopt);
    EXPECT_EQ(Exchanges().size(), 1u);
    EXPECT_EQ(EventsNamed("paypal_login_cancelled"), 2);
}

TEST_F(PaypalSystemTest, TheExchangeOutcomesShowTheirScreensAndEndTheSkippedResumeAd) {
    struct Case {
        const char* name;
        nlohmann::json answer;
        const char* failed;  // "paypal_login_failed" logged
        std::string screen;  // the app-wide screen, "" for a popup or the option
    };
    for (const auto& c : std::vector<Case>{{"failed", PaypalAnswer(3), "yes", "paypal_sign_in_error"},
                                           {"error", PaypalAnswer(1), "yes", "paypal_sign_in_error"},
                                           {"no account data", nlohmann::json{{"error", "invalid_code"}}, "yes",
                                            "paypal_sign_in_error"},
                                           {"duplicate", PaypalAnswer(2), "yes", "banned"},
                                           {"limit", PaypalAnswer(0, 3, 3), nullptr, ""}}) {
        SCOPED_TRACE(c.name);
        BuildPaypal();
        // The events outlive a build, so they are cleared to count this case alone.
        logged.clear();
        AnswerPaypal(c.answer);
        SignIn();
        // The link while the app is in front: no return clears the flag for it.
        engine::PlatformBridge::Instance().DeliverLink(Link(std::string("C-") + c.name, OpenedState()));
        Rest();
        // Reaching the account limit isn't a failure: the exchange worked, and the user gets a
        // warning instead of an error.
        EXPECT_EQ(EventsNamed("paypal_login_failed"), c.failed ? 1 : 0);
        EXPECT_EQ(ShownScreen(), c.screen);
        // The flag has to end with the exchange itself here, since no return to the app follows
        // that could clear it.
        EXPECT_FALSE(ads->SkipAppResumeAd);
        EXPECT_EQ(storage->storedPaypalProcessedCodes.Value().list.size(), 1u) << "every answered code is kept";
    }
    // The limit: 3 of 3, the warning with 3 and 4, and on after it closes.
    ASSERT_EQ(Active(), &states->genericPopup);
    EXPECT_NE(states->genericPopup.Data.overrideInfoText.find("3"), std::string::npos);
    // The accounts in use plus the one being added: 3 + 1.
    EXPECT_NE(states->genericPopup.Data.overrideInfoText.find("4"), std::string::npos);
    const auto statusRequests = RequestsTo(Api("/user/check_status")).size();
    // Calls what the popup's main button would. It refreshes the status once and then opens the
    // option again.
    states->genericPopup.Data.onClickMainButton();
    Rest();
    EXPECT_EQ(RequestsTo(Api("/user/check_status")).size(), statusRequests + 1);
    EXPECT_EQ(Active(), &states->providerOption);

    // The error screen's button starts the sign-in again.
    BuildPaypal();
    AnswerPaypal(PaypalAnswer(3));
    SignIn();
    ComeBack(Link("C-retry", OpenedState()));
    ASSERT_EQ(ShownScreen(), "paypal_sign_in_error");
    const auto opened = engine::PlatformBridge::Instance().OpenedUrls().size();
    ASSERT_TRUE(TapRetry());
    // One more page opened shows that the button starts a new sign-in and doesn't send the old
    // code again.
    EXPECT_EQ(engine::PlatformBridge::Instance().OpenedUrls().size(), opened + 1);
    EXPECT_TRUE(paypal->IsWaitingForPaypal());
}

TEST_F(PaypalSystemTest, ABannedStatusAfterTheSignInShowsTheBanScreen) {
    BuildPaypal();
    AnswerPaypal(PaypalAnswer(0));
    auto banned = StatusAnswer();
    banned["ban_status"] = "banned";
    banned["payout_options"] = {record_json::WriteValue(PaypalOption())};
    // Replaces the status route after the build, so the user isn't banned at first. The sign-in
    // itself succeeds, and the refresh that follows it brings the ban.
    RouteStatus(banned);
    SignIn();
    ComeBack(Link("C1", OpenedState()));
    EXPECT_EQ(ShownScreen(), "banned");
}

TEST_F(PaypalSystemTest, TheStartUpExchangesOnlyALaunchCodeOfThePendingSignIn) {
    // A sign-in of an earlier run, its app killed meanwhile.
    BuildPaypal(false);
    SignIn();
    const std::string state = OpenedState();
    // Ends the app with the sign-in still open. Its state has to outlive the world, as the last
    // case below relies on it after a new build.
    world.reset();

    struct Case {
        const char* name;
        std::string link;
        bool processedBefore;
        size_t exchanges;
    };
    // The first two cases must leave the pending state as it is, because the third uses it. The
    // third stays last, since the checks after the loop read its world.
    for (const auto& c : std::vector<Case>{{"no state", Link("S1", ""), false, 0},
                                           {"processed in an earlier run", Link("S2", state), true, 0},
                                           {"the pending state", Link("S3", state), false, 1}}) {
        SCOPED_TRACE(c.name);
        // Set before the build, so the link is already there when the app starts.
        engine::PlatformBridge::Instance().SetLaunchLink(c.link);
        BuildPaypal(false, false);
        AnswerPaypal(PaypalAnswer(0));
        if (c.processedBefore) {
            // Has to come after the build, which empties this list. The state is the right one
            // here, so the processed code is what stops the exchange.
            storage->storedPaypalProcessedCodes.MutableValue().list = {"S2"};
            storage->storedPaypalProcessedCodes.Save();
        }
        // The start-up's last step, and the one that looks at the launch link.
        paypal->Initialize();
        Rest();
        EXPECT_EQ(Exchanges().size(), c.exchanges);
    }
    // Without vouchers the form holds the PayPal option, and the PayPal
    // cashout screen opens.
    ASSERT_TRUE(states->cashoutData.Data.payoutOption);
    EXPECT_EQ(states->cashoutData.Data.payoutOption->id, kPaypalId);
    EXPECT_EQ(Active(), &states->cashoutPaypal);
}

TEST_F(PaypalSystemTest, ALinkBeforeTheStartUpEndsIsExchangedByIt) {
    BuildPaypal(false);
    SignIn();
    const std::string state = OpenedState();
    world.reset();
    BuildPaypal(false, false);
    AnswerPaypal(PaypalAnswer(0));
    ASSERT_FALSE(paypal->IsInitialized());
    // The link comes before the sign-in is initialised. Nothing may be exchanged yet, but the code
    // has to be kept.
    engine::PlatformBridge::Instance().DeliverLink(Link("E1", state));
    Rest();
    EXPECT_TRUE(Exchanges().empty());
    // Takes the link out of the intent, so the exchange below can come from nothing but the code
    // kept earlier.
    engine::PlatformBridge::Instance().ClearIntent();
    paypal->Initialize();
    Rest();
    EXPECT_EQ(Exchanges().size(), 1u);
}

TEST_F(PaypalSystemTest, TheResetEndsTheSignInForThePaypalOptionOnly) {
    BuildPaypal();
    StoreEmail(kPaypalId, "jane@example.test");
    // A second provider's address, to show that the reset removes the entry of PayPal's id alone:
    // of 7 and 3, just 3 is left.
    StoreEmail(3, "gift@example.test");
    storage->storedPaypalLoggedIn.SetValue(true);
    paypal->ResetLogin();
    EXPECT_FALSE(storage->storedPaypalLoggedIn.Value());
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict, (std::map<std::int32_t, std::string>{{3, "gift@example.test"}}));
    EXPECT_EQ(paypal->GetPaypalProviderId(), kPaypalId) << "the status answer's first PayPal option";
}

}  // namespace
}  // namespace trelvik::testing
