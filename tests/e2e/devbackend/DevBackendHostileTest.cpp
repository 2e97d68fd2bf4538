// The development backend against a hostile client: captured requests sent
// again, bodies nested past the readers' limit, and slow clients.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

namespace fs = std::filesystem;

// Every bracket is closed, so this is well-formed JSON and a refusal can't be put down to broken
// syntax, only to its 100,000 levels.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

class DevBackendHostileTest : public DevBackendTest {
protected:
    // These cases send one ad milestone many times on a fixed clock: the
    // backend's least time between a user's interstitials is not what they try.
    void SetUp() override {
        DevBackendTest::SetUp();
        StartBackend(WithoutAdGap(Options()));
    }

    // Takes the options by value and returns the changed copy, so it can wrap both the plain
    // options and those that keep state.
    static devbackend::DevBackendOptions WithoutAdGap(devbackend::DevBackendOptions options) {
        options.economy.minTimeBetweenAds = std::chrono::duration<double>(0.0);
        return options;
    }

    void TearDown() override {
        // The base class is torn down first, so that the folder is not removed while a backend may
        // still be using it. The path stays empty in cases that never called KeepingState, and
        // then nothing is removed.
        DevBackendTest::TearDown();
        if (!folder.empty()) fs::remove_all(folder);
    }

    // The test's key and clock, keeping its state in a folder of its own.
    devbackend::DevBackendOptions KeepingState() {
        // The process id keeps test processes running side by side out of each other's state.
        // Because the folder is emptied here, calling this a second time within a test would wipe
        // the state a restart is meant to find.
        folder = fs::temp_directory_path() / ("trelvik_devbackend_hostile_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto options = Options();
        options.dataDir = folder;
        options.keepState = true;
        return WithoutAdGap(options);
    }

    // A milestone as the app seals it (the stamp names the user), kept as captured bytes.
    std::string CapturedMilestone(const trelvik::PayloadStamp& stamp) const {
        // The result is finished text, so posting the same string twice repeats the request byte
        // for byte. Calling this again makes a new request instead, even with the same stamp: the
        // test with 5,000 requests counts on each call being credited.
        const json record{{"name", "app_resume_ad_watched"}, {"coins", 50}, {"app_bundle", "com.halvoric.trelvik"}};
        const std::string text = trelvik::ServerEncryption::BuildPayload(record, stamp).dump();
        return json{{"data", trelvik::ServerEncryption::GetPayloadAfterEncryption(text)}, {"type", "milestone"}}.dump();
    }

    fs::path folder;
};

TEST_F(DevBackendHostileTest, ACapturedMilestoneIsCreditedOnceAgainNowAndAfterARestartWithKeptState) {
    // The options are made once and used for both starts, so the second backend opens the folder
    // the first one wrote to.
    const auto options = KeepingState();
    StartBackend(options);
    const std::string userId = NewUser("idfv-replay");
    const std::string captured = CapturedMilestone(Stamp(userId));

    const Reply first = PostRaw("/collector", captured);
    ASSERT_EQ(first.status, 200) << first.body;
    const std::int32_t credited = BalanceOf(userId);
    EXPECT_GT(credited, 0);

    const Reply again = PostRaw("/collector", captured);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.Json(), first.Json()) << "answered as the first time";
    EXPECT_EQ(BalanceOf(userId), credited);

    StartBackend(options);  // a new process, as far as the backend knows
    // At 9 minutes the stamp is still inside the ten-minute window, so age can't be what stops a
    // second credit. The backend has to know the request from its kept state and give the first
    // answer again.
    backend->AdvanceClock(std::chrono::minutes(9));
    const Reply afterRestart = PostRaw("/collector", captured);
    EXPECT_EQ(afterRestart.status, 200) << afterRestart.body;
    EXPECT_EQ(afterRestart.Json(), first.Json());
    EXPECT_EQ(BalanceOf(userId), credited);

    // The same bytes that got 200 at 9 minutes get 400 at 9 + 2 = 11: once the stamp is too old,
    // the remembered answer is no longer given.
    backend->AdvanceClock(std::chrono::minutes(2));  // 11 minutes after its stamp
    const Reply late = PostRaw("/collector", captured);
    EXPECT_EQ(late.status, 400);
    EXPECT_EQ(late.Json(), (json{{"error", "request_expired"}}));
    EXPECT_EQ(BalanceOf(userId), credited);
}

