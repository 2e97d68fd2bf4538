/*
 * Hides its object when enabled off a test device, and otherwise opens the preset selector through
 * the remote config system; the tap repeats the device check itself.
 */
#include "app/trust/devtools/UI_RCOpenPresetSelector.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"

namespace trelvik {

void UI_RCOpenPresetSelector::OnEnable() {
    ButtonElement::OnEnable();
    if (!GamesManagerSystem::OnTestDevice()) Object().SetActive(false);
}

void UI_RCOpenPresetSelector::OnButtonClick() {
    if (!GamesManagerSystem::OnTestDevice()) return;
    if (auto* config = TR_RemoteConfigSystem::Instance()) config->OpenPresetSelector();
}

}  // namespace trelvik
