#pragma once

#include <functional>
#include <string>

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Referrals: the invite link, the inviter read from the install's
// attribution data.
class ReferralSystem : public Singleton<ReferralSystem> {
public:
    // Stand-in: only marks the system initialised (the attribution data is not
    // read yet); called at the end of the start-up.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Raised with true while an invite link is being generated, then with
    // false; for now it is only ever raised with false.
    engine::Event<bool> OnLinkRequested;

    // Always calls back with a text. Stand-in: no invite link is generated
    // yet; the link is the remote-configuration text "share_store_link"
    // (empty when missing).
    engine::Routine GetReferralLink(std::function<void(std::string)> callback);

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
