#pragma once

#include "app/core/lifecycle/ComplexComponent.h"

namespace trelvik {

// Tags the home screen's main scroll element; it has no fields or logic.
class UI_MainScrollElement : public ComplexComponent {};

}  // namespace trelvik
