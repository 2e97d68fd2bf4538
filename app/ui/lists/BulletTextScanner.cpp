#include "app/ui/lists/BulletTextScanner.h"

#include <cstddef>

namespace trelvik {

namespace {

constexpr std::string_view kBullet = "\xE2\x80\xA2";  // U+2022

// The byte length of the white-space character at the position, 0 when there is none.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t left = text.size() - at;
    if (left == 0) return 0;
    unsigned char b0 = byte(at);
    if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) return 1;
    if (left >= 2 && b0 == 0xC2 && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0)) return 2;
    if (left < 3) return 0;
    unsigned char b1 = byte(at + 1);
    unsigned char b2 = byte(at + 2);
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;                 // U+1680
    if (b0 == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
        return 3;                                                         // U+2000..200A, 2028, 2029, 202F
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;                 // U+205F
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;                 // U+3000
    return 0;
}

std::size_t SkipWhiteSpace(std::string_view text, std::size_t at) {
    while (std::size_t length = WhiteSpaceAt(text, at)) at += length;
    return at;
}

// The byte length of the UTF-8 character that starts at the position (1 for a
// stray byte, so the scan always moves on).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    unsigned char b = static_cast<unsigned char>(text[at]);
    std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return at + length <= text.size() ? length : 1;
}

bool IsLineStart(std::string_view text, std::size_t at) { return at == 0 || text[at - 1] == '\n'; }

// From a line start, blanks (blank lines too) up to the first other character.
struct LineScan {
    std::size_t reached;  // that character, or the end
    bool opensBullet;     // it is a "•"
};

LineScan ScanLine(std::string_view text, std::size_t lineStart) {
    std::size_t at = SkipWhiteSpace(text, lineStart);
    return {at, text.substr(at, kBullet.size()) == kBullet};
}

std::string NormaliseLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

}  // namespace

std::vector<std::string> BulletTextScanner::Extract(std::string_view source) {
    const std::string normalised = NormaliseLineBreaks(source);
    const std::string_view text = normalised;
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (at < text.size()) {
        // The next line start from which blanks lead to a bullet. A line that
        // holds no bullet is passed over whole: no later start inside it can
        // open one.
        std::size_t lineStart = at;
        if (!IsLineStart(text, lineStart)) {
            std::size_t lineBreak = text.find('\n', lineStart);
            if (lineBreak == std::string_view::npos) break;
            lineStart = lineBreak + 1;
        }
        LineScan line = ScanLine(text, lineStart);
        if (!line.opensBullet) {
            // Every line start up to where the blanks ended reaches the same
            // character, so none of them opens a bullet either.
            at = line.reached > lineStart ? line.reached : lineStart + 1;
            continue;
        }
        std::size_t afterBullet = line.reached + kBullet.size();
        std::size_t start = SkipWhiteSpace(text, afterBullet);
        if (start == text.size()) {
            // Only blanks remain: the text is the last of them; a bare "•" at
            // the end gives nothing.
            if (start > afterBullet) {
                std::size_t last = afterBullet;
                while (last + WhiteSpaceAt(text, last) < start) last += WhiteSpaceAt(text, last);
                texts.emplace_back(text.substr(last));
            }
            break;
        }
        // At least one character, then up to the first line start that opens
        // a bullet, or the end.
        std::size_t end = start + CharacterLength(text, start);
        while (end < text.size()) {
            if (!IsLineStart(text, end)) {
                end += CharacterLength(text, end);
                continue;
            }
            LineScan next = ScanLine(text, end);
            if (next.opensBullet) break;
            end = next.reached > end ? next.reached : end + CharacterLength(text, end);
        }
        if (end > start) texts.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return texts;
}

}  // namespace trelvik
