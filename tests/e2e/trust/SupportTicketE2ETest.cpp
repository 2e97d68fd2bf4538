// Support tickets against the development backend's stand-in of the ticket
// service, over real HTTP on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/trust/support/ContactUsHelper.h"
#include "app/trust/support/ZendeskSystem.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/e2e/backend/ServerE2ETestSupport.h"

namespace trelvik::testing {
namespace {

using json = nlohmann::json;

// The middle part, trelvik, is the brand from the support data in SetUp. The path serves both as
// the expected address and as the key for failures set on the backend.
constexpr const char* kTicketPath = "/zendesk/trelvik/api/v2/requests.json";

// Runs the real ticket code in a world built on the backend. Each test files through File() and
// then looks from three sides: the recorded request, the tickets the backend kept, and the
// exceptions reported to the crash kit.
class SupportTicketE2ETest : public ServerE2ETest {
protected:
    // Pending lasts until one of the two ticket callbacks has run, and File returns it if neither
    // did in time.
    enum class Outcome { Pending, Filed, Failed };

    void SetUp() override {
        ServerE2ETest::SetUp();
        remoteConfig["support_data"] =
            R"({"active":true,"zendesk_brand":"trelvik","reasons":{"English":[{"key":"payout_issue","text":"A problem with my payout"}]}})";
        // This one extra field shows up in the ticket test as the last custom field, with the
        // value "YES".
        remoteConfig["zendesk_priority_fields"] =
            R"({"priority_fields":[{"field_id":30000000000001,"avg_daily_rev_threshold":5,"total_revenue_threshold":-1}]})";
        BuildOnBackend([&](engine::World& w) {
            zendesk = &w.CreateObject("ZendeskSystem")->AddComponent<ZendeskSystem>();
        });
        // The registry is shared by the whole program, so each test installs its own kit and
        // counts only its own reports.
        kits::Registry::CrashReports.Install(crash);
        // Points the ticket address at the loopback backend, where it comes to the base URL
        // followed by kTicketPath.
        zendesk->_addressPrefix = backend->BaseUrl() + "/zendesk/";
        zendesk->_supportDomain = "";
        zendesk->SetHttpClient(recorder);
        // A static value that outlives a test, so it is set each time. It ends up in field
        // 21979115340573.
        ContactUsHelper::location = "banned";
        StatusOverHttp();
        // Only the date part reaches the ticket, as "2026-01-02".
        storage->storedFirstOpen.SetValue("2026-01-02T03:04:05.0000000Z");
    }

    // Files one ticket and keeps waiting until a callback fires or the wall time runs out. Both
    // callbacks raise the same counter, so a success followed by a failure is caught as well as a
    // repeated call.
    Outcome File(double wallSeconds = 15) {
        Outcome outcome = Outcome::Pending;
        int actions = 0;
        zendesk->CreateZendeskTicket(
            {{"payout_issue", "A problem with my payout"}, "user@example.com", "The message of the ticket."},
            [&] {
                ++actions;
                outcome = Outcome::Filed;
            },
            [&] {
                ++actions;
                outcome = Outcome::Failed;
            });
        EXPECT_TRUE(Until([&] { return outcome != Outcome::Pending; }, wallSeconds));
        // Exactly one action, and never a second one later.
        for (int i = 0; i < 5; ++i) world->RunFrame();
        EXPECT_EQ(actions, 1);
        return outcome;
    }

    // Reads what the service side stored, which can differ from what the client believes it sent.
    json Tickets() const { return backend->Snapshot()["support_tickets"]; }

    std::shared_ptr<kits::SimulatedCrashReportKit> crash = std::make_shared<kits::SimulatedCrashReportKit>();
    ZendeskSystem* zendesk = nullptr;
};

TEST_F(SupportTicketE2ETest, ATicketReachesTheServiceWithItsFieldsInOrder) {
    // The expected values below rest on these two: the phone has an advertising id, and the user's
    // status is the regular one.
    ASSERT_TRUE(ids->IDFA.HasValue());
    ASSERT_EQ(server->Status, UserStatus::Trelvik);
    // Drops requests recorded during set-up, so the count of 1 is for the ticket alone.
    recorder->requests.clear();
    ASSERT_EQ(File(), Outcome::Filed);
    ASSERT_EQ(recorder->requests.size(), 1u);
    const auto& request = recorder->requests.front();
    EXPECT_EQ(request.url, backend->BaseUrl() + kTicketPath);
    EXPECT_EQ(request.FindHeader("Content-Type"), "application/json");
    EXPECT_EQ(request.FindHeader("Accept"), "application/json");
    EXPECT_EQ(request.timeoutSeconds, 10.0);

    const json body = json::parse(std::string(request.body.begin(), request.body.end()));
    const json& ticket = body["request"];
    EXPECT_EQ(ticket["subject"], "A problem with my payout");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ticket["comment"], (json{{"body", "The message of the ticket."}}));
    EXPECT_EQ(ticket["requester"], (json{{"name", "Anonymous User"}, {"email", "user@example.com"}}));

