#pragma once

#include <vector>

#include "app/core/assets/ReviewData.h"
#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

class TrustSystem;

// The first-run trust screen: the store and Trustpilot ratings, the review
// carousel, a line the remote settings may switch on, and the continue and
// skip buttons; and the trust system with its designer data.
struct TrustScreen {
    // The review cards, in carousel order (texts, authors and avatar paths
    // are keys of the string table).
    static std::vector<ReviewData> Reviews();
    // The system, wired to the screen's state.
    static TrustSystem& AddSystem(engine::World& world, AppUIStates& states);
    static engine::Node* Build(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
