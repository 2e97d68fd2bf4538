/*
 * Shows one preset name in a row that the list reuses while scrolling. Init therefore sets
 * everything anew, including the colour, which it takes from the saved preset name and not from
 * the row's earlier use.
 */
#include "app/trust/devtools/TR_RCConfigObject.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/trust/devtools/TR_RCConfigsController.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

void TR_RCConfigObject::Init(const std::string& name, float y) {
    _presetName = name;
    auto& rect = static_cast<engine::Node&>(Object()).Rect();
    rect.anchoredPosition = {0, y};
    if (auto* text = _configNameText.Get()) text->text = name;
    auto& prefs = GetWorld().Prefs();
    SetSelected(prefs.HasKey(TR_RemoteConfigSystem::kSAVED_PRESET_NAME) &&
                prefs.GetString(TR_RemoteConfigSystem::kSAVED_PRESET_NAME) == name);
}

void TR_RCConfigObject::SetSelected(bool selected) {
    if (auto* background = _background.Get()) background->color = selected ? kSelectedColor : kUnselectedColor;
}

// The background colour is the only record of the selection, so a row without a background is
// never selected.
bool TR_RCConfigObject::IsSelected() const {
    auto* background = _background.Get();
    return background && background->color == kSelectedColor;
}

void TR_RCConfigObject::OnButtonClick() {
    // The list is cleared first because this row is normally part of it; the other order would
    // turn its own green off again.
    if (auto* list = TR_RCConfigsController::Instance()) list->PaintAllUnselected();
    SetSelected(true);
    if (auto* config = TR_RemoteConfigSystem::Instance()) config->SetConfigsForNextLoad(_presetName);
}

}  // namespace trelvik
