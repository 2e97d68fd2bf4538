#pragma once

#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

// The feedback popup's behaviour: it opens and closes as any popup does.
class FeedbackUIController : public UIBehaviour {};

}  // namespace trelvik
