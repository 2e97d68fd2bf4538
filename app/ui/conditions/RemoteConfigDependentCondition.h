#pragma once

#include <memory>

#include "app/ui/conditions/UserCountedCondition.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class TR_RemoteConfigSystem;

// The remote-configuration system when it exists and is initialised; null
// otherwise.
TR_RemoteConfigSystem* ReadyRemoteConfig();

// A condition on remote-configuration values. While it has users it
// announces a change when the configuration is initialised, and, when no
// attribution answer was stored yet, on the next frame after a successful
// attribution answer (the configuration may switch values by attribution;
// the frame lets them settle). A failed attribution answer changes nothing.
// Subclasses supply IsMet and IsActive.
class RemoteConfigDependentCondition : public UserCountedCondition {
protected:
    void SubscribeSources() override;
    void UnsubscribeSources() override;

private:
    void OnConversionDataUpdated(bool success);
    static engine::Routine RaiseOnNextFrame(std::weak_ptr<RemoteConfigDependentCondition*> self);

    // Each unsubscribes when reset; nothing happens for a system gone since.
    engine::ScopedSubscription _onInitialized;
    engine::ScopedSubscription _onConversionData;
    // Held by a raise scheduled for the next frame, so a condition gone by
    // then is not touched.
    std::shared_ptr<RemoteConfigDependentCondition*> _self = std::make_shared<RemoteConfigDependentCondition*>(this);
};

}  // namespace trelvik
