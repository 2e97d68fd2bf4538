/*
 * Decides whether the home screen shows the offer-wall section, where it is sorted and where its
 * coins start. UpdateView works out the visibility anew each time, first when the remote
 * configuration is ready and then on server data changes while the component is enabled. Sorting
 * takes effect only while the container is active, so visibility comes before order.
 */
#include "app/earning/offerwall/TapjoyOfferwallSection.h"

#include <algorithm>
#include <limits>

#include "app/backend/Server.h"
#include "app/balance/UI_Balance.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "engine/routines/Scheduler.h"

namespace trelvik {

void TapjoyOfferwallSection::Awake() {
    ComplexComponent::Awake();
    Instance = this;
    StartRoutine(UpdateViewWhenConfigured());
}

// Needed because a view update made before the configuration is ready leaves the section hidden,
// and a later data change is not certain to come.
engine::Routine TapjoyOfferwallSection::UpdateViewWhenConfigured() {
    auto configured = [] {
        auto* config = TR_RemoteConfigSystem::Instance();
        return config && config->IsInitialized();
    };
    co_await engine::WaitUntil(configured);
    UpdateView();
}

void TapjoyOfferwallSection::OnDestroy() {
    // Another section may have taken the pointer in its own Awake; that one must not be cleared.
    if (Instance == this) Instance = nullptr;
    ComplexComponent::OnDestroy();
}

bool TapjoyOfferwallSection::IsActivated() const {
    engine::Node* container = _container.Get();
    // Also false while a parent of the container is switched off, even if the container itself is
    // on.
    return container && container->ActiveInHierarchy();
}

// Falls back in steps, so callers get a position even when the section is hidden or scrolled out
// of view.
engine::Vector3 TapjoyOfferwallSection::GetSourcePosition() const {
    if (engine::Node* source = _coinsAnimationTarget.Get();
        source && source->ActiveInHierarchy() && RectTransformExtensions::IsVisibleInsideScreen(*source))
        return RectTransformExtensions::WorldPosition(*source);
    if (UI_Balance* counter = UI_Balance::Active)
        if (engine::Node* from = counter->SourcePosition()) return RectTransformExtensions::WorldPosition(*from);
    return {};
}

void TapjoyOfferwallSection::OnEnable() {
    if (auto* server = Server::Instance())
        _dataChanged = server->OnDataChanged.SubscribeScoped([this] { UpdateView(); });
}

void TapjoyOfferwallSection::OnDisable() { _dataChanged.Reset(); }

void TapjoyOfferwallSection::UpdateView() {
    engine::Node* container = _container.Get();
    if (!container) return;
    // Hidden first, so each early return below leaves the section off.
    container->SetActive(false);
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->IsInitialized() || !config->offerwall_config.value) return;
    const auto& providers = config->offerwall_config.value->offerwall_providers;
    const bool configured = std::any_of(providers.begin(), providers.end(),
                                        [](const OfferwallItemData& item) { return item.provider_id == PROVIDER_ID; });
    if (configured && IsEnabledByConfig()) container->SetActive(true);
}

float TapjoyOfferwallSection::GetSortingScore() const {
    if (auto* server = Server::Instance())
        if (const auto& status = server->ResponseCheckStatus(); status && status->game_ranks)
            for (const auto& rank : *status->game_ranks)
                if (rank.app_type == AppType::Offerwall && rank.bundle_id == PROVIDER_ID)
                    return static_cast<float>(rank.rank);
    return std::numeric_limits<float>::max();
}

void TapjoyOfferwallSection::SetSortOrder(int order) {
    // A hidden section keeps its sibling index; the order is applied only while it is active.
    if (engine::Node* container = _container.Get(); container && IsSortingActive()) container->SetSiblingIndex(order);
}

HomeScreenSortingList::PlacementSelector TapjoyOfferwallSection::GetPlacementSelector() const {
    return [](const HomeScreenSortingList& list) { return list.offerwall_placement; };
}

}  // namespace trelvik
