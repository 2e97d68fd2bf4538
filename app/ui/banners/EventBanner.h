#pragma once

#include <memory>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/records/remoteconfig/BannerItem.h"
#include "app/ui/widgets/UI_TimeDisplay.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace trelvik {

// The event banner at the top of the home screen: the banner's picture, its
// title and text and, when the banner asks for it, a countdown to its end.
// While shown it pushes the main container down by its full height and
// shrinks as the home content scrolls up. Hidden when created.
class EventBanner : public ComplexComponent {
public:
    static constexpr float kFullHeight = 400.f;
    static constexpr float kMinHeight = 270.f;
    // The title's horizontal place when a countdown shares its row.
    static constexpr float kTitleXWithTimer = -150.f;

    // ---- designer data
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _subTitleLabel;
    // The scrolling home content, whose top offset shrinks the banner.
    engine::Ref<engine::Node> _scrolledContent;
    // Moved down while the banner shows.
    engine::Ref<engine::Node> _mainContainer;
    engine::Ref<engine::Node> _titleContainer;
    engine::Ref<UI_TimeDisplay> _timeDisplay;
    // The picture's holder, kept below the screen strip above the safe area.
    engine::Ref<engine::Node> _headerTransform;
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::Image> _titleBackground;
    engine::Ref<engine::Image> _subTitleBackground;
    engine::Ref<engine::Image> _timerBackground;

    void Hide();
    // Shows the banner with its texts and loaded picture and logs the display.
    void Show(const BannerItem& banner, const BannerTexts& texts, std::shared_ptr<const engine::Texture> texture);

    // The banner's height for the scrolled content's top offset.
    static float HeightFor(float contentOffsetTop);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector2 _cachedVector{};
    engine::Color _originalTitleColor{};
    engine::Color _originalSubtitleColor{};
    engine::Color _originalTimerColor{};
};

}  // namespace trelvik
