#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The first-run tutorial.
class TutorialSystem : public Singleton<TutorialSystem> {
public:
    // Shows the tutorial when it is due; the start-up waits until it has finished.
    engine::Routine Initialize();
    void OnTutorialCompleted() { _completed = true; }
    bool IsCompleted() const { return _completed; }

private:
    bool _completed = false;
};

}  // namespace trelvik
