/*
 * Writes the user id at once if storage is initialised, and otherwise subscribes to its
 * initialisation and writes it then. Deactivate ends the wait.
 */
#include "app/ui/elements/UI_SimpleDisplayTrelvikUserId.h"

#include "app/backend/UserIdentificationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void UI_SimpleDisplayTrelvikUserId::SetUIBehaviour(UIBehaviour* behaviour) {
    _uiBehaviour = engine::RefTo(behaviour);
}

void UI_SimpleDisplayTrelvikUserId::Activate() {
    auto* storage = StorageSystem::Instance();
    if (storage && storage->IsInitialized()) {
        UpdateText();
        return;
    }
    // A repeated Activate keeps the subscription it already has; without a storage instance there
    // is nothing to wait for.
    if (!storage || _subscribed) return;
    _storageInitialized = storage->OnInitialized.SubscribeScoped([this] { UpdateText(); });
    _subscribed = true;
}

void UI_SimpleDisplayTrelvikUserId::Deactivate() {
    if (!_subscribed) return;
    // Ends the captured use of this, so a closed screen's label is not written when storage
    // initialises later.
    _storageInitialized.Reset();
    _subscribed = false;
}

void UI_SimpleDisplayTrelvikUserId::UpdateText() {
    auto* ids = UserIdentificationSystem::Instance();
    if (auto* label = Component()) label->SetText(ids ? ids->TrelvikUserIdText() : std::string());
}

}  // namespace trelvik
