#include "app/core/utils/UnicodeCase.h"

#include <array>

namespace trelvik {

namespace {

// Lower-case letters first..last, every `step`th code point, whose upper-case
// form is the code point plus `delta`. Each row is a one-to-one pairing, so the
// same table serves both directions.
struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t step;
    int delta;
};

constexpr CaseRange kPairs[] = {
    {0x0061, 0x007A, 1, -32},              // a-z
    {0x00E0, 0x00F6, 1, -32},              // à-ö
    {0x00F8, 0x00FE, 1, -32},              // ø-þ
    {0x00FF, 0x00FF, 1, 0x0178 - 0x00FF},  // ÿ Ÿ
    {0x0101, 0x012F, 2, -1},               // ā .. į
    {0x0133, 0x0137, 2, -1},               // ĳ .. ķ
    {0x013A, 0x0148, 2, -1},               // ĺ .. ň
    {0x014B, 0x0177, 2, -1},               // ŋ .. ŷ
    {0x017A, 0x017E, 2, -1},               // ź .. ž
    {0x01A1, 0x01A1, 1, -1},               // ơ
    {0x01B0, 0x01B0, 1, -1},               // ư
    {0x0201, 0x021F, 2, -1},               // ȁ .. ș ț .. ȟ
    {0x03AC, 0x03AC, 1, 0x0386 - 0x03AC},  // ά
    {0x03AD, 0x03AF, 1, 0x0388 - 0x03AD},  // έ ή ί
    {0x03B1, 0x03C1, 1, -32},              // α-ρ
    {0x03C3, 0x03CB, 1, -32},              // σ-ϋ
    {0x03CC, 0x03CC, 1, 0x038C - 0x03CC},  // ό
    {0x03CD, 0x03CE, 1, 0x038E - 0x03CD},  // ύ ώ
    {0x0430, 0x044F, 1, -32},              // а-я
    {0x0450, 0x045F, 1, -80},              // ѐ-џ (ё, є, і, ї, ў ...)
    {0x0461, 0x0481, 2, -1},               // ѡ .. ҁ
    {0x048B, 0x04BF, 2, -1},               // ҋ .. ҿ (ґ ...)
    {0x04C2, 0x04CE, 2, -1},               // ӂ .. ӎ
    {0x04CF, 0x04CF, 1, 0x04C0 - 0x04CF},  // ӏ
    {0x04D1, 0x052F, 2, -1},               // ӑ .. ԯ
    {0x1E01, 0x1E95, 2, -1},               // ḁ .. ẕ
    {0x1EA1, 0x1EFF, 2, -1},               // ạ .. ỿ (Vietnamese)
};

struct OneWay {
    char32_t from;
    char32_t to;
};

// Letters whose case partner maps back to a different letter.
constexpr std::array<OneWay, 4> kUpperOnly{{
    {0x00B5, 0x039C},  // micro sign -> capital mu
    {0x0131, 0x0049},  // dotless i -> I
    {0x017F, 0x0053},  // long s -> S
    {0x03C2, 0x03A3},  // final sigma -> capital sigma
}};
constexpr std::array<OneWay, 2> kLowerOnly{{
    {0x0130, 0x0069},  // capital I with dot -> i
    {0x1E9E, 0x00DF},  // capital sharp s -> ß
}};

bool InRow(const CaseRange& row, char32_t c) {
    return c >= row.first && c <= row.last && (c - row.first) % row.step == 0;
}

template <class Map>
std::string MapText(std::string_view utf8, Map map) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t start = pos;
        char32_t c = 0;
        if (UnicodeCase::DecodeUtf8(utf8, pos, c)) {
            UnicodeCase::AppendUtf8(out, map(c));
        } else {
            out.append(utf8.substr(start, pos - start));
        }
    }
    return out;
}

}  // namespace

char32_t UnicodeCase::ToUpper(char32_t c) {
    if (c < 0x80) {
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    }
    for (const OneWay& m : kUpperOnly) {
        if (m.from == c) {
            return m.to;
        }
    }
    for (const CaseRange& row : kPairs) {
        if (InRow(row, c)) {
            return static_cast<char32_t>(static_cast<int>(c) + row.delta);
        }
    }
    return c;
}

char32_t UnicodeCase::ToLower(char32_t c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    for (const OneWay& m : kLowerOnly) {
        if (m.from == c) {
            return m.to;
        }
    }
    for (const CaseRange& row : kPairs) {
        char32_t lower = static_cast<char32_t>(static_cast<int>(c) - row.delta);
        if (InRow(row, lower)) {
            return lower;
        }
    }
    return c;
}

std::string UnicodeCase::ToUpper(std::string_view utf8) {
    return MapText(utf8, [](char32_t c) { return ToUpper(c); });
}

std::string UnicodeCase::ToLower(std::string_view utf8) {
    return MapText(utf8, [](char32_t c) { return ToLower(c); });
}

bool UnicodeCase::DecodeUtf8(std::string_view utf8, std::size_t& pos, char32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    if (pos + length > utf8.size()) {
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    codePoint = value;
    pos += length;
    return true;
}

void UnicodeCase::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace trelvik
