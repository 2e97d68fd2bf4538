#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/devbackend/DevBackendTestSupport.h"
#include "tools/devbackend/DevKeyStore.h"

namespace devbackendtest {
namespace {

namespace fs = std::filesystem;

unsigned Mode(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DevBackendDataFolderTest : public DevBackendTest {
protected:
    void SetUp() override {
        DevBackendTest::SetUp();
        folder = fs::temp_directory_path() / ("trelvik_devbackend_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        dataDir = folder / "data";
    }
    void TearDown() override {
        DevBackendTest::TearDown();
        fs::remove_all(folder);
    }

    devbackend::DevBackendOptions InFolder(bool keepState = false) const {
        auto options = Options();
        options.privateKey.reset();
        options.dataDir = dataDir;
        options.keepState = keepState;
        return options;
    }

    fs::path folder;
    fs::path dataDir;
};

TEST_F(DevBackendDataFolderTest, TheFirstStartMakesAnOwnerOnlyKeyPairThatLaterStartsReuse) {
    const auto pair = devbackend::DevKeyStore::LoadOrCreate(dataDir, 2048);
    EXPECT_EQ(Mode(dataDir), 0700u);
    const auto privateFile = devbackend::DevKeyStore::PrivateKeyFile(dataDir);
    const auto publicFile = devbackend::DevKeyStore::PublicKeyFile(dataDir);
    EXPECT_EQ(Mode(privateFile), 0600u);
    EXPECT_EQ(Mode(publicFile), 0600u);
    EXPECT_EQ(ReadText(publicFile), pair.PublicKeyPem());
    EXPECT_NE(ReadText(privateFile).find("BEGIN PRIVATE KEY"), std::string::npos);
    EXPECT_EQ(fs::path(devbackend::DevKeyStore::kDefaultDataDir).filename(), "trelvik-devbackend-data");

    // The backend started on the folder uses that pair and names its public key file.
    StartBackend(InFolder());
    EXPECT_EQ(backend->PublicKeyPem(), pair.PublicKeyPem());
    EXPECT_EQ(backend->PublicKeyFile(), publicFile);

    // A lost public key file is written again from the private key.
    fs::remove(publicFile);
    EXPECT_EQ(devbackend::DevKeyStore::LoadOrCreate(dataDir).PublicKeyPem(), pair.PublicKeyPem());
    EXPECT_EQ(ReadText(publicFile), pair.PublicKeyPem());

    // The app, pointed at that file, talks to the backend.
    trelvik::ServerEncryptionSettings::SetBackendPublicKeyFile(publicFile.string());
    EXPECT_FALSE(NewUser().empty());
}

TEST_F(DevBackendDataFolderTest, AnUnreadablePrivateKeyStopsTheStartAndIsKept) {
    fs::create_directories(dataDir);
    const auto privateFile = devbackend::DevKeyStore::PrivateKeyFile(dataDir);
    std::ofstream(privateFile) << "-----BEGIN PRIVATE KEY-----\ngarbage\n-----END PRIVATE KEY-----\n";
    const std::string before = ReadText(privateFile);
    devbackend::DevBackend broken(InFolder());
    try {
        broken.Start();
        ADD_FAILURE() << "started with a broken key";
    } catch (const devbackend::DevBackendError& e) {
        EXPECT_NE(std::string(e.what()).find(privateFile.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadText(privateFile), before) << "never replaced";
    EXPECT_FALSE(fs::exists(devbackend::DevKeyStore::PublicKeyFile(dataDir)));
}

TEST_F(DevBackendDataFolderTest, KeptStateBringsTheUsersBackAfterARestart) {
    devbackend::DevKeyStore::LoadOrCreate(dataDir, 2048);
    StartBackend(InFolder(true));
    const std::string userId = NewUser("idfv-kept");
    ASSERT_TRUE(backend->CreditCoins(userId, 4321));
    const auto stateFile = dataDir / "state.json";
    EXPECT_EQ(Mode(stateFile), 0600u);

    StartBackend(InFolder(true));  // a new process, as far as the backend knows
    ASSERT_TRUE(backend->User(userId));
    EXPECT_EQ(BalanceOf(userId), 4321);
    EXPECT_EQ(NewUser("idfv-kept"), userId);

    // Without keepState nothing is read or written.
    StartBackend(InFolder(false));
    EXPECT_TRUE(backend->UserIds().empty());

    // A state file that does not parse stops the start and stays as it was.
    backend->Stop();
    std::ofstream(stateFile, std::ios::trunc) << "{\"users\": [ {\"id\": ";
    devbackend::DevBackend broken(InFolder(true));
    EXPECT_THROW(broken.Start(), devbackend::DevBackendError);
    EXPECT_EQ(ReadText(stateFile), "{\"users\": [ {\"id\": ");

    auto noFolder = Options();
    noFolder.keepState = true;
    devbackend::DevBackend withoutFolder(noFolder);
    EXPECT_THROW(withoutFolder.Start(), devbackend::DevBackendError);
}

// A request that changes nothing (most reads) leaves the state file as it is;
// one that changes the state writes it. A hard link keeps the file as it was,
// so a rewrite (a new file renamed into place) shows as a different file.
TEST_F(DevBackendDataFolderTest, TheStateFileIsWrittenAgainOnlyWhenTheStateChanges) {
    devbackend::DevKeyStore::LoadOrCreate(dataDir, 2048);
    StartBackend(InFolder(true));
    const std::string userId = NewUser("idfv-writes");
    const int balance = BalanceOf(userId);
    const auto stateFile = dataDir / "state.json";
    const auto witness = folder / "state-seen.json";
    const auto seeFile = [&] {
        fs::remove(witness);
        fs::create_hard_link(stateFile, witness);
    };
    const auto rewritten = [&] { return !fs::equivalent(stateFile, witness); };

    seeFile();
    EXPECT_EQ(BalanceOf(userId), balance);
    EXPECT_FALSE(rewritten()) << "a read leaves the file as it is";
    ASSERT_TRUE(backend->CreditCoins(userId, 50));
    EXPECT_TRUE(rewritten()) << "a credit is written";

    // After a restart the file read counts as written.
    StartBackend(InFolder(true));
    seeFile();
    EXPECT_EQ(BalanceOf(userId), balance + 50);
    EXPECT_FALSE(rewritten());
    ASSERT_TRUE(backend->CreditCoins(userId, 5));
    EXPECT_TRUE(rewritten());
    StartBackend(InFolder(true));
    EXPECT_EQ(BalanceOf(userId), balance + 55);
}

TEST_F(DevBackendDataFolderTest, ATakenPortIsAClearErrorAndARestartKeepsThePort) {
    const int port = backend->Port();
    auto options = Options();
    options.port = port;
    devbackend::DevBackend second(options);
    EXPECT_THROW(second.Start(), devbackend::DevBackendError);

    const std::string userId = NewUser();
    backend->Stop();
    EXPECT_FALSE(backend->IsRunning());
    backend->Start();
    EXPECT_TRUE(backend->IsRunning());
    EXPECT_EQ(backend->Port(), port);
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    EXPECT_EQ(Post("/v1/user/balance", std::nullopt, Stamp(userId)).status, 200) << "same users after a restart";
}

}  // namespace
}  // namespace devbackendtest
