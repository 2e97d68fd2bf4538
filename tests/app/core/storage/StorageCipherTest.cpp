#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/storage/EncryptionHelper.h"
#include "app/core/storage/StorageCipherError.h"
#include "app/core/storage/StorageCipherSettings.h"
#include "app/core/storage/TR_Encryptor.h"

namespace trelvik {
namespace {

using Cause = StorageCipherError::Cause;

const std::string Key256 = "0123456789abcdef0123456789abcdef";
const std::string Key128 = "0123456789abcdef";
const std::string Iv = "fedcba9876543210";

// Fixed material and settings for the derivation vector below (not the build's).
const std::string TestMaterialCrLf =
    "Trelvik test key material, line one.\r\n"
    "Second line: 0123456789 abcdefghij KLMNOPQRST uvwxyz.\r\n"
    "Third line, with some more text to slice from.\r\n"
    "Last line.\r\n";
const std::string TestMaterialLf =
    "Trelvik test key material, line one.\n"
    "Second line: 0123456789 abcdefghij KLMNOPQRST uvwxyz.\n"
    "Third line, with some more text to slice from.\n"
    "Last line.\n";
constexpr StorageCipherParameters TestParameters{
    {3, 30, 61, 95, 24, 16},
    5,
    17,
    "0123456789ABCDEFGHIJabcdefghij!#$%&()*+,-./:;<=>?@",
};

std::filesystem::path ShippedKeyMaterialPath() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../assets" /
           std::string(StorageCipherSettings::KeyMaterialAsset);
}

// Expects `call` to raise StorageCipherError with the given cause and argument.
template <typename Call>
void ExpectCipherError(Call call, Cause cause, const std::string& argument) {
    try {
        call();
        ADD_FAILURE() << "no error raised, expected one naming " << argument;
    } catch (const StorageCipherError& error) {
        EXPECT_EQ(error.GetCause(), cause) << error.what();
        EXPECT_EQ(error.Argument(), argument) << error.what();
        EXPECT_NE(std::string(error.what()).find(argument), std::string::npos) << error.what();
    }
}

// Raw AES-CBC of whole blocks without padding, to craft cipher texts the app never writes.
std::string EncryptBlocksWithoutPadding(const std::string& key, const std::string& iv, const std::string& blocks) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::vector<unsigned char> out(blocks.size() + 16);
    int written = 0, finalWritten = 0;
    EVP_EncryptUpdate(ctx, out.data(), &written, reinterpret_cast<const unsigned char*>(blocks.data()),
                      static_cast<int>(blocks.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + written, &finalWritten);
    EVP_CIPHER_CTX_free(ctx);
    std::string base64(4 * ((written + finalWritten + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), out.data(),
                                       written + finalWritten);
    base64.resize(static_cast<std::size_t>(length));
    return base64;
}

// Known answers made once with the OpenSSL command line:
//   hex() { printf '%s' "$1" | xxd -p -c 1000 | tr -d '\n'; }
//   printf '%s' storedSessionNumber |
//       openssl enc -aes-256-cbc -K "$(hex 0123456789abcdef0123456789abcdef)" -iv "$(hex fedcba9876543210)" -base64 -A
//   printf '%s' 'Grüße, 東京' |
//       openssl enc -aes-128-cbc -K "$(hex 0123456789abcdef)" -iv "$(hex fedcba9876543210)" -base64 -A
TEST(TR_EncryptorTest, MatchesOpenSslCommandLineForEachKeySize) {
    const TR_Encryptor aes256(Key256, Iv);
    EXPECT_EQ(aes256.Encrypt("storedSessionNumber"), "vRQg3dsOpWcb4n0F0huoKdWxm3oblmfad6tHnCnFYBs=");
    EXPECT_EQ(aes256.Decrypt("vRQg3dsOpWcb4n0F0huoKdWxm3oblmfad6tHnCnFYBs="), "storedSessionNumber");

    const TR_Encryptor aes128(Key128, Iv);
    EXPECT_EQ(aes128.Encrypt("Grüße, 東京"), "bL6CnmGd8v6aHILW82wqCQ==");
    EXPECT_EQ(aes128.Decrypt("bL6CnmGd8v6aHILW82wqCQ=="), "Grüße, 東京");
}

TEST(TR_EncryptorTest, SameTextGivesSameBase64AndDistinctTextsDiffer) {
    const TR_Encryptor cipher(Key256, Iv);
    EXPECT_EQ(cipher.Encrypt("storedCashout"), cipher.Encrypt("storedCashout"));
    EXPECT_NE(cipher.Encrypt("storedCashout"), cipher.Encrypt("storedCashouT"));
    EXPECT_NE(cipher.Encrypt("a"), cipher.Encrypt("a "));
}

TEST(TR_EncryptorTest, RoundTripsUtf8AndMultiBlockTexts) {
    const TR_Encryptor cipher(Key256, Iv);
    const std::vector<std::string> texts = {
        "x",
        "exactly sixteen!",  // a whole block: padding adds another
        "Grüße aus Köln – ½ € · 東京 · 🎉",
        "{\"dict\":{\"-1\":\"a@b.c\"}}",
        std::string(1000, 'z') + "ü",
        std::string("embedded\0zero", 13),
    };
    for (const auto& text : texts) {
        EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(text)), text) << text;
    }
}

