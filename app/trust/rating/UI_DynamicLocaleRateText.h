#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"

namespace trelvik {

// A rate button's label (a LocalizedText on the same object): while
// Trustpilot reviews are on, the Trustpilot key once the store review is done
// and the Trustpilot one is not, else the store key; with them off the text
// stays as it is. It follows both review flags while active.
class UI_DynamicLocaleRateText : public ComplexComponent {
public:
    // ---- designer data
    std::string _storeReviewKey;
    std::string _trustpilotReviewKey;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription _storeReviewed;
    engine::ScopedSubscription _trustpilotReviewed;
};

}  // namespace trelvik
