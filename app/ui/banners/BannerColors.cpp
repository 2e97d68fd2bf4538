/*
 * Turns an HTML colour text into channels from 0 to 1. It reads all characters after the # as hex
 * digits first, rejecting the text at the first other character, and then picks the notation by
 * the number of digits.
 */
#include "app/ui/banners/BannerColors.h"

#include <vector>

namespace trelvik {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> BannerColors::TryParseHtml(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    std::vector<int> digits;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        digits.push_back(digit);
    }
    std::vector<float> channels;
    if (digits.size() == 3) {
        // A short digit counts as if written twice, and 17 = 16 + 1 does that: 8 gives 136, the
        // value of 88, and f gives 255.
        for (int digit : digits) channels.push_back(static_cast<float>(digit * 17) / 255.f);
    } else if (digits.size() == 6 || digits.size() == 8) {
        // The high digit comes first: 8 and 0 give 8 * 16 + 0 = 128, about 0.502. The even digit
        // count keeps i + 1 in range.
        for (std::size_t i = 0; i < digits.size(); i += 2)
            channels.push_back(static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.f);
    } else {
        return std::nullopt;
    }
    // Without an alpha pair the colour is opaque.
    return engine::Color{channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.f};
}

}  // namespace trelvik
