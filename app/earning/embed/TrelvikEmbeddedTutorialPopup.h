#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace trelvik {

// Where the button stands, in the overlay's and the arrow parent's local
// space (origin at their centre).
struct ButtonScreenData {
    engine::Vector2 centerLocalRoot;
    engine::Vector2 edgeLocalRoot;
    engine::Vector2 centerLocalArrow;
    engine::Vector2 edgeLocalArrow;
    bool inTopHalf = false;
};

// The popup of the return-button tutorial: a panel above or below the button
// and an arrow pointing at it that bobs towards it. It follows the button
// while it moves and goes away with it.
class TrelvikEmbeddedTutorialPopup : public engine::Component {
public:
    // ---- designer data
    engine::Ref<engine::Node> _popup;
    engine::Ref<engine::Node> _arrow;
    engine::Ref<engine::Node> _overlayRect;
    float _popupPadding = 20;
    float _arrowPadding = 5;
    float _minHorizontalScreenPadding = 40;
    float _arrowMoveDistance = 20;
    float _arrowMoveDuration = 0.6f;

    // Called once the popup is gone (its button was clicked, or the target went away).
    std::function<void()> onClosed;

    void Init(engine::Node& targetButton);
    // The popup's own button: closes it.
    void Close();

    const ButtonScreenData& CurrentData() const { return _currentData; }
    // Degrees about the view axis: 0 with the button above the popup, 180 below.
    float ArrowRotation() const { return _arrowRotation; }
    // The arrow's laid-out y before bobbing, and the bob's signed distance.
    float ArrowBaseY() const { return _arrowBaseY; }
    float BobDistance() const { return _bobDistance; }

    // The engine's clamp: the lower bound wins when the bounds cross.
    static float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
    // The button's data from its screen corners (0 bottom-left, 1 top-left,
    // 2 top-right), the screen height and the local origins (screen points).
    static ButtonScreenData ButtonData(const engine::Corners& screenCorners, float screenHeight,
                                       engine::Vector2 rootOrigin, engine::Vector2 arrowOrigin);
    struct Layout {
        engine::Vector2 popup;
        engine::Vector2 arrow;
        float arrowRotation = 0;
        float bobDistance = 0;
    };
    static Layout Place(const ButtonScreenData& data, engine::Vector2 overlaySize, engine::Vector2 popupSize,
                        engine::Vector2 popupPivot, engine::Vector2 arrowSize, engine::Vector2 arrowPivot,
                        float popupPadding, float arrowPadding, float minHorizontalScreenPadding, float moveDistance);

protected:
    void Update() override;

private:
    void Relayout();

    engine::Ref<engine::Node> _targetButton;
    engine::Vector2 _lastButtonWorldPos{};
    ButtonScreenData _currentData;
    float _arrowRotation = 0;
    float _arrowBaseY = 0;
    float _bobDistance = 0;
    double _bobStart = 0;
    bool _closed = false;
};

}  // namespace trelvik
