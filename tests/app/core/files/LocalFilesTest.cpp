/*
 * Exercises file access below the world's data folder, on a real temporary folder. Saving, loading
 * and deleting report failure by returning false, while the existence check, the listing and the
 * folder creation throw on a refused path. The fixture collects error records of the asset
 * channel, so the logged reasons can be compared as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/files/LocalFiles.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "engine/scene/World.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik {
namespace {

using testing::TemporaryFolder;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class LocalFilesTest : public ::testing::Test {
protected:
    // The world needs the folder's path while it is being constructed. The folder member is
    // therefore declared before it, which also keeps the folder alive until the world is gone.
    LocalFilesTest()
        : world([this] {
              engine::WorldOptions options;
              options.dataDir = folder.Path();
              return options;
          }()) {}

    void SetUp() override {
        listening = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "AssetManagement" && record.severity >= LogSeverity::Error)
                errors.push_back(record.GetMessage());
        });
    }

    // Reads the disk directly, without the code under test, so leftovers that GetFileNames might
    // not list would still show up. Directory order is unspecified, hence the unordered
    // comparison.
    std::vector<std::string> FolderEntries(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / relative))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TemporaryFolder folder;
    engine::World world;
    std::vector<std::string> errors;
    engine::ScopedSubscription listening;
};

TEST_F(LocalFilesTest, SavesLoadsReplacesListsAndDeletesFilesInTheDataFolder) {
    EXPECT_TRUE(LocalFiles::GetFileNames("images").empty()) << "a missing folder lists nothing";

    // Filled beforehand so that the check below proves a failed load empties the buffer.
    Bytes loaded{1, 2, 3};
    EXPECT_FALSE(LocalFiles::TryLoad("images/a.png", loaded));
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(LocalFiles::TrySave("images/a.png", BytesOf("first"))) << "the folder is made by the caller";

    LocalFiles::RecreateDir("images");
    // The second call meets an existing folder and must cope with it.
    LocalFiles::RecreateDir("images");
    EXPECT_TRUE(LocalFiles::TrySave("images/a.png", BytesOf("first")));
    EXPECT_TRUE(LocalFiles::TrySave("images/a.png", BytesOf("second, longer")));
    // An empty file is a valid save and appears in the listing like any other.
    EXPECT_TRUE(LocalFiles::TrySave("images/b.png", Bytes{}));
    EXPECT_TRUE(LocalFiles::FileExists("images/a.png"));
    ASSERT_TRUE(LocalFiles::TryLoad("images/a.png", loaded));
    EXPECT_EQ(loaded, BytesOf("second, longer"));
    EXPECT_THAT(LocalFiles::GetFileNames("images"), ::testing::ElementsAre("a.png", "b.png"));
    EXPECT_THAT(FolderEntries("images"), ::testing::UnorderedElementsAre("a.png", "b.png"))
        << "no temporary file is left behind";
    // Masks out the owner's bits: neither the group nor others may have any right on a saved file.
    auto perms = std::filesystem::status(folder.Path() / "images/a.png").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    EXPECT_TRUE(LocalFiles::TryDelete("images/a.png"));
    EXPECT_FALSE(LocalFiles::FileExists("images/a.png"));
    EXPECT_TRUE(LocalFiles::TryDelete("images/a.png")) << "nothing left to delete";
    EXPECT_THAT(LocalFiles::GetFileNames("images"), ::testing::ElementsAre("b.png"));
}

TEST_F(LocalFilesTest, FailuresAreLoggedWithThePathAndTheReason) {
    Bytes loaded;
    EXPECT_FALSE(LocalFiles::TryLoad("images/missing.png", loaded));
    EXPECT_FALSE(LocalFiles::TrySave("nowhere/a.png", BytesOf("x")));
    // Exactly two records are expected, in call order, each with the relative path as the caller
    // gave it.
    EXPECT_THAT(errors,
                ::testing::ElementsAre(
                    "Failed to load local file [images/missing.png] error: [the file cannot be opened]",
                    "Failed to save local file [nowhere/a.png] error: [the folder does not exist]"));
}

TEST_F(LocalFilesTest, PathsThatWouldLeaveTheDataFolderAreRefused) {
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    // It lies beside the data folder, where two of the paths below point:
    // "images/../../outside.txt" goes down one level and up two.
    std::ofstream(folder.Path().parent_path() / "outside.txt") << "keep";
    for (const char* path : {"/etc/passwd", "../outside.txt", "images/../../outside.txt", ""}) {
        SCOPED_TRACE(path);
        Bytes loaded;
        EXPECT_FALSE(LocalFiles::TryLoad(path, loaded));
        EXPECT_FALSE(LocalFiles::TrySave(path, BytesOf("x")));
        EXPECT_FALSE(LocalFiles::TryDelete(path));
        // These three have no failure result to return, so a refused path surfaces as an
        // exception.
        EXPECT_THROW(LocalFiles::FileExists(path), std::invalid_argument);
        EXPECT_THROW(LocalFiles::RecreateDir(path), std::invalid_argument);
        EXPECT_THROW(LocalFiles::GetFileNames(path), std::invalid_argument);
    }
    // Shows that none of the refused deletes reached the file.
    EXPECT_TRUE(std::filesystem::exists(folder.Path().parent_path() / "outside.txt"));
    std::filesystem::remove(folder.Path().parent_path() / "outside.txt");
}

}  // namespace
}  // namespace trelvik
