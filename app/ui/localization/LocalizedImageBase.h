#pragma once

#include <string>

#include "app/ui/elements/ComponentGetter.h"
#include "app/ui/localization/LocalizedView.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// An image on the element's own object that shows a picture chosen by the
// language (see LocalizedView).
class LocalizedImageBase : public LocalizedView<ComponentGetter<engine::Image>> {
public:
    // Shows the picture of that name.
    void SetImage(std::string name);
};

}  // namespace trelvik
