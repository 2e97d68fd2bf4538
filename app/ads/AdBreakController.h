#pragma once

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

// What the ad-break overlay says.
enum class AdBreakState { BeforeAd = 0, AfterAd = 1, AdNotAvailable = 2 };

// The ad-break overlay's controller: the overlay announces an interstitial
// before it shows, thanks the user for it until its coins are through, or
// says that no ad came. It is hidden between ads.
class AdBreakController : public engine::Component {
public:
    // How long the "not available" look stays before the overlay hides.
    static constexpr double kNotAvailableSeconds = 1.0;

    // ---- designer data
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _icon;
    // The sprites the icon takes in each state.
    std::string _adBreakIcon = "icon_ad_break";
    std::string _adRewardsIcon = "icon_ad_rewards";
    std::string _adNotAvailableIcon = "icon_ad_not_available";
    engine::Ref<engine::Button> _button;

    // The string-table keys of the three texts; setting one to another key
    // shows its translation at once when its state is on.
    const std::string& AdBreakText() const { return _adBreakText; }
    const std::string& AdRewardsText() const { return _adRewardsText; }
    const std::string& AdNotAvailableText() const { return _adNotAvailableText; }
    void SetAdBreakText(std::string key) { SetKey(_adBreakText, std::move(key), AdBreakState::BeforeAd); }
    void SetAdRewardsText(std::string key) { SetKey(_adRewardsText, std::move(key), AdBreakState::AfterAd); }
    void SetAdNotAvailableText(std::string key) {
        SetKey(_adNotAvailableText, std::move(key), AdBreakState::AdNotAvailable);
    }
    // Every key of the string table, to choose the texts from.
    static std::vector<std::string> GetKeys();

    // Puts the overlay into a state's look. "Not available" changes the look
    // only while the overlay is shown (a refusal before any announcement
    // never flashes on an ordinary screen) and hides it a second later.
    void SetState(AdBreakState state);
    AdBreakState State() const { return _state; }

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    int HideCalls() const { return _hideCalls; }

protected:
    void OnDestroy() override;

private:
    void SetKey(std::string& field, std::string key, AdBreakState state);
    void ApplyLook();
    void CancelHide();

    std::string _adBreakText = "ad_break_before_ad";
    std::string _adRewardsText = "ad_break_after_ad";
    std::string _adNotAvailableText = "ad_break_not_available";
    AdBreakState _state = AdBreakState::BeforeAd;
    bool _shown = false;
    int _hideCalls = 0;
    engine::RoutineHandle _hideLater;
};

}  // namespace trelvik
