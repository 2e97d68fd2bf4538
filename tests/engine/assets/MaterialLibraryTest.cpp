/*
 * Checks which material names count as known when they are read from a JSON list in the asset
 * root. Each test writes the list into its own temporary folder and asks through an Assets object
 * on that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/MaterialLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class MaterialLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("trelvik-materials-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Exists runs.
    void Write(const std::string& text) { std::ofstream(root / MaterialLibrary::kFile) << text; }

    fs::path root;
};

TEST_F(MaterialLibraryTest, KnowsTheListedNamesOnly) {
    Write(R"(["coins", "sparkles", 7])");
    Assets assets(root);
    EXPECT_TRUE(MaterialLibrary::Exists(assets, "coins"));
    EXPECT_TRUE(MaterialLibrary::Exists(assets, "sparkles"));
    EXPECT_FALSE(MaterialLibrary::Exists(assets, "Coins"));
    // The number 7 in the list does not count as the name "7".
    EXPECT_FALSE(MaterialLibrary::Exists(assets, "7"));
}

TEST_F(MaterialLibraryTest, AMissingOrMalformedFileHoldsNone) {
    Assets assets(root);
    EXPECT_FALSE(MaterialLibrary::Exists(assets, "coins"));
    Write(R"({"coins": true})");
    EXPECT_FALSE(MaterialLibrary::Exists(assets, "coins"));
    Write("[not json");
    EXPECT_FALSE(MaterialLibrary::Exists(assets, "coins"));
}

}  // namespace
}  // namespace engine
