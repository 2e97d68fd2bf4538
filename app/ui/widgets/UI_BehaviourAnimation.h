#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"

namespace trelvik {

class IAnimatable;

// Runs the animation of its object (its IAnimatable) while its screen is open.
class UI_BehaviourAnimation : public UIBehaviourComponent {
public:
    void Activate() override;
    void Deactivate() override;

private:
    IAnimatable* Animatable() const;
};

}  // namespace trelvik
