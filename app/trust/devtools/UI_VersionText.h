#pragma once

#include "engine/scene/Component.h"

namespace trelvik {

// Shows "v" and the app version in the text of its object when it starts.
class UI_VersionText : public engine::Component {
protected:
    void Start() override;
};

}  // namespace trelvik
