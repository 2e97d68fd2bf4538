// The stored values fed thousands of hostile variants of what the app really
// stores, in the clear and through the storage cipher: each load ends in the
// value or a clear error, and a start-up over such a store still completes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/records/backend/RecordJson.h"
#include "app/records/backend/Response_Payout.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/support/BackendFixtures.h"
#include "tests/support/HostileInputs.h"

namespace trelvik {
namespace {

namespace fs = std::filesystem;
using testsupport::HostileInputs;

// Two worlds given the same folder share one store, which is how the start-up test relaunches over
// saved values.
engine::WorldOptions InFolder(const fs::path& dir) {
    engine::WorldOptions options;
    options.dataDir = dir;
    return options;
}

// Owns one initialised storage system over a scratch folder, plus the simulated crash kit that
// collects its reports. The registry is process-wide, so TearDown resets it to keep the kit from
// reaching later tests.
class HostileStoredValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an aborted run may have left.
        dir = fs::temp_directory_path() / ("trelvik-hostile-store-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        crash = std::make_shared<kits::SimulatedCrashReportKit>();
        kits::Registry::CrashReports.Install(crash);
        world = std::make_unique<engine::World>(InFolder(dir));
        system = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        system->Initialize();
    }
    void TearDown() override {
        // The world goes first, so its folder is not deleted while it is still alive.
        world.reset();
        kits::Registry::Reset();
        fs::remove_all(dir);
    }

    // Loads every variant of the item's stored text; `stored` turns a text into
    // what the store holds (the text itself, or its cipher text).
    template <class Item, class Value>
    std::size_t LoadVariants(Item& item, const Value& fallback, const std::string& key, bool encrypted,
                             std::size_t count) {
        // Variants are mutated from the readable text: for an encrypted item the stored value is
        // decrypted first, so that the damage reaches the parser behind the cipher and not just
        // the cipher.
        const std::string raw = world->Prefs().GetString(key);
        const std::string seed = encrypted ? system->Decrypt(raw) : raw;
        // An empty seed would mean that nothing is stored under this key, and the run would mutate
        // nothing real.
        EXPECT_FALSE(seed.empty()) << item.id();
        auto variants = HostileInputs::Mutations(seed, count);
        for (const auto& fixed : HostileInputs::FixedJsonCases()) variants.push_back(fixed);
        // A leading 0x01 byte marks a variant that already is cipher text. With a count of 400,
        // another 100 mutations of the cipher text are requested here.
        if (encrypted) {
            // The cipher text itself damaged as well.
            for (auto& damaged : HostileInputs::Mutations(raw, count / 4)) variants.push_back("\x01" + damaged);
        }
        std::size_t refused = 0;
        for (const auto& variant : variants) {
            // Marked variants lose the marker and are stored as they are, while the others pass
            // through Encrypt so that they decrypt to the hostile text.
            const bool rawCipher = encrypted && !variant.empty() && variant[0] == '\x01';
            std::string stored = rawCipher ? variant.substr(1) : variant;
            // An empty variant is stored as an empty string, since the cipher refuses empty text
            // and encrypting it would only skip the case.
            if (encrypted && !rawCipher && !variant.empty()) {
                try {
                    stored = system->Encrypt(variant);
                } catch (const std::exception&) {
                    continue;  // the cipher takes UTF-8 text only, so such a value is never stored
                }
            }
            if (!world->Prefs().SetString(key, stored)) continue;  // nor is text that is not UTF-8
            try {
                // Both outcomes are accepted: a normal return, or a std::exception with a message.
                // Anything else thrown escapes this loop and fails the test. The value loaded is
                // not compared, as a mutation may still be valid.
                item.Load(fallback);
            } catch (const std::exception& e) {
                EXPECT_FALSE(std::string(e.what()).empty()) << item.id();
                ++refused;
            }
        }
        return refused;
    }

