/*
 * Fills the popup from the current banner each time its state opens. Activate lets the base open
 * the state first and then looks the banner and its texts up afresh, so nothing about the banner
 * is kept here between openings. The two helpers pass over widgets that are unset or gone.
 */
#include "app/ui/banners/EventBannerPopupController.h"

#include <string>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/banners/BannerColors.h"
#include "app/ui/banners/BannersSystem.h"

namespace trelvik {

namespace {

void Paint(engine::Image* background, bool shown, const std::string& hex) {
    if (!background) return;
    // The background is switched even when the colour string does not parse; it then keeps the
    // colour it had.
    background->SetEnabled(shown);
    if (auto color = BannerColors::TryParseHtml(hex)) background->color = *color;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* live = label.Get()) live->text = text;
}

}  // namespace

void EventBannerPopupController::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    UIBehaviour::Activate(onBack, newState, oldState);
    auto* banners = BannersSystem::Instance();
    BannerItem banner;
    const BannerTexts* texts = nullptr;
    if (banners && banners->TryGetCurrentBannerData(banner)) texts = BannersSystem::CurrentTexts(banner);
    // A null here covers three cases: no banner system, no current banner, or no texts for it.
    // Past this check banners is known to be non-null, which the TextureOf call below relies on.
    if (!texts) {
        // The base call has already opened the state, so leaving takes a back navigation and not
        // just a return.
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
        return;
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("top_banner", "status", "clicked");
    SetText(_titleLabel, texts->info_title);
    SetText(_subtitleLabel, texts->info_subtitle);
    SetText(_bodyLabel, texts->info_body);
    if (auto* image = _image.Get()) {
        auto texture = banners->TextureOf(banner);
        // Without a texture the image is cleared, so an earlier banner's picture does not stay.
        image->SetTexture(texture ? texture->Texture() : nullptr);
    }
    if (auto* timer = _timer.Get()) {
        timer->Object().SetActive(banner.show_timer);
        if (banner.show_timer) timer->InitializeCountdown(TimeUtility::FromUnixTimestamp(banner.end_timestamp), false);
    }
    Paint(_titleBackground.Get(), banner.show_title_background, banner.title_background_color_hex);
    Paint(_subTitleBackground.Get(), banner.show_subtitle_background, banner.subtitle_background_color_hex);
    Paint(_timerBackground.Get(), banner.show_timer_background, banner.timer_background_color_hex);
    // An empty text keeps the label the button already has, whereas the title, subtitle and body
    // are overwritten even by empty texts.
    if (!texts->info_button.empty()) SetText(_buttonLabel, texts->info_button);
}

}  // namespace trelvik
