#include "app/core/utils/IDFAUtility.h"

#include "engine/platform/PlatformBridge.h"

namespace trelvik {

std::string IDFAUtility::GetIDFA() {
    try {
        return engine::PlatformBridge::Instance().GetAdvertisingId();
    } catch (...) {
        return {};
    }
}

}  // namespace trelvik
