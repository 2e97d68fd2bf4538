#include "app/core/utils/IDFVUtility.h"

#include "engine/platform/PlatformBridge.h"

namespace trelvik {

std::string IDFVUtility::GetIDFV() {
    return engine::PlatformBridge::Instance().GetDeviceId();
}

}  // namespace trelvik