    // The status is known here (a regular user), the first open too; the
    // advertising id is the phone's.
    const std::vector<std::int64_t> order = {
        21979852851741, 21979771978013, 21979115340573, 21979133312797, 21979152007837, 21979168107549,
        21979181982109, 21979201472797, 21979192323613, 21979261494557, 21979225164701, 21979255520541,
        21979243149469, 21979311272349, 21979301759773, 21979771768349, 21979839304093, 21979840525853,
        21980053604253, 21980487027229, 22026862215965, 21980065719453, 21979809716765, 22486502091677,
        30000000000001};
    // Order is collected apart from the values, because a nlohmann object sorts its keys and would
    // lose it. A field sent twice would also show only in this list.
    std::vector<std::int64_t> fieldIds;
    json values = json::object();
    for (const auto& field : ticket["custom_fields"]) {
        fieldIds.push_back(field["id"].get<std::int64_t>());
        values[std::to_string(fieldIds.back())] = field["value"];
    }
    EXPECT_EQ(fieldIds, order);
    // Values that differ between phones and users are read from the same sources the app uses; the
    // rest are fixed by the simulated phone and by SetUp.
    const json expected = {
        {"21979852851741", "payout_issue"},
        {"21979771978013", "Trelvik"},
        {"21979115340573", "banned"},
        {"21979133312797", "English"},
        {"21979152007837", "1.0.0"},
        {"21979168107549", "Simulated Phone"},
        {"21979181982109", "1920 x 1080 @420 dpi"},
        {"21979201472797", "Android OS 14 / API-34"},
        {"21979192323613", "ARMv8 64-bit x 8"},
        {"21979261494557", "7.50GB"},
        {"21979225164701", "OpenGL ES 3.2 @50"},
        {"21979255520541", "7c1e5a90b2d34f68"},
        {"21979243149469", ids->IDFAText()},
        {"21979311272349", ids->IDFVText()},
        {"21979301759773", ids->TrelvikUserIdText()},
        {"21979771768349", "low"},
        {"21979839304093", "low"},
        {"21979840525853", "low"},
        {"21980053604253", *ContactUsHelper::GetFaceTecLink()},
        {"21980487027229", 0.0},
        {"22026862215965", "not_banned"},
        {"21980065719453", storage->storedCashout.GetString()},
        {"21979809716765", "2026-01-02"},
        {"22486502091677", 0.0},
        {"30000000000001", "YES"}};
    // Compares the full set, so an additional field fails as surely as a missing one. Numbers
    // match by value, but a 0.0 sent as text would not.
    EXPECT_EQ(values, expected) << values.dump(2);
    EXPECT_TRUE(values["21980487027229"].is_number());
    EXPECT_TRUE(values["22486502091677"].is_number());

    const json kept = Tickets();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["brand"], "trelvik");
    EXPECT_EQ(kept[0]["subject"], "A problem with my payout");
    // The service keeps the fields as an object keyed by id, while the request sends them as a
    // list.
    EXPECT_EQ(kept[0]["custom_fields"]["21979852851741"], "payout_issue");
    EXPECT_TRUE(crash->Exceptions().empty());
}

// An HTTP status, even an error or a redirect, is an answer and yields one crash report. A dropped
// connection yields none, though the ticket fails in all four cases.
TEST_F(SupportTicketE2ETest, AFailedTicketIsReportedOnlyWhenAnAnswerCame) {
    struct Case {
        const char* name;
        devbackend::DevFailure failure;
        std::size_t reports;
    };
    for (const auto& c : std::vector<Case>{{"422", devbackend::DevFailure::Status(422), 1},
                                           {"500", devbackend::DevFailure::Status(500), 1},
                                           {"302", devbackend::DevFailure::Status(302), 1},
                                           {"dropped", devbackend::DevFailure::Dropped(), 0}}) {
        // Reports of the previous case would otherwise add to this one's count.
        crash->Clear();
        backend->FailNext(kTicketPath, c.failure);
        EXPECT_EQ(File(), Outcome::Failed) << c.name;
        const auto reports = crash->Exceptions();
        ASSERT_EQ(reports.size(), c.reports) << c.name;
        if (c.reports == 1) {
            // Matches the beginning of the message only; what follows the dollar sign is left
            // open.
            EXPECT_EQ(reports[0].message.rfind("Zendesk ticket creation failed with result: ProtocolError, error: $", 0),
                      0u)
                << reports[0].message;
        }
    }
    // None of the four failed attempts left a ticket behind.
    EXPECT_TRUE(Tickets().empty());
}

TEST_F(SupportTicketE2ETest, AStalledTicketFailsAfterTenSeconds) {
    // The answer is held for 14 seconds, longer than the 10 second limit each ticket request
    // carries.
    backend->FailNext(kTicketPath, devbackend::DevFailure::Delayed(std::chrono::seconds(14)));
    const auto started = std::chrono::steady_clock::now();
    // The wait of 20 seconds is longer than both, so the ticket's own time-out ends the test and
    // not the helper's.
    EXPECT_EQ(File(20), Outcome::Failed);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, std::chrono::seconds(9));
    // An upper bound below the 14 second delay proves that the failure did not come from the late
    // answer.
    EXPECT_LT(took, std::chrono::seconds(13));
    EXPECT_TRUE(crash->Exceptions().empty()) << "a time-out is a connection error";
}

// The brand becomes part of the ticket address, so one with a dot or slash could change where the
// request goes. Such a brand gives no address at all, and filing fails through the normal callback
// without a request.
TEST_F(SupportTicketE2ETest, ABrandOfMoreThanOneLabelTurnsTicketsOff) {
    // Changed after SetUp in the configuration already parsed, so the rest of the world is built
    // as for the other tests.
    config->support_data.value->zendeskBrand = "evil.example/x";
    EXPECT_FALSE(ZendeskSystem::TicketsActive());
    EXPECT_EQ(File(), Outcome::Failed);
    for (const auto& request : recorder->requests)
        EXPECT_EQ(request.url.find("zendesk"), std::string::npos) << "nothing leaves the phone";
    EXPECT_EQ(zendesk->TicketAddress("evil.example/x"), std::nullopt);
}

}  // namespace
}  // namespace trelvik::testing