TEST_F(DevBackendHostileTest, ACapturedMilestoneIsCreditedOnceAfter5000OtherRequests) {
    const std::string userId = NewUser("idfv-many");
    const std::string captured = CapturedMilestone(Stamp(userId));
    ASSERT_EQ(PostRaw("/collector", captured).status, 200);
    const std::int32_t credited = BalanceOf(userId);
    // The flood goes to another user, so the first user's balance can move only if the captured
    // request is credited again.
    const std::string otherId = NewUser("idfv-other");

    // 5,000 other state-changing requests, from a few connections at once.
    constexpr int kThreads = 10;
    // 10 threads with 500 requests each make the 5,000.
    constexpr int kEach = 500;
    const auto stamp = Stamp(otherId);
    // Atomic because all the sender threads add to it at once.
    std::atomic<int> answered{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&] {
            // A client for each thread gives each its own connection, so the requests really do
            // arrive side by side and don't wait their turn on the fixture's client.
            httplib::Client own("127.0.0.1", backend->Port());
            own.set_read_timeout(10, 0);
            for (int i = 0; i < kEach; ++i) {
                auto result = own.Post("/collector", AppHeaders(), CapturedMilestone(stamp), "application/json");
                if (result && result->status == 200) ++answered;
            }
        });
    }
    // Joined before the count is read, and before an assertion can leave the test: destroying a
    // thread that is still joinable ends the whole process.
    for (auto& sender : senders) sender.join();
    ASSERT_EQ(answered.load(), kThreads * kEach);
    // 50 coins times 5,000 requests is 250,000. The check is for at least that much, so coins the
    // user had from elsewhere don't upset it.
    EXPECT_GE(BalanceOf(otherId), 50 * kThreads * kEach) << "each of them credited";

    EXPECT_EQ(PostRaw("/collector", captured).status, 200);
    EXPECT_EQ(BalanceOf(userId), credited);
}

TEST_F(DevBackendHostileTest, StateChangingRequestsStampedOutsideTenMinutesOfItsClockAreRefused) {
    const std::string userId = NewUser("idfv-stamps");
    const auto stampedAt = [&](std::chrono::seconds offset) {
        auto stamp = Stamp(userId);
        // The offset is taken from the backend's own clock, which the tests can move, and not from
        // the machine's.
        stamp.request_timestamp = trelvik::TimeStamp::FormatRoundTrip(backend->Now() + offset);
        return stamp;
    };
    struct Case {
        std::chrono::seconds offset;
        int status;
    };
    // The limit holds both ways, for stamps from the past and from the future. One second either
    // side of 600 is tried, 599 accepted and 601 refused; what happens at exactly 600 is left
    // open.
    const Case cases[] = {
        {std::chrono::hours(-48), 400}, {std::chrono::seconds(-601), 400}, {std::chrono::seconds(-599), 200},
        {std::chrono::seconds(599), 200}, {std::chrono::seconds(601), 400},
    };
    for (const auto& c : cases) {
        // Read afresh for each case, since the accepted ones raise the balance. The comparison
        // below then works in both directions: a 200 must credit and a 400 must not.
        const std::int32_t before = BalanceOf(userId);
        const Reply reply = PostRaw("/collector", CapturedMilestone(stampedAt(c.offset)));
        EXPECT_EQ(reply.status, c.status) << c.offset.count() << " s: " << reply.body;
        EXPECT_EQ(BalanceOf(userId) > before, c.status == 200) << c.offset.count() << " s";
    }
    const std::int32_t balanceAfterStamps = BalanceOf(userId);

    // A stamp that is missing or not a time stamp is no stamp at all.
    for (const json& stamp : {json("yesterday"), json(5), json()}) {
        // Put together by hand because BuildPayload would add a good stamp. The null case stands
        // for the missing one: the member is left out, not sent as null.
        json payload{{"request_id", trelvik::ServerEncryption::NewGuid()}, {"trelvik_user_id", userId},
                     {"name", "app_resume_ad_watched"}, {"coins", 50}, {"app_bundle", "com.halvoric.trelvik"}};
        if (!stamp.is_null()) payload["request_timestamp"] = stamp;
        const Reply reply = PostRaw(
            "/collector",
            json{{"data", trelvik::ServerEncryption::GetPayloadAfterEncryption(payload.dump())}, {"type", "milestone"}}
                .dump());
        EXPECT_EQ(reply.status, 400) << stamp.dump();
        EXPECT_EQ(reply.Json(), (json{{"error", "invalid_input"}}));
    }

    // Reads are answered whatever their stamp: the status request is how a
    // client with a wrong clock learns the right time.
    const auto twoDaysOff = stampedAt(std::chrono::hours(-48));
    EXPECT_EQ(Post("/v1/user/check_status", json::object(), twoDaysOff).status, 200);
    EXPECT_EQ(Post("/v1/user/balance", json::object(), twoDaysOff).status, 200);
    EXPECT_EQ(BalanceOf(userId), balanceAfterStamps);
}

