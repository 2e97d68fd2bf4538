/*
 * Builds a localization key from the item's prefix and a fixed suffix, and falls back to the
 * item's own field when no translation comes back.
 */
#include "app/earning/games/GameEntryTexts.h"

#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

namespace {

std::string KeyedOr(const PlayItemData& item, const char* suffix, const std::string& fallback) {
    const std::string& prefix = item.LocalizationKeyPrefix();
    if (prefix.empty()) return fallback;
    const std::string key = prefix + suffix;
    std::string text = LocalizationSystem::Localize(key);
    // A lookup that returns the key itself counts as missing, so "chess_title" coming back for
    // "chess_title" yields the fallback.
    return text == key ? fallback : text;
}

}  // namespace

std::string GameEntryTexts::Title(const PlayItemData& item) { return KeyedOr(item, "_title", item.app_name); }

std::string GameEntryTexts::Description(const PlayItemData& item) {
    return KeyedOr(item, "_desc", item.app_description);
}

}  // namespace trelvik
