/*
 * Fills the banner view from a banner's data and fits the surrounding layout to it. Awake notes
 * the designed background colours, and Show falls back on them where a banner gives no readable
 * colour. Show and Hide also move the top of the main container between minus the full height and
 * 0, while Update adapts the banner's own height to the scrolled content.
 */
#include "app/ui/banners/EventBanner.h"

#include <algorithm>
#include <string>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/banners/BannerColors.h"
#include "engine/scene/World.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"

namespace trelvik {

namespace {

// Only y changes, so the right edge keeps its offset. A negative top lowers the upper edge.
void SetTopOffset(engine::Node* node, float top) {
    if (!node) return;
    engine::Vector2 offset = engine::RectUtility::OffsetMax(*node);
    offset.y = top;
    engine::RectUtility::SetOffsetMax(*node, offset);
}

void Paint(engine::Image* background, bool shown, const std::string& hex, engine::Color designed) {
    if (!background) return;
    background->SetEnabled(shown);
    // Set even when the background is not shown, so that no colour of an earlier banner remains.
    background->color = BannerColors::TryParseHtml(hex).value_or(designed);
}

}  // namespace

void EventBanner::Awake() {
    ComplexComponent::Awake();
    // The colours must be read before the first Show paints over them, or a banner's colour would
    // pass for the designed one.
    if (auto* background = _titleBackground.Get()) _originalTitleColor = background->color;
    if (auto* background = _subTitleBackground.Get()) _originalSubtitleColor = background->color;
    if (auto* background = _timerBackground.Get()) _originalTimerColor = background->color;
    Hide();
}

void EventBanner::Hide() {
    Object().SetActive(false);
    SetTopOffset(_mainContainer.Get(), 0);
}

void EventBanner::Show(const BannerItem& banner, const BannerTexts& texts,
                       std::shared_ptr<const engine::Texture> texture) {
    if (auto* image = _image.Get()) image->SetTexture(std::move(texture));
    if (auto* header = _headerTransform.Get()) {
        const auto& screen = engine::Screen::Of(GetWorld());
        const auto safe = screen.SafeArea();
        // safe.y + safe.height is the upper edge of the safe area, so the difference is the strip
        // above it. With a screen height of 2400, a safe y of 100 and a safe height of 2200, the
        // offset is -100.
        SetTopOffset(header, -(screen.Height() - (safe.height + safe.y)));
    }
    if (auto* title = _titleLabel.Get()) title->text = texts.home_title;
    if (auto* container = _titleContainer.Get()) {
        auto& rect = container->Rect();
        // The position set below places the pivot: beside a timer the title's left edge sits at
        // -150, and without one its middle sits at 0.
        rect.pivot = banner.show_timer ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 0.5f};
        engine::Vector2 position = engine::RectUtility::LocalPosition(*container);
        position.x = banner.show_timer ? kTitleXWithTimer : 0.f;
        engine::RectUtility::SetLocalPosition(*container, position);
    }
    if (auto* subtitle = _subTitleLabel.Get()) subtitle->text = texts.home_body;
    Object().SetActive(true);
    SetTopOffset(_mainContainer.Get(), -kFullHeight);
    if (auto* timer = _timeDisplay.Get()) {
        timer->Object().SetActive(banner.show_timer);
        if (banner.show_timer) timer->InitializeCountdown(TimeUtility::FromUnixTimestamp(banner.end_timestamp), false);
    }
    Paint(_titleBackground.Get(), banner.show_title_background, banner.title_background_color_hex, _originalTitleColor);
    Paint(_subTitleBackground.Get(), banner.show_subtitle_background, banner.subtitle_background_color_hex,
          _originalSubtitleColor);
    Paint(_timerBackground.Get(), banner.show_timer_background, banner.timer_background_color_hex, _originalTimerColor);
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("top_banner", "status", "display");
}

float EventBanner::HeightFor(float contentOffsetTop) {
    // An offset of 50 gives 350, and 200 would give 200 but is raised to 270. A negative offset,
    // such as -30, is held at 400.
    return std::clamp(kFullHeight - contentOffsetTop, kMinHeight, kFullHeight);
}

void EventBanner::Update() {
    auto* content = _scrolledContent.Get();
    if (!content) return;
    auto& rect = static_cast<engine::Node&>(Object()).Rect();
    // The width is carried over, so only the height follows the scrolling.
    rect.sizeDelta = {rect.sizeDelta.x, HeightFor(engine::RectUtility::OffsetMax(*content).y)};
    _cachedVector = rect.sizeDelta;
}

}  // namespace trelvik
