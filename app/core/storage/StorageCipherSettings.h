#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace trelvik {

// How the storage key and vector are derived from the key material. Every value
// here is a build setting: changing any of them (or the key-material asset)
// makes every encrypted value already on a device unreadable.
struct StorageCipherParameters {
    // Four offsets into the key material, then the key length and the vector length.
    std::array<std::size_t, 6> numbers{};
    // Leading Base64 characters skipped before the final key / final vector are taken.
    std::size_t keySkip = 0;
    std::size_t ivSkip = 0;
    // Fixed ASCII text enciphered by the two intermediate ciphers.
    std::string_view derivationText;

    // Positions in `numbers`.
    static constexpr std::size_t FirstKeyOffsetIndex = 0;
    static constexpr std::size_t FirstIvOffsetIndex = 1;
    static constexpr std::size_t SecondKeyOffsetIndex = 2;
    static constexpr std::size_t SecondIvOffsetIndex = 3;
    static constexpr std::size_t KeyLengthIndex = 4;
    static constexpr std::size_t IvLengthIndex = 5;

    static constexpr std::size_t DerivationTextLength = 50;
    static constexpr std::size_t AesBlockSize = 16;

    constexpr std::size_t KeyLength() const { return numbers[KeyLengthIndex]; }
    constexpr std::size_t IvLength() const { return numbers[IvLengthIndex]; }

    // Base64 characters (without the trailing '=' padding) that the intermediate
    // ciphers produce for the derivation text.
    static constexpr std::size_t DerivedBase64Characters() {
        constexpr std::size_t cipherBytes = (DerivationTextLength / AesBlockSize + 1) * AesBlockSize;
        constexpr std::size_t padding = (3 - cipherBytes % 3) % 3;
        return (cipherBytes + 2) / 3 * 4 - padding;
    }

    // True when the parameters can yield an AES key and a 16-byte vector.
    constexpr bool IsValid() const {
        const std::size_t key = KeyLength();
        if (key != 16 && key != 24 && key != 32) return false;
        if (IvLength() != AesBlockSize) return false;
        if (derivationText.size() != DerivationTextLength) return false;
        for (char c : derivationText) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
        }
        // Stay clear of the trailing '=' padding characters of the Base64 text.
        const std::size_t usable = DerivedBase64Characters();
        return keySkip + key <= usable && ivSkip + IvLength() <= usable;
    }
};

namespace StorageCipherSettings {

// Name of the key-material text among the app's read-only assets.
inline constexpr std::string_view KeyMaterialAsset = "storage_key_material.txt";

// The app's bundle identifier; the derivation text is formed from it.
inline constexpr std::string_view Identifier = "com.trelvik.app";

inline constexpr StorageCipherParameters Parameters{
    {61, 149, 318, 457, 32, 16},
    11,
    27,
    "com.trelvik.app|ppa.kivlert.moc|com.trelvik.app|st",
};

static_assert(Parameters.IsValid(), "storage cipher settings must yield an AES-256 key and a 16-byte vector");
static_assert(Parameters.derivationText.substr(0, Identifier.size()) == Identifier,
              "the derivation text is formed from the bundle identifier");

}  // namespace StorageCipherSettings

}  // namespace trelvik
