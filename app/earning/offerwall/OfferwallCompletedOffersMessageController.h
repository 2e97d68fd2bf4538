#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/records/backend/CompletedOfferData.h"
#include "app/ui/states/IAwaitableMessage.h"

namespace trelvik {

class IAnimationController;
class OfferwallPopupState;

// After a data refresh: the stored completed offers, grouped by title,
// picture and provider in order of first appearance; for each group its
// popup (once its picture has loaded, or given up on), then, when the user
// has closed it, the group's held-back coins flown into the balance (from
// the home offer-wall section when it is shown, else from the counter), and
// the shown offers cleared. Offers stored while it runs wait for the next run.
class OfferwallCompletedOffersMessageController : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr float kSystemWaitSeconds = 5.0f;
    static constexpr float kDrainWaitSeconds = 15.0f;
    static constexpr float kIconWaitSeconds = 10.0f;

    // ---- designer data
    OfferwallPopupState* _completedOffersPopup = nullptr;

    // The offers of one title, picture and provider.
    struct Group {
        std::string title;
        std::string iconUrl;
        std::string providerId;
        std::int32_t coins = 0;
        std::vector<std::int32_t> ids;
        // The record that stands for the group in its popup: the first
        // offer's fields with the group's coins.
        CompletedOfferData firstCompletedOffer;
    };

    engine::Routine ShowMessage() override;

    // The stored offers by title, picture and provider, in order of first
    // appearance; each id once.
    static std::vector<Group> BuildGroups();
    // Shows the group's popup and waits until the user has closed it; at
    // once when there is no popup to show.
    engine::Routine ShowPopup(CompletedOfferData offer);
    // Flies the group's held-back coins and clears its offers.
    static void ShowGroup(const Group& group);
    // Where the coins fly from.
    static IAnimationController* AnimationOwner();
};

}  // namespace trelvik
