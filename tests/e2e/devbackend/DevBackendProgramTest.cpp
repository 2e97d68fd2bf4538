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

extern char** environ;

namespace devbackendtest {
namespace {

namespace fs = std::filesystem;

// The program next to this test program's build: <build>/bin/trelvik-devbackend.
fs::path ProgramPath() {
    std::error_code error;
    const auto self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "bin" / "trelvik-devbackend";
}

int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// One run of the program with its standard output and error read through pipes.
class Program {
public:
    explicit Program(const std::vector<std::string>& arguments) {
        int out[2];
        int err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        const std::string program = ProgramPath().string();
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        _out = out[0];
        _err = err[0];
    }

    ~Program() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) ::close(_out);
        if (_err >= 0) ::close(_err);
    }

    bool Started() const { return _pid > 0; }

    // The first line of standard output, waiting at most `seconds` of wall time.
    std::optional<std::string> FirstLine(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::string text;
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return std::nullopt;
            }
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            char buffer[256];
            const ssize_t n = ::read(_out, buffer, sizeof(buffer));
            if (n <= 0) {
                return std::nullopt;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text.substr(0, text.find('\n'));
    }

    // Signals the program and waits for its exit status (at most `seconds`).
    std::optional<int> Stop(int signal, double seconds) {
        ::kill(_pid, signal);
        return Wait(seconds);
    }

    std::optional<int> Wait(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t done = ::waitpid(_pid, &status, WNOHANG);
            if (done == _pid) {
                _pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::poll(nullptr, 0, 10);
        }
        return std::nullopt;
    }

    std::string ErrorText() {
        std::string text;
        char buffer[256];
        ::fcntl(_err, F_SETFL, O_NONBLOCK);
        ssize_t n;
        while ((n = ::read(_err, buffer, sizeof(buffer))) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
};

class DevBackendProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ProgramPath())) {
            GTEST_SKIP() << "trelvik-devbackend is not built at " << ProgramPath();
        }
        folder = fs::temp_directory_path() / ("trelvik_devbackend_program_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        trelvik::EncryptionComponent::ForgetKeys();
    }
    void TearDown() override {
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
    const auto line = program.FirstLine(30);
    ASSERT_TRUE(line) << program.ErrorText();
    EXPECT_EQ(*line, "listening on http://127.0.0.1:" + std::to_string(port));

    // Its public key file is the app's key setting.
    const auto publicKey = dataDir / "backend_public_key.pem";
    ASSERT_TRUE(fs::exists(publicKey));
    trelvik::ServerEncryptionSettings::SetBackendPublicKeyFile(publicKey.string());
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
    EXPECT_EQ(unknown.Wait(30), 1);
    EXPECT_NE(unknown.ErrorText().find("server-error"), std::string::npos) << "the scenarios are listed";

    auto options = devbackend::DevBackendOptions{};
    options.privateKey = trelvik::testsupport::TestBackendKey();
    devbackend::DevBackend taken(options);
    taken.Start();
    Program clash({"--port", std::to_string(taken.Port()), "--data-dir", (folder / "data").string()});
    ASSERT_TRUE(clash.Started());
    EXPECT_EQ(clash.Wait(30), 1);
    EXPECT_NE(clash.ErrorText().find("cannot listen"), std::string::npos);
}

}  // namespace
}  // namespace devbackendtest
