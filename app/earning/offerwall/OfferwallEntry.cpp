/*
 * Turns a tap on an offer wall's tile into a sound and the wall of its provider.
 */
#include "app/earning/offerwall/OfferwallEntry.h"

#include "app/core/sound/AudioSystem.h"
#include "app/earning/games/GameEntry.h"
#include "app/earning/offerwall/OfferwallSystem.h"

namespace trelvik {

void OfferwallEntry::OnClick() {
    if (_data) Open(_data->Id());
}

void OfferwallEntry::Open(const std::string& providerId) {
    AudioSystem::Play("selection_sound");
    // The callback may run later, so it copies the id.
    GameEntry::OpenAfterFirstPrePrompt([providerId] {
        if (auto* offerwalls = OfferwallSystem::Instance()) offerwalls->ShowOfferwall(providerId);
    });
}

}  // namespace trelvik
