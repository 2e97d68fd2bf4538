/*
 * Feeds one change announcement from two sources: the configuration's initialisation, passed on at
 * once, and a successful attribution answer, passed on a frame later. The base class's user count
 * decides when both are subscribed and dropped. The delayed path runs as a routine of the current
 * world and may therefore outlive the condition.
 */
#include "app/ui/conditions/RemoteConfigDependentCondition.h"

#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/scene/World.h"

namespace trelvik {

TR_RemoteConfigSystem* ReadyRemoteConfig() {
    auto* system = TR_RemoteConfigSystem::Instance();
    return system && system->IsInitialized() ? system : nullptr;
}

namespace {
bool ConversionDataStored() {
    auto* storage = StorageSystem::Instance();
    return storage && storage->storedAppsflyerConversionData.Value();
}
}  // namespace

void RemoteConfigDependentCondition::SubscribeSources() {
    if (auto* remoteConfig = TR_RemoteConfigSystem::Instance())
        _onInitialized = remoteConfig->OnInitialized.SubscribeScoped([this] { RaiseChanged(); });
    // Checked when the first user arrives. If an answer is already stored, later attribution
    // events are not heard during this hold.
    if (ConversionDataStored()) return;
    if (auto* attribution = TR_AppsFlyerSystem::Instance())
        _onConversionData = attribution->OnConversionDataUpdated.SubscribeScoped(
            [this](bool success) { OnConversionDataUpdated(success); });
}

void RemoteConfigDependentCondition::UnsubscribeSources() {
    // Resetting stops new events but does not cancel a raise already scheduled, which still
    // happens if the condition exists on the next frame.
    _onInitialized.Reset();
    _onConversionData.Reset();
}

void RemoteConfigDependentCondition::OnConversionDataUpdated(bool success) {
    if (!success) return;
    if (auto* world = engine::World::Current()) world->Routines().Start(RaiseOnNextFrame(_self));
}

// Static, with the weak pointer taken by value: the suspended routine keeps its own copy and
// reaches the condition only after lock succeeds.
engine::Routine RemoteConfigDependentCondition::RaiseOnNextFrame(std::weak_ptr<RemoteConfigDependentCondition*> self) {
    co_await engine::NextFrame();
    if (auto live = self.lock()) (*live)->RaiseChanged();
}

}  // namespace trelvik