    fs::path dir;
    std::shared_ptr<kits::SimulatedCrashReportKit> crash;
    std::unique_ptr<engine::World> world;
    // Points into the current world and must be set again whenever that world is replaced.
    StorageSystem* system = nullptr;
};

TEST_F(HostileStoredValuesTest, EveryStoredFormLoadsAHostileVariantToAValueOrAnError) {
    auto& s = *system;
    // These assignments put realistic text into the store as seeds. The attribution and referral
    // items get none here, so their seeds are whatever Initialize left there.
    s.storedInstalledGames.SetValue(ListString{{"com.halvoric.tilequest", "com.halvoric.bubblebay"}});
    s.storedPlayedGamesTimestamps.SetValue(DictionaryStringInt{{{"com.halvoric.tilequest", 1767225600}}});
    s.storedImagesLastModifiedTimes.SetValue(DictionaryStringString{{{"https://cdn.example/a.png", "Wed, 21 Oct"}}});
    s.storedProvidersEmails.SetValue(DictionaryIntString{{{3, "jane.doe@example.test"}}});
    s.storedPaypalProcessedCodes.SetValue(ListString{{"AB12", "CD34"}});
    s.storedPayouts.SetValue(
        ListPayout{ParseRecord<std::vector<Response_Payout>>(testsupport::ReadBackendFixture("payouts_list.json"))});
    s.storedRetentionDays.SetValue(12);
    s.storedCashout.SetValue(2.5f);
    s.storedTotalGameplayTime.SetValue(3600.5f);

    std::size_t refused = 0;
    refused += LoadVariants(s.storedInstalledGames, ListString{}, "storedInstalledGames", false, 800);
    refused += LoadVariants(s.storedPlayedGamesTimestamps, DictionaryStringInt{}, "storedPlayedGamesTimestamps", false, 800);
    refused += LoadVariants(s.storedImagesLastModifiedTimes, DictionaryStringString{}, "storedImagesLastModifiedTimes",
                            false, 800);
    refused += LoadVariants(s.storedAttributionData, TR_AttributionData{}, "storedAttributionData", false, 800);
    refused += LoadVariants(s.storedReferralData, ReferralData{}, "storedReferralData", false, 800);
    refused += LoadVariants(s.storedTotalGameplayTime, 0.f, "storedTotalGameplayTime", false, 200);
    // Encrypted items are not stored under their id, so the key has to be asked from the item.
    refused += LoadVariants(s.storedProvidersEmails, DictionaryIntString{}, s.storedProvidersEmails.ObfuscatedPrefKey(),
                            true, 400);
    refused += LoadVariants(s.storedPaypalProcessedCodes, ListString{}, s.storedPaypalProcessedCodes.ObfuscatedPrefKey(),
                            true, 400);
    refused += LoadVariants(s.storedPayouts, ListPayout{}, s.storedPayouts.ObfuscatedPrefKey(), true, 400);
    refused += LoadVariants(s.storedRetentionDays, 0, s.storedRetentionDays.ObfuscatedPrefKey(), true, 200);
    refused += LoadVariants(s.storedCashout, 0.f, s.storedCashout.ObfuscatedPrefKey(), true, 200);
    // About 6,200 mutations are requested above, besides the fixed cases. The lower bound catches
    // a run in which nearly everything loads and the refusal paths are hardly touched.
    EXPECT_GT(refused, 1000u) << "the variants reach the readers' refusals";
}

TEST_F(HostileStoredValuesTest, AStartUpOverHostileStoredValuesCompletesAndReportsEachByItsId) {
    // Well-formed JSON nested 100,000 arrays deep: a recursive reader without a depth limit could
    // exhaust the stack on it.
    const std::string deep = "{\"list\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    world->Prefs().SetString("storedInstalledGames", deep);
    // The number follows JSON grammar but is too large for a double.
    world->Prefs().SetString("storedReferralData", "{\"enabled\":1e999}");
    world->Prefs().SetString(system->storedPayouts.ObfuscatedPrefKey(), system->Encrypt(deep));
    // No item reads this key, so four hostile values lead to only three reports below.
    world->Prefs().SetString("storedFullNameIsNotAKey", deep);
    // The next world reads the file on disk, so a failed save would leave it nothing hostile to
    // load.
    ASSERT_TRUE(world->Prefs().Save());
    world.reset();
    // Drops what the first world may have reported, so the count below belongs to the second
    // start-up alone.
    crash->Clear();

    world = std::make_unique<engine::World>(InFolder(dir));
    system = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
    system->Initialize();
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_TRUE(system->storedInstalledGames.Value().list.empty());
    EXPECT_TRUE(system->storedPayouts.Value().payouts.empty());
    ASSERT_EQ(crash->Exceptions().size(), 3u);
    // Two of the hostile values contain "[[", so finding it in a message would mean that stored
    // text had leaked into a report.
    for (const auto& report : crash->Exceptions()) EXPECT_EQ(report.message.find("[["), std::string::npos);
}

}  // namespace
}  // namespace trelvik
