#pragma once

// The cashout world with the payout history and the rating prompts as the app
// builds them, a simulated store review service, and a total of earnings the
// test sets.

#include <memory>
#include <string>
#include <vector>

#include "app/trust/AppRateSystem.h"
#include "app/trust/rating/RateUsController.h"
#include "kits/KitRegistry.h"
#include "kits/review/ReviewKit.h"
#include "tests/app/cashout/HistoryTestSupport.h"

namespace trelvik::testing {

class RatingTest : public HistoryTest {
protected:
    void BuildRating() {
        BuildHistory();
        rate = AppRateSystem::Instance();
        ASSERT_TRUE(rate);
        reviews = std::make_shared<kits::ReviewKit>();
        kits::Registry::Reviews.Install(reviews);
        config->trustpilot_rating_enabled.value = false;
        config->rate_popup_stars_enabled.value = true;
        config->notify_popup_invite_friends_payouts.value = {};
        ResetRatingState();
    }

    // A user who has never been asked for a rating.
    void ResetRatingState() {
        storage->storedWasAppReviewed.SetValue(false);
        storage->storedWasAppReviewedInTrustpilot.SetValue(false);
        storage->storedLastCashedOutRatePopup.SetValue(0);
        storage->storedLastCashedOutTrustpilotPopup.SetValue(0);
        BackHome();
    }

    void BackHome() {
        ui->ChangeState(&homeState, false);
        world->RunFor(0.5);
    }

    // Total earnings of one successful payout of `paid` plus a cash value.
    void SetTotal(float paid, float cash = 0) {
        cashout->SetPayouts(std::vector<Response_Payout>{Payout(paid, "success")});
        cashout->SetData(Answer(100, cash));
    }

    // Taps the star of the picker in the popup and lets its rating follow.
    void TapStar(UIStateBase& popup, int stars) {
        ASSERT_TRUE(Tap(popup, "Star" + std::to_string(stars)));
        world->RunFor(AppRateSystem::kStarsDelaySeconds + 0.5);
    }
    std::vector<int> SelectedStars(UIStateBase& popup) const {
        std::vector<int> selected;
        for (int stars = 1; stars <= 5; ++stars) {
            auto* node = Node(popup, "Star" + std::to_string(stars));
            auto* button = node ? node->GetComponent<UI_RateButton>() : nullptr;
            if (button && button->IsSelected()) selected.push_back(stars);
        }
        return selected;
    }

    AppRateSystem* rate = nullptr;
    std::shared_ptr<kits::ReviewKit> reviews;
};

}  // namespace trelvik::testing
