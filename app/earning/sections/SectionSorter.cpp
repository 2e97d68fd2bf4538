/*
 * Turns section scores into sibling indices, one frame after each request. Activation and balance
 * updates both go through the same delayed routine, which ends in a single synchronous pass.
 * Scores are read afresh in that pass and nothing is kept between passes.
 */
#include "app/earning/sections/SectionSorter.h"

#include <algorithm>
#include <tuple>

#include "app/backend/Server.h"

namespace trelvik {

namespace {
// The score pulled up to the minimum, then down to the maximum.
float ClampedScore(float score, float min, float max) {
    // The maximum is applied last and wins if the bounds cross: score 5 with minimum 8 and maximum
    // 3 gives 3.
    if (score < min) score = min;
    if (score > max) score = max;
    return score;
}
}  // namespace

void SectionSorter::Activate() {
    UIBehaviourComponent::Activate();
    ScheduleSort();
}

void SectionSorter::OnEnable() {
    if (auto* server = Server::Instance())
        _onBalanceUpdate = server->OnBalanceUpdate.SubscribeScoped([this] { ScheduleSort(); });
}

void SectionSorter::OnDisable() {
    _onBalanceUpdate.Reset();
}

void SectionSorter::ScheduleSort() {
    if (IsActiveAndEnabled()) StartRoutine(SortOnNextFrame(engine::RefTo(this)));
}

// Static and given a reference instead of this, so a sorter destroyed during the wait is skipped.
engine::Routine SectionSorter::SortOnNextFrame(engine::Ref<SectionSorter> self) {
    co_await engine::NextFrame();
    if (auto* sorter = self.Get()) sorter->SortSections();
}

void SectionSorter::SortSections() {
    struct Entry {
        ISortableSection* section;
        float clamped;
        float min;
        float raw;
    };
    std::vector<Entry> entries;
    for (auto* section : _sections) {
        if (!section || !section->IsSortingActive() || !section->IsEnabledByConfig()) continue;
        float raw = section->GetSortingScore();
        float min = section->GetMinSortingScore();
        float max = section->GetMaxSortingScore();
        entries.push_back({section, ClampedScore(raw, min, max), min, raw});
    }
    if (entries.empty()) return;
    // With a minimum of 10, raw scores 7 and 4 both clamp to 10 and tie on the minimum, so the raw
    // score puts 4 first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.clamped, a.min, a.raw) < std::tie(b.clamped, b.min, b.raw);
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].section->SetSortOrder(static_cast<int>(i) + _siblingIndexOffset);
}

}  // namespace trelvik
