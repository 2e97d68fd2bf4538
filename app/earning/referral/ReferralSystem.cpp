#include "app/earning/referral/ReferralSystem.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

engine::Routine ReferralSystem::GetReferralLink(std::function<void(std::string)> callback) {
    OnLinkRequested.Raise(false);
    auto* config = TR_RemoteConfigSystem::Instance();
    std::string link = config ? config->share_store_link.value : std::string();
    if (callback) callback(std::move(link));
    co_return;
}

}  // namespace trelvik
