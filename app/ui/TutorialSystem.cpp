#include "app/ui/TutorialSystem.h"

namespace trelvik {

engine::Routine TutorialSystem::Initialize() {
    co_return;
}

}  // namespace trelvik