TEST(TR_EncryptorTest, RejectsBadArgumentsNamingThem) {
    const TR_Encryptor good(Key256, Iv);
    const std::string valid = good.Encrypt("value");

    ExpectCipherError([&] { good.Encrypt(""); }, Cause::EmptyArgument, "plainText");
    ExpectCipherError([&] { good.Decrypt(""); }, Cause::EmptyArgument, "encrypted");
    ExpectCipherError([&] { TR_Encryptor("", Iv).Encrypt("value"); }, Cause::EmptyArgument, "key");
    ExpectCipherError([&] { TR_Encryptor(Key256, "").Encrypt("value"); }, Cause::EmptyArgument, "iv");
    ExpectCipherError([&] { TR_Encryptor("", Iv).Decrypt(valid); }, Cause::EmptyArgument, "key");
    ExpectCipherError([&] { TR_Encryptor(Key256, "").Decrypt(valid); }, Cause::EmptyArgument, "iv");
    ExpectCipherError([&] { TR_Encryptor(Key256.substr(0, 20), Iv).Encrypt("value"); }, Cause::InvalidKey, "key");
    ExpectCipherError([&] { TR_Encryptor(Key256, Iv.substr(0, 8)).Decrypt(valid); }, Cause::InvalidKey, "iv");
    ExpectCipherError([&] { good.Encrypt("\xff\xfe not text"); }, Cause::InvalidText, "plainText");
}

TEST(TR_EncryptorTest, RejectsCorruptCipherTexts) {
    const TR_Encryptor cipher(Key256, Iv);
    const std::vector<std::string> notBase64 = {
        "not base64!", "abc", "ab=c", "a===", "====", "QUJD\n", " QUJD", "QU J", "QUJD-_==", "QU=D",
    };
    for (const auto& text : notBase64) {
        SCOPED_TRACE(text);
        ExpectCipherError([&] { cipher.Decrypt(text); }, Cause::InvalidBase64, "encrypted");
    }

    // Valid Base64, but not a whole number of cipher blocks.
    ExpectCipherError([&] { cipher.Decrypt("QUJD"); }, Cause::InvalidCiphertext, "encrypted");
    const std::string valid = cipher.Encrypt("value");
    ExpectCipherError([&] { cipher.Decrypt(valid.substr(0, valid.size() - 4) + "QUJD"); }, Cause::InvalidCiphertext,
                      "encrypted");

    // A block whose last byte (0x41) is no valid padding length.
    ExpectCipherError([&] { cipher.Decrypt(EncryptBlocksWithoutPadding(Key256, Iv, std::string(16, 'A'))); },
                      Cause::InvalidCiphertext, "encrypted");

    // Correct padding around bytes that are not UTF-8.
    const std::string notUtf8 = std::string("\xc3\x28 broken text") + std::string(2, '\x02');
    ExpectCipherError([&] { cipher.Decrypt(EncryptBlocksWithoutPadding(Key256, Iv, notUtf8)); }, Cause::InvalidText,
                      "encrypted");
}

TEST(TR_EncryptorTest, ErrorMessagesNeverCarryTheText) {
    const TR_Encryptor cipher(Key256, Iv);
    try {
        cipher.Encrypt("secret-value\xff");
        FAIL() << "expected an error";
    } catch (const StorageCipherError& error) {
        EXPECT_EQ(std::string(error.what()).find("secret-value"), std::string::npos);
    }
}

