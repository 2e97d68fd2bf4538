#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/earning/games/PlayItemEntry.h"
#include "engine/events/Event.h"

namespace trelvik {

// A child view of a play-item entry: while enabled it follows the entry
// among its parents, applying on enable and on each of its updates.
class PlayItemEntryView : public ComplexComponent {
public:
    AbstractPlayItemEntry* Entry() const { return Object().GetComponentInParent<AbstractPlayItemEntry>(); }

protected:
    void OnEnable() override {
        if (auto* entry = Entry()) _entryUpdated = entry->OnUpdateView.SubscribeScoped([this] { OnEntryUpdated(); });
        OnEntryUpdated();
    }
    void OnDisable() override { _entryUpdated.Reset(); }

    virtual void OnEntryUpdated() = 0;

private:
    engine::ScopedSubscription _entryUpdated;
};

}  // namespace trelvik
