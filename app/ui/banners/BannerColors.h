#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/Color.h"

namespace trelvik {

// Colours of the banners' backgrounds, given in HTML notation.
struct BannerColors {
    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); none for
    // any other text.
    static std::optional<engine::Color> TryParseHtml(std::string_view text);
};

}  // namespace trelvik
