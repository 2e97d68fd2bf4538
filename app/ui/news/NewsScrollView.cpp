/*
 * Fills _newsParent with entries built from the remote configuration and leaves a complete list
 * alone. UpdateView runs from the routine that Activate delays and at each data change: it counts
 * or clears the children, picks entries and text variants with the day's seed and hands them to
 * NewsEntry::SetData. A language change sets only _isDirty, which the next UpdateView turns into a
 * rebuild.
 */
#include "app/ui/news/NewsScrollView.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/ListUtility.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/UICommander.h"
#include "app/ui/news/NewsEntry.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace trelvik {

void NewsScrollView::OnEnable() {
    UIBehaviourComponent::OnEnable();
    _dataChanged = UICommander::SubscribeToDataChanged([this] { UpdateView(); });
    if (auto* storage = StorageSystem::Instance())
        _languageChanged = storage->storedCurrentLanguage.OnValueChanged.SubscribeScoped([this] { _isDirty = true; });
}

void NewsScrollView::OnDisable() {
    _dataChanged.Reset();
    _languageChanged.Reset();
    UIBehaviourComponent::OnDisable();
}

void NewsScrollView::Activate() {
    UIBehaviourComponent::Activate();
    auto self = engine::RefTo(this);
    // The routine may run after this view is gone; the reference then reads null and nothing
    // happens.
    GetWorld().Routines().Delay(
        0,
        [self] {
            if (auto* live = self.Get()) live->UpdateView();
        },
        this);
}

int NewsScrollView::EntryCount() const {
    auto* parent = _newsParent.Get();
    if (!parent) return 0;
    int count = 0;
    for (auto* child : parent->Children())
        if (!child->IsDestroyed() && child->GetComponent<NewsEntry>()) ++count;
    return count;
}

int NewsScrollView::TodaySeed() {
    // The time of day is cut off before the conversion, so 00:01 and 23:59 UTC on the 14th both
    // give 14.
    const auto today = std::chrono::floor<std::chrono::days>(TimeUtility::DeviceUtcNow());
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(today).day()));
}

void NewsScrollView::UpdateView() {
    auto* parent = _newsParent.Get();
    if (!parent) return;
    const auto clear = [this, parent] {
        // Loops over a copy of the child list, so that destroying children cannot disturb the
        // iteration.
        for (auto* child : std::vector<engine::SceneObject*>(parent->Children()))
            if (child->GetComponent<NewsEntry>()) GetWorld().Destroy(child);
    };
    int existing = 0;
    if (_isDirty)
        clear();
    else
        existing = EntryCount();
    // Reset even if the configuration turns out to be missing below: the entries are cleared by
    // then, so a later update counts 0 and builds them anyway.
    _isDirty = false;
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->news_data.value || !_newsEntryTemplate) return;
    const NewsData& news = *config->news_data.value;
    // With fewer entries than asked for, all of them make the list full.
    const int wanted = std::min<int>(news.entries_to_show_count, static_cast<int>(news.entries.size()));
    // With a count of 3 and 5 configured entries, wanted is 3: a list of 3 stays as it is, a list
    // of 1 is cleared and built anew.
    if (existing >= wanted) return;
    // A part of a list (the configuration grew) is made whole again.
    if (existing > 0) clear();
    const int seed = TodaySeed();
    const auto chosen = ListUtility::SelectRandomBySeed(news.entries, news.entries_to_show_count, seed);
    const auto variants = ListUtility::SelectRandomBySeed(std::vector<int>{1, 2, 3}, 3, seed);
    auto* node = static_cast<engine::Node*>(parent);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        engine::Node* made = nullptr;
        GetWorld().Build([&] { made = _newsEntryTemplate(node); });
        auto* entry = made ? made->GetComponent<NewsEntry>() : nullptr;
        if (!entry) continue;
        // The variants repeat when there are more entries than variants: with {2, 3, 1}, the entry
        // at index 3 gets variant 2 again.
        const std::string v = std::to_string(variants[i % variants.size()]);
        entry->SetData(chosen[i].image_link, chosen[i].game_key + "_news_" + v, chosen[i].game_key + "_news_ticker_" + v);
    }
    engine::LayoutRebuilder::MarkLayoutForRebuild(*node);
}

}  // namespace trelvik