TEST_F(DevBackendHostileTest, BodiesNestedPastTheLimitAreRefusedAndTheBackendGoesOn) {
    const std::string userId = NewUser("idfv-deep");
    const Reply control = Control("fail_next", json::object());  // a well-formed but useless one first
    EXPECT_EQ(control.status, 400);

    // The nested text is pasted into the body as a string and posted directly, since Control takes
    // a json value and the test would have to parse the text itself first.
    const auto deepControl = client->Post("/__dev/fail_next", R"({"path":"/user/balance","answer":)" + kDeep + "}",
                                          "application/json");
    ASSERT_TRUE(deepControl);
    EXPECT_EQ(deepControl->status, 400);
    EXPECT_EQ(json::parse(deepControl->body),
              (json{{"error", "invalid_input"}, {"detail", "the JSON text is nested deeper than 256 levels"}}));

    const std::string stamp = trelvik::TimeStamp::FormatRoundTrip(backend->Now());
    // Here the outer body is shallow and the nesting shows only once the envelope is opened, so
    // the limit must hold for the opened text too. The request id is new and the stamp is the
    // backend's present time, so neither gives a reason to refuse.
    const std::string payload = R"({"request_id":")" + trelvik::ServerEncryption::NewGuid() +
                                R"(","request_timestamp":")" + stamp + R"(","settings":)" + kDeep + "}";
    const Reply sealed = PostRaw("/v1/user/check_status",
                                 json{{"data", trelvik::ServerEncryption::GetPayloadAfterEncryption(payload)}}.dump());
    EXPECT_EQ(sealed.status, 400);
    EXPECT_EQ(PostRaw("/v1/user/check_status", "{\"data\":" + kDeep + "}").status, 400);
    EXPECT_EQ(PostRaw("/v1/paypal/user_data", "{\"x\":" + kDeep + "}").status, 400);

    // The same device id must lead to the same user, which shows that the backend still answers
    // and still has its users.
    EXPECT_EQ(NewUser("idfv-deep"), userId) << "still serving";
}

// A client that sends the start of a request and then stalls.
class StalledClient {
public:
    // Connects over loopback and sends the request line and one header without the blank line that
    // ends the headers, so the server is left waiting for the rest. A failed connect is only
    // recorded; tests ask Connected() before they rely on it.
    explicit StalledClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        Send("POST /v1/user/balance HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    // The object owns the descriptor. Copying is ruled out because two copies would both close it,
    // and the second close could hit a descriptor since given to something else.
    ~StalledClient() { ::close(fd_); }
    StalledClient(const StalledClient&) = delete;
    StalledClient& operator=(const StalledClient&) = delete;

    bool Connected() const { return connected_; }
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the test process. The result is dropped, so a failed send goes unnoticed here.
    void Send(const std::string& text) { (void)::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }

    // Whether the server closes the connection within the wait.
    bool ClosedByTheServerWithin(std::chrono::seconds wait) {
        // The limit applies to each recv and not to the whole call, so bytes that arrive start the
        // wait again.
        timeval limit{static_cast<time_t>(wait.count()), 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char buffer[512];
        // Reads on past anything the server sends before it closes, such as an error answer. Zero
        // bytes is an orderly close and a reset counts as closed too; running out of time also
        // gives a negative result, but with another errno, and so returns false.
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0) return true;
            if (n < 0) return errno == ECONNRESET;
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST_F(DevBackendHostileTest, SixteenStalledClientsDoNotStopOtherRequests) {
    // Held by pointer because a StalledClient can be neither copied nor moved, which a vector of
    // the objects themselves would need when it grows.
    std::vector<std::unique_ptr<StalledClient>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<StalledClient>(backend->Port()));
        ASSERT_TRUE(slow.back()->Connected());
    }
    for (int round = 0; round < 3; ++round) {
        for (auto& s : slow) s->Send("X-Slow-" + std::to_string(round) + ": 1\r\n");  // a header now and then
        // Timed with the steady clock, which changes to the system time don't touch. A request
        // queued behind the stalled clients would overrun the two seconds.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(NewUser("idfv-fast-" + std::to_string(round)).empty());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "round " << round;
    }
}

TEST_F(DevBackendHostileTest, AClientThatStallsLongerThanTheReadTimeOutIsCutOff) {
    auto options = Options();
    // 200 ms against the 5 seconds waited below leaves room for a slow machine, and the test still
    // ends early when the cut comes on time.
    options.readTimeout = std::chrono::milliseconds(200);
    StartBackend(options);
    StalledClient stalled(backend->Port());
    ASSERT_TRUE(stalled.Connected());
    EXPECT_TRUE(stalled.ClosedByTheServerWithin(std::chrono::seconds(5)));
    EXPECT_FALSE(NewUser("idfv-after").empty());
}

}  // namespace
}  // namespace devbackendtest