// The derivation vector, made once with the OpenSSL command line from TestMaterialCrLf
// and TestParameters (offsets 3, 30, 61, 95; key 24 bytes; vector 16 bytes; skips 5, 17):
//   MAT=$'Trelvik test key material, line one.\r\nSecond line: ...\r\n'   # TestMaterialCrLf
//   DER='0123456789ABCDEFGHIJabcdefghij!#$%&()*+,-./:;<=>?@'
//   enc() { printf '%s' "$3" | openssl enc -aes-192-cbc -K "$(hex "$1")" -iv "$(hex "$2")" -base64 -A; }
//   K1=$(printf '%s' "${MAT:3:24}" | rev); I1=${MAT:30:16}
//   K2=$(printf '%s' "${MAT:61:24}" | rev); I2=${MAT:95:16}
//   B1=$(enc "$K1" "$I1" "$DER"); B2=$(enc "$K2" "$I2" "$DER")
//   enc "${B1:5:24}" "${B2:17:16}" storedSessionNumber     # -> L3x6eG/72LTS4kRjTmh6/rylqKh5pThOsswPDsu6zZM=
//   enc "${B1:5:24}" "${B2:17:16}" 7                       # -> Gty9U7OxPTfx+xJaxvsdhA==
TEST(EncryptionHelperTest, DerivesTheKnownStorageCipherFromFixedMaterial) {
    const EncryptionHelper helper(TestMaterialCrLf, TestParameters);
    EXPECT_EQ(helper.Encrypt("storedSessionNumber"), "L3x6eG/72LTS4kRjTmh6/rylqKh5pThOsswPDsu6zZM=");
    EXPECT_EQ(helper.Encrypt("7"), "Gty9U7OxPTfx+xJaxvsdhA==");
    EXPECT_EQ(helper.Decrypt("Gty9U7OxPTfx+xJaxvsdhA=="), "7");
}

TEST(EncryptionHelperTest, LineFeedAndCrLfMaterialGiveTheSameKey) {
    const EncryptionHelper fromCrLf(TestMaterialCrLf, TestParameters);
    const EncryptionHelper fromLf(TestMaterialLf, TestParameters);
    EXPECT_EQ(fromLf.Encrypt("storedSessionNumber"), "L3x6eG/72LTS4kRjTmh6/rylqKh5pThOsswPDsu6zZM=");
    EXPECT_EQ(fromLf.Encrypt("storedFullName"), fromCrLf.Encrypt("storedFullName"));
    EXPECT_EQ(fromCrLf.Decrypt(fromLf.Encrypt("Grüße")), "Grüße");
}

TEST(EncryptionHelperTest, OtherMaterialGivesAnotherKeyThatCannotReadTheValues) {
    const EncryptionHelper helper(TestMaterialCrLf, TestParameters);
    std::string otherMaterial = TestMaterialCrLf;
    otherMaterial[10] = 'X';  // inside the first key slice
    const EncryptionHelper other(otherMaterial, TestParameters);
    EXPECT_NE(other.Encrypt("storedSessionNumber"), helper.Encrypt("storedSessionNumber"));
    EXPECT_THROW(other.Decrypt(helper.Encrypt("storedSessionNumber")), StorageCipherError);
}

TEST(EncryptionHelperTest, RejectsMaterialTooShortForTheSettings) {
    ExpectCipherError([] { EncryptionHelper helper(TestMaterialCrLf.substr(0, 100), TestParameters); },
                      Cause::InvalidKeyMaterial, "keyMaterial");
    ExpectCipherError([] { EncryptionHelper helper(""); }, Cause::InvalidKeyMaterial, "keyMaterial");
}

TEST(EncryptionHelperTest, RejectsSettingsThatCannotYieldAnAesKey) {
    StorageCipherParameters oddKey = TestParameters;
    oddKey.numbers[StorageCipherParameters::KeyLengthIndex] = 20;
    StorageCipherParameters pastTheText = TestParameters;
    pastTheText.keySkip = 70;
    for (const auto& parameters : {oddKey, pastTheText}) {
        ExpectCipherError([&] { EncryptionHelper helper(TestMaterialCrLf, parameters); }, Cause::InvalidKey,
                          "parameters");
    }
}

// Pins the shipped key material and the build's settings: a change to either
// makes every value already stored on a device unreadable. Made once with the
// same OpenSSL commands as above, with the asset's LF turned into CR LF, offsets
// 61, 149, 318, 457, a 32-byte key (aes-256-cbc), skips 11 and 27.
TEST(EncryptionHelperTest, ShippedMaterialStillDerivesTheSameStorageKey) {
    const auto material = EncryptionHelper::ReadKeyMaterialFile(ShippedKeyMaterialPath());
    ASSERT_TRUE(material.has_value());
    const EncryptionHelper helper(*material);
    EXPECT_EQ(helper.Encrypt("storedSessionNumber"), "8whCfWV2CeDBgfRXTJF7kwcAoj4uLRCHHBgJezgM+R0=");
    EXPECT_EQ(helper.Decrypt(helper.Encrypt("Grüße, 東京")), "Grüße, 東京");
}

TEST(EncryptionHelperTest, ReadingAMissingMaterialFileGivesNothing) {
    EXPECT_FALSE(EncryptionHelper::ReadKeyMaterialFile(ShippedKeyMaterialPath().parent_path() / "no-such-file.txt"));
}

}  // namespace
}  // namespace trelvik
