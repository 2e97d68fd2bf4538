#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/text/Base64.h"

namespace {

using engine::Base64;

std::string OpenSslEncode(const std::vector<std::uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The strict rule the decoder has always kept: only the standard alphabet, a
// length that is a multiple of four, at most two '=' and only at the end.
bool Canonical(const std::string& text) {
    if (text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '+' || c == '/';
        if (c == '=') {
            if (i + 2 < text.size()) return false;
            ++padding;
        } else if (!alphabet || padding > 0) {
            return false;
        }
    }
    return true;
}

TEST(Base64, EncodesAsOpenSslAndDecodesBackAtEveryLength) {
    std::mt19937 random(7);
    for (std::size_t length = 0; length < 100; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        const std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text, OpenSslEncode(bytes)) << length;
        EXPECT_EQ(Base64::Decode(text), bytes) << length;
    }
}

// Bytes outside the small alphabet below: blanks, NUL, other punctuation, UTF-8.
TEST(Base64, ForeignBytesAreRefused) {
    const std::vector<std::string> refused = {" QUJD", "QU JD", std::string("QUJ\0", 4), "QUJD\xC3\xA9==", "QUJDR%==",
                                              "QUJD\r\n", "QUJ\x7F"};
    for (const auto& text : refused) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

// Every text of four and eight characters over a small alphabet: taken exactly
// when the strict rule takes it, and then read as OpenSSL reads it.
TEST(Base64, AcceptsExactlyTheTextsTheStrictRuleAccepts) {
    const std::string alphabet = "AQz+/=-\n";
    std::vector<std::string> texts;
    for (std::size_t n = 0; n < 4096; ++n) {
        std::string text;
        for (std::size_t i = 0, v = n; i < 4; ++i, v /= alphabet.size()) text += alphabet[v % alphabet.size()];
        texts.push_back(text);
        texts.push_back("QUJD" + text);
    }
    for (const auto& text : texts) {
        const auto decoded = Base64::Decode(text);
        ASSERT_EQ(decoded.has_value(), Canonical(text)) << text;
        if (!decoded) continue;
        std::vector<std::uint8_t> expected(text.size() / 4 * 3);
        const int n = EVP_DecodeBlock(expected.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
        const std::size_t padding = static_cast<std::size_t>(std::count(text.begin(), text.end(), '='));
        expected.resize(static_cast<std::size_t>(n) - padding);
        EXPECT_EQ(*decoded, expected) << text;
    }
}

}  // namespace
