#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The first-run tutorial.
class TutorialSystem : public Singleton<TutorialSystem> {
public:
    // Stand-in: shows no tutorial and ends at once; the start-up waits for it.
    engine::Routine Initialize();
    void OnTutorialCompleted() { _completed = true; }
    bool IsCompleted() const { return _completed; }

private:
    bool _completed = false;
};

}  // namespace trelvik
