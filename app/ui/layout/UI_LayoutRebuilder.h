#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace trelvik {

class UIBehaviour;

// Lays out the layout group of its object again when its screen opens: one
// frame after the opening and once more a frame later, so sizes that other
// views set while the screen opens are taken up. It listens to the screen
// only while enabled.
class UI_LayoutRebuilder : public ComplexComponent {
public:
    engine::LayoutGroup* LayoutGroup() const { return _layoutGroup.Get(); }
    UIBehaviour* GetUIBehaviour() const { return _uiBehaviour.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpen();
    engine::Routine RebuildOverTwoFrames();
    void RebuildNow() const;

    engine::Ref<engine::LayoutGroup> _layoutGroup;
    engine::Ref<UIBehaviour> _uiBehaviour;
    engine::ScopedSubscription _onOpen;
};

}  // namespace trelvik
