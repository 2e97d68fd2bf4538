// The store against faults from outside: a process killed at random moments
// while it saves, a store path that is a FIFO, and a file nested past the
// JSON readers' limit.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::LoadStatus;
using engine::PreferenceStore;

// Gives each test a folder of its own, which later goes away with everything in it, including
// files the store has set aside.
class PreferenceStoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so it needs a writable string and
        // not a literal.
        std::string pattern = (fs::temp_directory_path() / "prefs-faults-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "prefs.json";
    }
    void TearDown() override {
        // With an error code remove_all reports a failed removal instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Counts the temporary files that a Save cut short may leave next to the store file.
    std::size_t TempFiles() const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().rfind("prefs.json.tmp-", 0) == 0) ++count;
        return count;
    }

    fs::path folder_, file_;
};

// The state of save number n: the step and a blob whose size and contents follow it.
std::string BlobOf(std::int32_t step) { return std::string(100 + (step * 7919) % 20000, static_cast<char>('a' + step % 26)); }

// Saves states n+1, n+2, ... for ever, telling the parent each finished one.
[[noreturn]] void SaveForEver(const fs::path& file, int reportFd) {
    PreferenceStore store(file);
    // Picks up where the last child was killed. Without a file GetInt gives 0, so the first step
    // is 1.
    store.Load();
    for (std::int32_t step = store.GetInt("step") + 1;; ++step) {
        store.SetInt("step", step);
        // The blob can be worked out from the step, which makes a mix of two saves visible: step 1
        // has 8019 times 'b', step 2 has 15938 times 'c'.
        store.SetString("blob", BlobOf(step));
        // _exit leaves at once, so the forked child does not run the test program's own cleanup.
        // The parent sees a normal exit instead of a signal and fails.
        if (!store.Save()) ::_exit(3);
        // Sent only after Save has returned, so a step the parent reads is known to be finished.
        if (::write(reportFd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) ::_exit(4);
    }
}

TEST_F(PreferenceStoreFaultsTest, AProcessKilledWhileSavingLeavesTheLastOrTheNextStateAndNoTemporaryFile) {
    // The fixed seed repeats the same counts and delays. The exact point of the kill still depends
    // on scheduling.
    std::mt19937 rng(54);
    std::int32_t lastReported = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each side closes the end it does not use. If the parent kept its write end open, the
        // last read loop would wait for ever instead of meeting the end of the pipe.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForEver(file_, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let it finish a few saves, then kill it somewhere in the next ones.
        const int saves = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int i = 0; i < saves; ++i) {
            std::int32_t step = 0;
            // Blocks until the child has finished another save.
            ASSERT_EQ(::read(pipeFds[0], &step, sizeof step), static_cast<ssize_t>(sizeof step));
            lastReported = step;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped, nobody else writes to the folder while the store is opened
        // below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        // Saves finished but not yet read from the pipe count as reported.
        std::int32_t step = 0;
        while (::read(pipeFds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step)) lastReported = step;
        ::close(pipeFds[0]);

        PreferenceStore store(file_);
        const auto result = store.Load();
        ASSERT_EQ(result.status, LoadStatus::Loaded) << result.reason;
        const std::int32_t loaded = store.GetInt("step");
        // The kill may fall after the new file is in place but before the step is reported. With 7
        // as the last report, both 7 and 8 are right.
        EXPECT_TRUE(loaded == lastReported || loaded == lastReported + 1)
            << "loaded " << loaded << ", last finished save " << lastReported;
        EXPECT_EQ(store.GetString("blob"), BlobOf(loaded)) << "a whole state, never a mix";
        // Checked after Load, which clears away what the killed save left.
        EXPECT_EQ(TempFiles(), 0u);
        // The next child counts on from the state found here.
        lastReported = loaded;
    }
}

TEST_F(PreferenceStoreFaultsTest, AFifoAtTheStorePathIsRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    PreferenceStore store(file_);
    // Opening a FIFO for reading can block until a writer comes, so Load runs on its own thread
    // and the test can stop waiting after 5 seconds.
    auto load = std::async(std::launch::async, [&store] { return store.Load(); });
    if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Unblock the open() so the test can end, then fail.
        const int writer = ::open(file_.c_str(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << "Load blocked on the FIFO";
        // The thread uses the local store, so it must finish before this function returns.
        load.wait();
        if (writer >= 0) ::close(writer);
        return;
    }
    const auto result = load.get();
    EXPECT_EQ(result.status, LoadStatus::Unreadable);
    EXPECT_EQ(result.reason, "not a regular file");
    ASSERT_FALSE(result.keptAs.empty());
    struct stat info {};
    // lstat looks at the kept entry itself, without following a link or opening the FIFO.
    ASSERT_EQ(::lstat(result.keptAs.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO itself was set aside";
    // The FIFO has been moved away, so the path is free for a regular file.
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save()) << store.LastSaveError();
    PreferenceStore again(file_);
    EXPECT_EQ(again.Load().status, LoadStatus::Loaded);
    EXPECT_EQ(again.GetInt("a"), 1);
}

TEST_F(PreferenceStoreFaultsTest, AFileNestedPastTheLimitIsCorruptAndSetAside) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The checksum "00" is wrong as well, but the reason expected below is the nesting: the depth
    // is refused before the checksum matters.
    std::ofstream(file_) << R"({"entries":{"n":{"t":"s","v":)" << deep
                         << R"(}},"format":"trelvik-prefs","sha256":"00","version":1})";
    PreferenceStore store(file_);
    const auto result = store.Load();
    EXPECT_EQ(result.status, LoadStatus::Corrupt);
    EXPECT_EQ(result.reason, "the JSON text is nested deeper than 256 levels");
    EXPECT_FALSE(result.keptAs.empty());
    EXPECT_FALSE(store.HasKey("n"));
}

}  // namespace
