#pragma once

#include <cstdint>
#include <string>

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UI_DownloadedTexture;

// The completed-offer popup: the offer's picture (its holder hidden when the
// offer has none) and the coins it brought, "12 500 <sprite name="coin_shadow">".
class UI_OfferwallCompletedOffersPopup : public UIBehaviour {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _iconHolder;
    engine::Ref<UI_DownloadedTexture> _offerIcon;
    engine::Ref<engine::Text> _rewardsCoins;

    // The coin tag that follows the amount.
    static std::string GetSpriteIcon() { return "<sprite name=\"coin_shadow\">"; }
    // The amount with its thousands grouped by a space, then the coin tag.
    static std::string RewardsText(std::int64_t coins);

    void Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
    using UIBehaviour::Activate;
};

}  // namespace trelvik
