#pragma once

#include <string>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/conditions/BaseCondition.h"
#include "app/ui/conditions/ConditionSubscriptions.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// An icon for while a condition gives the expected answer.
struct ConditionSpritePair {
    BaseCondition* Condition = nullptr;
    bool ExpectedResult = true;
    std::string Sprite;
};

// Shows the icon of the first pair whose condition is active and gives its
// expected answer, else the default icon, and follows the conditions.
class UI_ConditionDependentIcon : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Image> _image;
    std::string _defaultIcon;
    std::vector<ConditionSpritePair> _iconPairs;

    const std::string& ActiveIcon() const { return _activeIcon; }
    void UpdateIcon();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string _activeIcon;
    ConditionSubscriptions _subscriptions;
};

}  // namespace trelvik
