/*
 * Works out a graphic's visible alpha afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine {

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(Object()); }

}  // namespace engine
