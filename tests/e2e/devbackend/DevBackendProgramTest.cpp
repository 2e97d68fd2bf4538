// The trelvik-devbackend program itself, run as a separate process.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/devbackend/DevBackendTestSupport.h"
#include "tests/e2e/support/DevBackendProgram.h"

extern char** environ;

namespace devbackendtest {
namespace {

namespace fs = std::filesystem;

using trelvik::testing::DevBackendProgram;
using trelvik::testing::DevBackendProgramPath;
using trelvik::testing::FreePort;
using Program = DevBackendProgram;

// Skips instead of failing when the program has not been built, since these tests start the real
// binary. Google Test still calls TearDown after a skip in SetUp; folder is then an empty path,
// and remove_all finds nothing to remove.
class DevBackendProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(DevBackendProgramPath())) {
            GTEST_SKIP() << "trelvik-devbackend is not built at " << DevBackendProgramPath();
        }
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the name, so leftovers are removed before each one.
        folder = fs::temp_directory_path() / ("trelvik_devbackend_program_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        trelvik::EncryptionComponent::ForgetKeys();
    }
    void TearDown() override {
        // The key setting is static and outlives the fixture; left in place, it would make later
        // tests in this process seal payloads for a program that has ended.
        trelvik::ServerEncryptionSettings::ClearBackendPublicKeyOverride();
        trelvik::EncryptionComponent::ForgetKeys();
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(DevBackendProgramTest, ItPrintsWhereItListensAndAnswersAnEnvelopedStatusRequest) {
    const int port = FreePort();
    const auto dataDir = folder / "data";
    Program program({"--port", std::to_string(port), "--data-dir", dataDir.string()});
    ASSERT_TRUE(program.Started());
    // The line doubles as the ready signal: the key file is looked for and the request sent only
    // once it has been read. The port was picked beforehand so that the whole line can be
    // compared.
    const auto line = program.FirstLine(30);
    ASSERT_TRUE(line) << program.ErrorText();
    EXPECT_EQ(*line, "listening on http://127.0.0.1:" + std::to_string(port));

    // Its public key file is the app's key setting.
    const auto publicKey = dataDir / "backend_public_key.pem";
    ASSERT_TRUE(fs::exists(publicKey));
    trelvik::ServerEncryptionSettings::SetBackendPublicKeyFile(publicKey.string());
    // The stamp takes the real time, because the separate process is not given the fixed clock of
    // the in-process tests. It carries a device id but no user id, so the answer has to supply
    // one.
    const trelvik::PayloadStamp stamp{trelvik::TimeStamp::FormatRoundTrip(std::chrono::system_clock::now()), "", "idfv-1",
                                      ""};
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    const auto result = client.Post("/v1/user/check_status", AppHeaders(),
                                    trelvik::ServerEncryption::GetEncryptedPayload("", json::object(), stamp),
                                    "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const json answer = json::parse(trelvik::ServerEncryption::DecryptResponse("", result->body));
    EXPECT_EQ(answer["ban_status"], "not_banned");
    EXPECT_EQ(answer["trelvik_user_id"].get<std::string>().size(), 36u);

    EXPECT_EQ(program.Stop(SIGTERM, 10), 0) << "a clean exit on SIGTERM";
}

TEST_F(DevBackendProgramTest, PortZeroTakesAFreePortAndTheScenarioFlagApplies) {
    Program program({"--port", "0", "--scenario", "server-error", "--data-dir", (folder / "data").string()});
    ASSERT_TRUE(program.Started());
    const auto line = program.FirstLine(30);
    ASSERT_TRUE(line) << program.ErrorText();
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_EQ(line->rfind(prefix, 0), 0u) << *line;
    const int port = std::stoi(line->substr(prefix.size()));
    EXPECT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    const auto result = client.Get("/v1/app_rating?app=trelvik", AppHeaders());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(program.Stop(SIGINT, 10), 0);
}

TEST_F(DevBackendProgramTest, AnUnknownScenarioOrATakenPortEndsWithAnError) {
    Program unknown({"--scenario", "chaos", "--data-dir", (folder / "data").string()});
    ASSERT_TRUE(unknown.Started());
    // Wait is given no signal, unlike Stop: the program has to end by itself, with status 1.
    EXPECT_EQ(unknown.Wait(30), 1);
    EXPECT_NE(unknown.ErrorText().find("server-error"), std::string::npos) << "the scenarios are listed";

    auto options = devbackend::DevBackendOptions{};
    options.privateKey = trelvik::testsupport::TestBackendKey();
    // This backend runs inside the test process and is started first, so its port is already in
    // use when the second program is told to listen on it.
    devbackend::DevBackend taken(options);
    taken.Start();
    Program clash({"--port", std::to_string(taken.Port()), "--data-dir", (folder / "data").string()});
    ASSERT_TRUE(clash.Started());
    EXPECT_EQ(clash.Wait(30), 1);
    EXPECT_NE(clash.ErrorText().find("cannot listen"), std::string::npos);
}

}  // namespace
}  // namespace devbackendtest
