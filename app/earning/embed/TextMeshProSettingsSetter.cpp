/*
 * Puts a game's default font and sprite asset into the one process-wide settings object on Awake
 * and takes them out on destruction.
 */
#include "app/earning/embed/TextMeshProSettingsSetter.h"

namespace trelvik {

TMPSettings& TMPSettings::Load() {
    static TMPSettings settings;
    return settings;
}

void TextMeshProSettingsSetter::Awake() {
    _settings = &TMPSettings::Load();
    _settings->m_defaultFontAsset = _defaultFont;
    _settings->m_defaultSpriteAsset = _defaultSpriteAsset;
}

void TextMeshProSettingsSetter::OnDestroy() {
    if (!_settings) return;
    // Another setter may have written its own font since Awake; the comparison keeps that newer
    // value in place.
    if (_settings->m_defaultFontAsset == _defaultFont) _settings->m_defaultFontAsset = nullptr;
    if (_settings->m_defaultSpriteAsset == _defaultSpriteAsset) _settings->m_defaultSpriteAsset = nullptr;
}

}  // namespace trelvik
