#include "tests/support/TutorialSeeding.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/core/storage/EncryptionHelper.h"
#include "app/core/storage/StorageCipherSettings.h"
#include "app/core/storage/StoredValueText.h"
#include "app/core/utils/TimeStamp.h"
#include "engine/assets/Assets.h"

namespace trelvik::testing {

namespace {

constexpr const char* kTutorialShownId = "storedMainTutorialShown";
constexpr const char* kTasksTutorialLastShownId = "storedTasksTutorialLastShown";
constexpr const char* kTasksTutorialShowCountId = "storedTasksTutorialShowCount";
// A day number (since 0001-01-01) some seven hundred years from now.
constexpr std::int64_t kTasksTutorialShownDay = 1'000'000;

// The storage cipher of the app's own key material.
const EncryptionHelper& StorageCipher() {
    static const EncryptionHelper cipher = [] {
        auto material = engine::Assets().LoadText(StorageCipherSettings::KeyMaterialAsset);
        if (!material) throw std::runtime_error("the storage key material asset is not found");
        return EncryptionHelper(*material);
    }();
    return cipher;
}

}  // namespace

void MarkTutorialShown(engine::PreferenceStore& prefs) {
    const auto& cipher = StorageCipher();
    const std::string key = cipher.Encrypt(kTutorialShownId);
    if (!prefs.GetString(key).empty()) return;
    prefs.SetString(key, cipher.Encrypt(StoredValueText::FormatBool(true)));
    // The tasks tutorial counts as shown on a day far ahead, so its cooldown
    // keeps it out of runs about other things; its own tests leave it out.
    prefs.SetString(cipher.Encrypt(kTasksTutorialLastShownId),
                    cipher.Encrypt(StoredValueText::FormatLong(kTasksTutorialShownDay * TimeStamp::TicksPerDay)));
    prefs.SetString(cipher.Encrypt(kTasksTutorialShowCountId), cipher.Encrypt(StoredValueText::FormatInt(1)));
}

void MarkTutorialShownInDataFolder(const std::filesystem::path& dataDir) {
    const auto file = dataDir / "preferences.json";
    std::error_code error;
    if (std::filesystem::exists(file, error)) return;
    engine::PreferenceStore prefs(file);
    prefs.Load();
    MarkTutorialShown(prefs);
    if (!prefs.Save()) throw std::runtime_error("the data folder's store is not written: " + prefs.LastSaveError());
}

}  // namespace trelvik::testing
