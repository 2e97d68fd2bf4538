/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time through
 * a 24-bit value. Encode picks characters from kAlphabet by 6-bit index; Decode uses the inverse
 * table, built at compile time. Decode gathers bad characters into one flag bit and tests it once
 * at the end, discarding the output if it is set.
 */
#include "engine/text/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Marks a character outside the alphabet ('=' among them) in the decoding table.
constexpr std::uint32_t kInvalid = 0x100;

constexpr std::array<std::uint32_t, 256> DecodingTable() {
    std::array<std::uint32_t, 256> table{};
    // Valid entries are 0 to 63, so bit 8 of kInvalid cannot come from one and survives an OR with
    // them.
    for (auto& entry : table) entry = kInvalid;
    for (std::uint32_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr auto kDecoding = DecodingTable();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Rounds up to whole groups: 0 bytes give 0 characters, 1 to 3 give 4, and 4 give 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    char* o = out.data();
    const std::uint8_t* in = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 3; left -= 3, in += 3, o += 4) {
        // The bytes of "Man" make 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        const std::uint32_t v = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 0x3F];
        o[2] = kAlphabet[(v >> 6) & 0x3F];
        o[3] = kAlphabet[v & 0x3F];
    }
    if (left > 0) {
        // Absent bytes count as zero: "M" alone gives "TQ==", and "Ma" gives "TWE=".
        const std::uint32_t v = (std::uint32_t{in[0]} << 16) | (left == 2 ? std::uint32_t{in[1]} << 8 : 0);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 0x3F];
        o[2] = left == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
        o[3] = '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    // Must come first, since text.back() below needs a character.
    if (text.empty()) {
        return std::vector<std::uint8_t>{};
    }
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // '=' only at the end, one or two of them; everywhere else the table refuses it.
    const std::size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    // A padded last group is left to the code after the loop.
    const std::size_t quads = text.size() / 4 - (padding > 0 ? 1 : 0);
    std::vector<std::uint8_t> out(text.size() / 4 * 3 - padding);
    std::uint8_t* o = out.data();
    std::uint32_t invalid = 0;
    for (std::size_t q = 0; q < quads; ++q, in += 4, o += 3) {
        const std::uint32_t a = kDecoding[in[0]], b = kDecoding[in[1]], c = kDecoding[in[2]], d = kDecoding[in[3]];
        invalid |= a | b | c | d;
        const std::uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
        o[0] = static_cast<std::uint8_t>(v >> 16);
        o[1] = static_cast<std::uint8_t>(v >> 8);
        o[2] = static_cast<std::uint8_t>(v);
    }
    if (padding > 0) {
        // The bits below the last whole byte are ignored, as they always were.
        const std::uint32_t a = kDecoding[in[0]], b = kDecoding[in[1]], c = padding == 1 ? kDecoding[in[2]] : 0;
        invalid |= a | b | c;
        // "TR==" gives the same single byte as "TQ==", as the two differ in the dropped low bits.
        const std::uint32_t v = (a << 18) | (b << 12) | (c << 6);
        o[0] = static_cast<std::uint8_t>(v >> 16);
        if (padding == 1) o[1] = static_cast<std::uint8_t>(v >> 8);
    }
    if ((invalid & kInvalid) != 0) {
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
