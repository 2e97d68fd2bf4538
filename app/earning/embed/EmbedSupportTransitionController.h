#pragma once

#include <set>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace trelvik {

// The routine of the neutral scene "EmbedTransition" between the app and an
// embedded game: it destroys what the previous app kept across loads (but the
// objects every app shares), then loads the first scene of CurrentApp.
class EmbedSupportTransitionController : public engine::Component {
public:
    static constexpr const char* kSceneName = "EmbedTransition";

    // The objects kept across every switch: the shared services, and the
    // app's main-thread dispatcher and re-initialisation system, whose
    // rebuilt copies remove themselves.
    static const std::set<std::string>& ObjectsIgnored();

protected:
    void Start() override;

private:
    engine::Routine Transition();
};

}  // namespace trelvik
