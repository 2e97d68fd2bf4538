#include "app/core/utils/RectTransformExtensions2.h"

#include "engine/ui/RectUtility.h"

namespace trelvik {

float RectTransformExtensions2::GetHeight(const engine::Node& node) { return engine::RectUtility::LocalRect(node).height; }

}  // namespace trelvik
