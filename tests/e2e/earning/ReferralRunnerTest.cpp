// Invitations as runner users meet them: an inviter and invitees on one
// development backend, each in a data folder of its own, the invitee's install
// carrying the inviter's link through --conversion-data.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

// A development backend of its own, as `trelvik-devbackend --port 0` run in
// the test's folder would be, that keeps the lines it logs.
class SharedBackend {
public:
    explicit SharedBackend(const fs::path& folder) {
        devbackend::DevBackendOptions options;
        options.dataDir = folder / "trelvik-devbackend-data";
        options.log = [this](const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back(line);
        };
        _backend = std::make_unique<devbackend::DevBackend>(std::move(options));
        _backend->Start();
    }
    ~SharedBackend() { _backend->Stop(); }

    // What a runner needs to talk to it.
    std::string RunnerArguments() const {
        return "--backend " + _backend->BaseUrl() + " --backend-key '" + _backend->PublicKeyFile().string() + "'";
    }

    json State() const {
        httplib::Client client("127.0.0.1", _backend->Port());
        const auto answer = client.Get("/__dev/state");
        return answer ? json::parse(answer->body, nullptr, false) : json();
    }

    void Post(const std::string& path, const json& body) const {
        httplib::Client client("127.0.0.1", _backend->Port());
        const auto answer = client.Post(path, body.dump(), "application/json");
        ASSERT_TRUE(answer && answer->status == 200) << path;
    }

    // The requests to the path logged since the last call.
    int CountAndClear(const std::string& path) {
        std::lock_guard lock(_mutex);
        const int count = static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& line) {
            return line.find(" " + path + " ") != std::string::npos;
        }));
        _lines.clear();
        return count;
    }

private:
    std::unique_ptr<devbackend::DevBackend> _backend;
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

json UserById(const json& state, const std::string& id) {
    for (const auto& user : state["users"])
        if (user["id"] == id) return user;
    return json();
}

// The one user the state names besides the given ones.
std::string NewUserId(const json& state, const std::vector<std::string>& known) {
    for (const auto& user : state["users"]) {
        const std::string id = user["id"].get<std::string>();
        if (std::find(known.begin(), known.end(), id) == known.end()) return id;
    }
    return "";
}

std::string Gift() { return "--script " + Walkthrough("gift.txt"); }

void WriteConversionData(const fs::path& file, const std::string& inviter, bool firstLaunch) {
    std::ofstream(file) << json{{"af_status", "Non-organic"},
                                {"is_first_launch", firstLaunch ? "true" : "false"},
                                {"deep_link_sub5", inviter}}
                               .dump();
}

// One backend, the inviter's phone already run once (the backend knows the
// inviter), and the folder of an invitee's phone.
class ReferralRunner : public ::testing::Test {
protected:
    void SetUp() override {
        backendHolder = std::make_unique<SharedBackend>(folder.Path());
        fs::create_directories(inviter);
        fs::create_directories(invitee);
        ASSERT_EQ(RunRunner(inviter, backend().RunnerArguments()).status, 0);
        const json state = backend().State();
        ASSERT_EQ(state["users"].size(), 1u) << state.dump(2);
        inviterId = state["users"][0]["id"];
        backend().CountAndClear("/v1/user/invited");
    }

    SharedBackend& backend() { return *backendHolder; }

    TemporaryFolder folder;
    std::unique_ptr<SharedBackend> backendHolder;
    const fs::path inviter = folder.Path() / "inviter";
    const fs::path invitee = folder.Path() / "invitee";
    std::string inviterId;
};

