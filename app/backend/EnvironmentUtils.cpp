#include "app/backend/EnvironmentUtils.h"

#include <atomic>

namespace trelvik {

namespace {
std::atomic<bool> gInitialized{false};
}

void EnvironmentUtils::Init() {
    gInitialized = true;
}

bool EnvironmentUtils::IsInitialized() {
    return gInitialized;
}

}  // namespace trelvik
