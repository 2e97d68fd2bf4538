#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Forwards pointer and selection events of its node to listeners. It takes
// every such event that reaches its node, listened to or not (as the engine's
// trigger does), so a trigger on a node stops taps from reaching a parent's
// button.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerClick;
    Event<const SelectionEventData&> onSelect;
    Event<const SelectionEventData&> onDeselect;

    void OnPointerDown(const PointerEventData& data) override { onPointerDown.Raise(data); }
    void OnPointerClick(const PointerEventData& data) override { onPointerClick.Raise(data); }
    void OnSelect(const SelectionEventData& data) override { onSelect.Raise(data); }
    void OnDeselect(const SelectionEventData& data) override { onDeselect.Raise(data); }
};

}  // namespace engine
