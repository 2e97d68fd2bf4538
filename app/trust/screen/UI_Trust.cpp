#include "app/trust/screen/UI_Trust.h"

#include <string>

#include "app/core/analytics/FunnelEvents.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/trust/TrustSystem.h"
#include "app/trust/screen/UI_Rating.h"
#include "app/trust/screen/UI_ReviewScroll.h"
#include "app/ui/TutorialSystem.h"

namespace trelvik {

void UI_Trust::Activate() {
    UIBehaviourComponent::Activate();
    InitializeTrust();
    if (auto* carousel = _reviewScroll.Get()) carousel->Arrange();
}

void UI_Trust::Deactivate() {
    UIBehaviourComponent::Deactivate();
    if (auto* carousel = _reviewScroll.Get()) carousel->Clear();
}

void UI_Trust::InitializeTrust() {
    FunnelEvents::TryLogFunnelEvent("trust_entered");
    PrepareRatings();
    ApplyTrustpilotRating();
    ApplyStoreRating();
}

void UI_Trust::PrepareRatings() {
    if (auto* view = _trustpilotRating.Get()) view->PrepareHidden();
    if (auto* view = _storeRating.Get()) view->PrepareHidden();
}

void UI_Trust::ApplyTrustpilotRating() {
    auto* trust = TrustSystem::Instance();
    if (trust && trust->ShouldShowTrustpilotRating()) {
        const auto& data = trust->TrustPilotData();
        if (auto* view = _trustpilotRating.Get()) view->RevealRating(data.rating, data.number_of_reviews);
    } else {
        TrustSystemLogger::Log([] { return std::string("Trustpilot rating is not shown"); }, LogSeverity::Info);
    }
}

void UI_Trust::ApplyStoreRating() {
    auto* trust = TrustSystem::Instance();
    if (trust && trust->ShouldShowStoreRating()) {
        const auto& data = trust->GoogleRatingData();
        if (auto* view = _storeRating.Get()) view->RevealRating(data.rating, data.number_of_ratings);
    } else {
        TrustSystemLogger::Log([] { return std::string("Store rating is not shown"); }, LogSeverity::Info);
    }
}

void UI_Trust::NextStep() {
    if (auto* trust = TrustSystem::Instance()) trust->OnTrustCompleted();
}

void UI_Trust::SkipTutorial() {
    if (auto* trust = TrustSystem::Instance()) trust->OnTrustCompleted();
    if (auto* tutorial = TutorialSystem::Instance()) tutorial->OnTutorialCompleted();
}

}  // namespace trelvik
