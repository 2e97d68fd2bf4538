#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace trelvik {

// A font or sprite asset of the text renderer, by name.
struct TextRendererAsset {
    std::string name;
};

// The text renderer's settings asset ("TMP Settings"): its default assets.
struct TMPSettings {
    const TextRendererAsset* m_defaultFontAsset = nullptr;
    const TextRendererAsset* m_defaultSpriteAsset = nullptr;

    static TMPSettings& Load();
};

// Gives the text renderer an embedded game's default font and sprite asset
// while it lives; on destruction each field it still holds goes back to none.
class TextMeshProSettingsSetter : public engine::Component {
public:
    // ---- designer data
    const TextRendererAsset* _defaultFont = nullptr;
    const TextRendererAsset* _defaultSpriteAsset = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TMPSettings* _settings = nullptr;
};

}  // namespace trelvik
