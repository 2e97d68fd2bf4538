#pragma once

#include "app/ui/elements/ComponentGetter.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// Cached access to the raw image on the element's own object.
class RawImageElement : public ComponentGetter<engine::RawImage> {};

}  // namespace trelvik
