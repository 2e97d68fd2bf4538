/*
 * Places a panel and an arrow next to a target button and keeps them there. Init stores the target
 * and runs Relayout, which measures the button with ButtonData, turns that into positions with
 * Place and applies them. Update then watches the target: it closes the popup when the button is
 * gone, lays out again when it moves, and otherwise only bobs the arrow around the stored base y.
 * ButtonData and Place are pure calculations without component state.
 */
#include "app/earning/embed/TrelvikEmbeddedTutorialPopup.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"

namespace trelvik {

namespace {

engine::Vector2 Minus(engine::Vector2 a, engine::Vector2 b) { return {a.x - b.x, a.y - b.y}; }

// A node's centre on the screen: the origin of its centred local space.
engine::Vector2 Origin(const engine::Node& node) { return engine::RectUtility::WorldRect(node).Center(); }

}  // namespace

ButtonScreenData TrelvikEmbeddedTutorialPopup::ButtonData(const engine::Corners& corners, float screenHeight,
                                                          engine::Vector2 rootOrigin, engine::Vector2 arrowOrigin) {
    const engine::Vector2 center{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[1].y) / 2};
    ButtonScreenData data;
    data.inTopHalf = center.y > screenHeight / 2;
    // The edge is the one facing the screen's middle, where the popup has room. On a 1920 high
    // screen, a button from y 1700 to 1800 has its centre at 1750, above 960, so its bottom edge
    // 1700 is used.
    const engine::Vector2 edge{center.x, data.inTopHalf ? corners[0].y : corners[1].y};
    data.centerLocalRoot = Minus(center, rootOrigin);
    data.edgeLocalRoot = Minus(edge, rootOrigin);
    data.centerLocalArrow = Minus(center, arrowOrigin);
    data.edgeLocalArrow = Minus(edge, arrowOrigin);
    return data;
}

TrelvikEmbeddedTutorialPopup::Layout TrelvikEmbeddedTutorialPopup::Place(
    const ButtonScreenData& data, engine::Vector2 overlaySize, engine::Vector2 popupSize, engine::Vector2 popupPivot,
    engine::Vector2 arrowSize, engine::Vector2 arrowPivot, float popupPadding, float arrowPadding,
    float minHorizontalScreenPadding, float moveDistance) {
    Layout layout;
    // The pivot share converts the wanted panel edge into the pivot position. With the edge at
    // 740, padding 20, height 300 and pivot 0.5, y is 740 - 20 - 150 = 570, which puts the panel's
    // top at 720.
    layout.popup.y = data.inTopHalf ? data.edgeLocalRoot.y - popupPadding - popupSize.y * (1 - popupPivot.y)
                                    : data.edgeLocalRoot.y + popupPadding + popupSize.y * popupPivot.y;
    // Keeps the whole panel inside the side padding. Overlay width 1080, padding 40, panel width
    // 600 and pivot 0.5 allow x from -200 to 200, so a button at 450 gives 200. The arrow is not
    // clamped and stays in line with the button.
    layout.popup.x = Clamp(data.centerLocalRoot.x,
                           -overlaySize.x / 2 + minHorizontalScreenPadding + popupSize.x * popupPivot.x,
                           overlaySize.x / 2 - minHorizontalScreenPadding - popupSize.x * (1 - popupPivot.x));
    layout.arrow.x = data.centerLocalArrow.x;
    layout.arrow.y = data.inTopHalf ? data.edgeLocalArrow.y - arrowPadding - arrowSize.y * (1 - arrowPivot.y)
                                    : data.edgeLocalArrow.y + arrowPadding + arrowSize.y * arrowPivot.y;
    layout.arrowRotation = data.inTopHalf ? 0.f : 180.f;
    layout.bobDistance = data.inTopHalf ? moveDistance : -moveDistance;
    return layout;
}

void TrelvikEmbeddedTutorialPopup::Init(engine::Node& targetButton) {
    _targetButton = targetButton.SelfRef();
    Relayout();
}

void TrelvikEmbeddedTutorialPopup::Relayout() {
    if (!_targetButton || !_popup || !_arrow || !_overlayRect) return;
    const engine::Node& button = *_targetButton;
    _lastButtonWorldPos = engine::RectUtility::WorldCenter(button);
    // The arrow's position is set relative to its parent, so its origin may differ from the
    // overlay's; without a parent the overlay stands in.
    const engine::Node* arrowParent = _arrow->Parent() ? _arrow->Parent() : _overlayRect.Get();
    _currentData = ButtonData(engine::RectUtility::WorldCorners(button), engine::Screen::Of(GetWorld()).Height(),
                              Origin(*_overlayRect), Origin(*arrowParent));
    const Layout layout =
        Place(_currentData, engine::RectUtility::Size(*_overlayRect), engine::RectUtility::Size(*_popup),
              _popup->Rect().pivot, engine::RectUtility::Size(*_arrow), _arrow->Rect().pivot, _popupPadding,
              _arrowPadding, _minHorizontalScreenPadding, _arrowMoveDistance);
    engine::RectUtility::SetLocalPosition(*_popup, layout.popup);
    engine::RectUtility::SetLocalPosition(*_arrow, layout.arrow);
    _arrowRotation = layout.arrowRotation;
    _arrowBaseY = layout.arrow.y;
    _bobDistance = layout.bobDistance;
    // Restarting the clock makes the bob begin at the new base y.
    _bobStart = GetWorld().Time();
}

void TrelvikEmbeddedTutorialPopup::Update() {
    if (_closed) return;
    if (!_targetButton) {
        // The button went away (its screen closed): so does the popup.
        Close();
        return;
    }
    const engine::Vector2 now = engine::RectUtility::WorldCenter(*_targetButton);
    const float dx = now.x - _lastButtonWorldPos.x;
    const float dy = now.y - _lastButtonWorldPos.y;
    // The squared distance is compared, so the threshold is 0.01 units. Smaller jitter is ignored,
    // as each Relayout would restart the bob.
    if (dx * dx + dy * dy >= 0.0001f) Relayout();
    if (!_arrow || _arrowMoveDuration <= 0) return;
    // Back and forth without end, easing in and out.
    const double cycle = std::fmod((GetWorld().Time() - _bobStart) / _arrowMoveDuration, 2.0);
    const float t = static_cast<float>(cycle <= 1 ? cycle : 2 - cycle);
    const engine::Vector2 position = engine::RectUtility::LocalPosition(*_arrow);
    engine::RectUtility::SetLocalPosition(
        *_arrow, {position.x, _arrowBaseY + _bobDistance * engine::Easing::Evaluate(engine::Ease::InOutSine, t)});
}

void TrelvikEmbeddedTutorialPopup::Close() {
    if (_closed) return;
    // Set before the callback, so a Close call made from within onClosed returns at once and the
    // callback runs a single time.
    _closed = true;
    if (onClosed) onClosed();
    GetWorld().Destroy(&Object());
}

}  // namespace trelvik
