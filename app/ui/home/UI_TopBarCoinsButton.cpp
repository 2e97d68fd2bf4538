/*
 * Turns a tap into an analytics event and then a popup request. The event goes first, so the tap
 * is reported even when the popup data or the commander is absent.
 */
#include "app/ui/home/UI_TopBarCoinsButton.h"

#include <string>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/UICommander.h"

namespace trelvik {

void UI_TopBarCoinsButton::OnButtonClick() {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogTopBarEvent(kArea);
    auto* commander = UICommander::Instance();
    if (!commander || !_dataState) {
        UILogger::Log([] { return std::string("UI_TopBarCoinsButton: no popup to show"); }, LogSeverity::Error);
        return;
    }
    commander->ShowPopupByData(*_dataState);
}

}  // namespace trelvik