TEST_F(ReferralRunner, AnInviteeGetsTheWelcomeGiftOnceAndASelfInviteSendsNothing) {
    auto& backend = this->backend();
    // The invitee installs through the inviter's link.
    WriteConversionData(invitee / "invited.json", inviterId, true);
    const auto invited =
        RunRunner(invitee, backend.RunnerArguments() + " --conversion-data invited.json " + Gift());
    ASSERT_EQ(invited.status, 0) << invited.err << invited.out;
    EXPECT_THAT(invited.out, HasSubstr("Particles \"coin\"")) << "the gift flies in";
    const auto screens = SplitScreens(invited.out);
    ASSERT_FALSE(screens.empty());
    EXPECT_THAT(screens.back(), HasSubstr("Text \"210,000 (coin)\"")) << "the gift and the goal's bonus";
    EXPECT_EQ(backend.CountAndClear("/v1/user/invited"), 1);
    const json state = backend.State();
    const std::string inviteeId = NewUserId(state, {inviterId});
    EXPECT_THAT(UserById(state, inviterId)["invitees"], ::testing::ElementsAre(inviteeId));

    // The inviter's own link on the inviter's phone: nothing is sent.
    WriteConversionData(inviter / "self.json", inviterId, true);
    const auto self = RunRunner(inviter, backend.RunnerArguments() + " --conversion-data self.json " + Gift());
    ASSERT_EQ(self.status, 0) << self.err;
    EXPECT_EQ(backend.CountAndClear("/v1/user/invited"), 0);
    EXPECT_EQ(CounterOnScreen(SplitScreens(self.out).back()), 0) << self.out;
}

TEST_F(ReferralRunner, AnInvitationTheBackendFailedIsSentAgainAtTheNextLaunchAndPaysOnce) {
    auto& backend = this->backend();
    backend.Post("/__dev/fail_next", {{"path", "/user/invited"}, {"status", 500}});
    WriteConversionData(invitee / "invited.json", inviterId, true);
    const auto failed =
        RunRunner(invitee, backend.RunnerArguments() + " --conversion-data invited.json " + Gift());
    ASSERT_EQ(failed.status, 0) << failed.err;
    EXPECT_EQ(CounterOnScreen(SplitScreens(failed.out).back()), 0) << "no gift: " << failed.out;
    EXPECT_THAT(failed.out, Not(HasSubstr("Particles \"coin\"")));
    EXPECT_EQ(backend.CountAndClear("/v1/user/invited"), 1);

    // The relaunch is no first launch; the kept invitation goes out again.
    WriteConversionData(invitee / "invited.json", inviterId, false);
    const auto relaunch =
        RunRunner(invitee, backend.RunnerArguments() + " --conversion-data invited.json " + Gift());
    ASSERT_EQ(relaunch.status, 0) << relaunch.err;
    EXPECT_THAT(SplitScreens(relaunch.out).back(), HasSubstr("Text \"210,000 (coin)\"")) << relaunch.out;
    EXPECT_EQ(backend.CountAndClear("/v1/user/invited"), 1);

    // Delivered: a further launch sends nothing and the gift stays paid once.
    const auto again = RunRunner(invitee, backend.RunnerArguments() + " --conversion-data invited.json " + Gift());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(backend.CountAndClear("/v1/user/invited"), 0);
    EXPECT_EQ(CounterOnScreen(SplitScreens(again.out).back()), 210000);
    const json state = backend.State();
    EXPECT_EQ(UserById(state, NewUserId(state, {inviterId}))["balance"], 210000);
}

TEST(ReferralRunnerOptions, ConversionDataThatIsNoJsonObjectEndsTheRun) {
    TemporaryFolder folder;
    std::ofstream(folder.Path() / "list.json") << "[1, 2]";
    for (const char* file : {"list.json", "missing.json", "/dev/zero"}) {
        const auto result = RunRunner(folder.Path(), std::string("--conversion-data ") + file);
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_THAT(result.err, HasSubstr("--conversion-data")) << file;
    }
    const auto help = RunRunner(folder.Path(), "--help");
    EXPECT_THAT(help.out, HasSubstr("--conversion-data FILE"));
}

}  // namespace
}  // namespace trelvik::testing
