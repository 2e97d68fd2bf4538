/*
 * Decides when the return-button tutorial appears and lifts the button above it. System start and
 * each button registration schedule a delayed attempt, and TryDisplayTutorial goes ahead only with
 * a live button, an unset stored flag, no open popup and a template. The popup reports back
 * through onClosed, which removes the components added to the button. Buttons, popup and added
 * components are held as Refs, so they are checked before use.
 */
#include "app/earning/embed/TrelvikEmbeddedTutorialHandler.h"

#include <algorithm>

#include "app/core/storage/StoredValueText.h"
#include "app/earning/embed/ReturnToTrelvikButton.h"
#include "app/earning/embed/TrelvikEmbeddedTutorialPopup.h"

namespace trelvik {

void TrelvikEmbeddedTutorialHandler::Reset() { _activeReturnToTrelvikButtons.clear(); }

void TrelvikEmbeddedTutorialHandler::OnSystemsInitialized(engine::World& world) { Schedule(world); }

void TrelvikEmbeddedTutorialHandler::AddReturnToTrelvikButton(ReturnToTrelvikButton& button) {
    _activeReturnToTrelvikButtons.push_back(engine::RefTo(&button));
    Schedule(button.GetWorld());
}

void TrelvikEmbeddedTutorialHandler::RemoveReturnToTrelvikButton(ReturnToTrelvikButton& button) {
    // Empty references are dropped along with the given button, so objects that are already gone
    // do not pile up in the list.
    std::erase_if(_activeReturnToTrelvikButtons,
                  [&button](const engine::Ref<ReturnToTrelvikButton>& r) { return !r || r.Get() == &button; });
}

std::size_t TrelvikEmbeddedTutorialHandler::RegisteredButtons() const {
    return static_cast<std::size_t>(std::count_if(_activeReturnToTrelvikButtons.begin(),
                                                  _activeReturnToTrelvikButtons.end(),
                                                  [](const engine::Ref<ReturnToTrelvikButton>& r) { return bool(r); }));
}

void TrelvikEmbeddedTutorialHandler::Schedule(engine::World& world) {
    // The callback can outlive this handler. _liveness expires with the handler, so the weak
    // pointer is tested before any member is touched. Several attempts may be pending at once; the
    // checks in TryDisplayTutorial let just one show the popup.
    world.Routines().Delay(kDelaySeconds, [alive = std::weak_ptr<int>(_liveness), this, target = &world] {
        if (!alive.expired()) TryDisplayTutorial(*target);
    });
}

bool TrelvikEmbeddedTutorialHandler::TutorialDisplayed(const engine::World& world) const {
    return StoredValueText::ParseBool(const_cast<engine::World&>(world).Prefs().GetString(kDisplayedKey, "False"));
}

int TrelvikEmbeddedTutorialHandler::TopSortingLayer(engine::World& world) {
    // Starting from 0 means the result is never negative: layers -5 and -2 give 0, and so does a
    // world without canvases.
    int top = 0;
    for (engine::Canvas* canvas : world.FindAll<engine::Canvas>(true)) top = std::max(top, canvas->sortingLayer);
    return top;
}

void TrelvikEmbeddedTutorialHandler::TryDisplayTutorial(engine::World& world) {
    // Purged first so that the emptiness check counts live buttons only and front() below can be
    // dereferenced.
    std::erase_if(_activeReturnToTrelvikButtons, [](const engine::Ref<ReturnToTrelvikButton>& r) { return !r; });
    if (_activeReturnToTrelvikButtons.empty() || TutorialDisplayed(world) || _popup || !_popupTemplate) return;
    world.Prefs().SetString(kDisplayedKey, StoredValueText::FormatBool(true));
    // Measured before the popup is built, so the popup's own canvas has no influence on the layer
    // it receives.
    const int layer = TopSortingLayer(world);
    TrelvikEmbeddedTutorialPopup* popup = _popupTemplate(world, layer);
    if (!popup) return;
    _popup = engine::RefTo(popup);
    popup->onClosed = [alive = std::weak_ptr<int>(_liveness), this] {
        if (!alive.expired()) OnPopupClosed();
    };
    // With several buttons registered, the one that has been in the list longest is the target.
    engine::Node& button = _activeReturnToTrelvikButtons.front()->Object();
    popup->Init(button);
    // The button shows above the popup.
    auto& canvas = button.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayer = layer;
    canvas.sortingOrder = kButtonSortingOrder;
    _buttonAddedCanvas = engine::RefTo(&canvas);
    // Taps reach a canvas of its own only through a raycaster of its own.
    _buttonAddedRaycaster = engine::RefTo(&button.AddComponent<engine::GraphicRaycaster>());
}

void TrelvikEmbeddedTutorialHandler::OnPopupClosed() {
    // Either reference may be empty, for instance when the button was destroyed first. The button
    // itself stays and only loses what the tutorial added.
    if (auto* canvas = _buttonAddedCanvas.Get()) canvas->DestroySelf();
    if (auto* raycaster = _buttonAddedRaycaster.Get()) raycaster->DestroySelf();
    _buttonAddedCanvas = {};
    _buttonAddedRaycaster = {};
    _popup = {};
}

}  // namespace trelvik
