// The trelvik runner as a person uses it: coins credited on the development
// backend arrive when the app regains focus, and the screen text shows them
// fly in while the counter counts up.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

fs::path RunnerPath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "bin" / "trelvik";
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Polls the file until it holds the text that many times (wall-clock bound).
bool WaitFor(const fs::path& file, const std::string& what, int times, double seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Count(Read(file), what) >= times) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(RunnerCoins, CoinsCreditedOnTheBackendFlyInOnTheScreenAfterFocusGained) {
    TemporaryFolder folder;
    devbackend::DevBackendOptions options;
    options.dataDir = folder.Path() / "trelvik-devbackend-data";  // where the runner finds its key
    devbackend::DevBackend backend(options);
    backend.Start();

    const fs::path out = folder.Path() / "out.txt";
    const std::string command = "cd '" + folder.Path().string() + "' && timeout 120 '" + RunnerPath().string() +
                                "' --data-dir data --backend " + backend.BaseUrl() +
                                " --interactive > out.txt 2> err.txt";
    FILE* runner = ::popen(command.c_str(), "w");
    ASSERT_NE(runner, nullptr);
    auto send = [runner](const std::string& lines) {
        std::fputs(lines.c_str(), runner);
        std::fflush(runner);
    };

    ASSERT_TRUE(WaitFor(out, "screen: HomeState", 1)) << Read(out);
    // Let the start-up's refreshes end, then look.
    send("wait 30\nscreen\n");
    ASSERT_TRUE(WaitFor(out, "screen: HomeState", 2)) << Read(out);
    ASSERT_EQ(backend.UserIds().size(), 1u);
    const auto before = backend.User(backend.UserIds()[0])->balance;
    ASSERT_TRUE(backend.CreditCoins(backend.UserIds()[0], 250));

    std::string actions = "focus-lost\nfocus-gained\n";
    for (int i = 0; i < 16; ++i) actions += "wait 0.25\nscreen\n";
    send(actions + "quit\n");
    const int status = ::pclose(runner);
    EXPECT_EQ(status, 0) << Read(folder.Path() / "err.txt");

    // The counter on each screen printed after the credit.
    const std::string text = Read(out);
    const std::string afterCredit = text.substr(text.find("screen: HomeState", text.find("screen: HomeState") + 1));
    static const std::regex counter(R"re(Text "([0-9,]+) \(coin\)")re");
    std::vector<int> shown;
    bool countedWhileFlying = false;
    for (auto at = afterCredit.find("screen: "); at != std::string::npos;) {
        const auto next = afterCredit.find("screen: ", at + 1);
        const std::string screen = afterCredit.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next;
        std::smatch match;
        if (!std::regex_search(screen, match, counter)) continue;
        std::string digits;
        for (char c : match[1].str())
            if (c != ',') digits += c;
        const int value = std::stoi(digits);
        shown.push_back(value);
        if (screen.find("Particles \"coin\"") != std::string::npos && value > before && value < before + 250)
            countedWhileFlying = true;
    }
    ASSERT_GE(shown.size(), 10u) << text;
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "it only counts up";
    EXPECT_EQ(shown.front(), before);
    EXPECT_EQ(shown.back(), before + 250) << text;
    EXPECT_TRUE(countedWhileFlying) << text;
    backend.Stop();
}

}  // namespace
}  // namespace trelvik::testing
