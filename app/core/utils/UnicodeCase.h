#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvik {

// Simple (one code point to one code point) upper- and lower-case mapping for
// the scripts of the string table's languages: Basic Latin, Latin-1, Latin
// Extended-A, the Romanian and Vietnamese letters of Latin Extended-B and
// Latin Extended Additional, Greek and Cyrillic. Other code points are left as
// they are. No language-specific rules (Turkish dotted/dotless i, final sigma)
// are applied; "ß" stays "ß" when upper-cased, as with simple case mapping.
//
// Texts are UTF-8; bytes that are not valid UTF-8 are copied unchanged.
struct UnicodeCase {
    static char32_t ToUpper(char32_t c);
    static char32_t ToLower(char32_t c);

    static std::string ToUpper(std::string_view utf8);
    static std::string ToLower(std::string_view utf8);

    // Decodes the code point starting at `pos` and advances past it. Returns
    // false (and advances by one byte) for an invalid or truncated sequence.
    static bool DecodeUtf8(std::string_view utf8, std::size_t& pos, char32_t& codePoint);
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace trelvik
