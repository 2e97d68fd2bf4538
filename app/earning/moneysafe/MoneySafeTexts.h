#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/localization/LocalizedText_Parameterized.h"
#include "app/ui/states/UIStateWithData.h"
#include "app/records/backend/MoneySafeOpenResponse.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The reward screen of an opened safe, opened with the open's answer.
class MoneySafeRewardState : public UIStateWithData<MoneySafeOpenResponse> {
public:
    using UIStateWithData::Activate;
    using UIStateWithData::UIStateWithData;
};

// The countdown to the safe's next opening ("23h 59m"). When the moment
// passes it requests one data refresh, and again only after the safe has
// been relocked.
class UI_MoneySafeUnlockTimer : public TextElementBehaviour {
public:
    // Two or three parts, largest first: "1d 2h 5m", "2h 0m", "4m 7s", "9s".
    // A moment passed reads "0s".
    static std::string FormatRemaining(std::chrono::seconds remaining);

    bool RefreshRequested() const { return updatedData; }

protected:
    void LateUpdate() override;

private:
    bool updatedData = false;
};

// The number of missions whose keys wait to be claimed.
class UI_MSPendingClaimNumber : public TextElementBehaviour {
public:
    void Activate() override;
    void Deactivate() override;
    void UpdateView() override;

private:
    engine::ScopedSubscription _dataChanged;
};

// The reward screen's "+$0.50".
class UI_MoneySafeRewardText : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _rewardText;

    void Activate() override;
};

// A localised text with {0} = the keys that open the safe and {1} = the key sprite.
class LocalizedMoneySafeProgressText : public LocalizedText_Parameterized {
public:
    std::vector<std::string> GetParameters() override;
};

}  // namespace trelvik
