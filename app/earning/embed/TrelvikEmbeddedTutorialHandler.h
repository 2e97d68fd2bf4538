#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"

namespace trelvik {

class ReturnToTrelvikButton;
class TrelvikEmbeddedTutorialPopup;

// The one-time tutorial that points at the embedded game's return button:
// shown half a second after the game's systems are up or a return button
// appears, once per install (the flag is a preference), above everything;
// the button gets a canvas (and raycaster) of its own above the popup.
class TrelvikEmbeddedTutorialHandler {
public:
    static constexpr const char* kDisplayedKey = "embedded_tutorial_displayed";
    static constexpr double kDelaySeconds = 0.5;
    static constexpr int kButtonSortingOrder = 10001;

    // ---- designer data: builds the popup (its canvas on the given sorting layer).
    std::function<TrelvikEmbeddedTutorialPopup*(engine::World& world, int sortingLayer)> _popupTemplate;

    // Does nothing.
    void Initialize() {}
    void Reset();
    void OnSystemsInitialized(engine::World& world);
    void AddReturnToTrelvikButton(ReturnToTrelvikButton& button);
    void RemoveReturnToTrelvikButton(ReturnToTrelvikButton& button);
    void OnPopupClosed();

    void TryDisplayTutorial(engine::World& world);
    bool TutorialDisplayed(const engine::World& world) const;
    std::size_t RegisteredButtons() const;
    engine::Canvas* ButtonAddedCanvas() const { return _buttonAddedCanvas.Get(); }

    // The highest sorting layer of the world's canvases.
    static int TopSortingLayer(engine::World& world);

private:
    void Schedule(engine::World& world);

    std::vector<engine::Ref<ReturnToTrelvikButton>> _activeReturnToTrelvikButtons;
    engine::Ref<engine::Canvas> _buttonAddedCanvas;
    engine::Ref<engine::GraphicRaycaster> _buttonAddedRaycaster;
    engine::Ref<TrelvikEmbeddedTutorialPopup> _popup;
    std::shared_ptr<int> _liveness = std::make_shared<int>(0);
};

}  // namespace trelvik
