#pragma once

#include <string>

#include "app/ads/specialoffer/AdOfferSubscription.h"
#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The countdown to the next video of the ad special offer, shown while the
// offer cools down or regenerates.
class AdCooldownTimerView : public ComplexComponent {
public:
    // ---- designer data
    // Shown and hidden with the timer; the view is its own container without one.
    engine::Ref<engine::SceneObject> _timerContainer;
    engine::Ref<engine::Text> _timerText;
    std::string _prefixLocalizationKey = "ads_next_video_in";
    bool _requireAdOfferVisibility = true;

    void RefreshView();
    // "P\n 01h 02m 05s", "P\n 01m 15s", "P\n 00m 59s" (P the localised
    // prefix); empty for 0 or less.
    std::string FormatCooldownTime(int seconds) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    void Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions);

    AdOfferSubscription _offer{[this](auto& offer, auto& subscriptions) { Connect(offer, subscriptions); }};
};

}  // namespace trelvik
