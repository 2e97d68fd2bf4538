/*
 * Picks a repeatable set of questions from a game's key and builds them as entries under a parent
 * node. Opening the screen and each data change while it is active lead to UpdateView, which
 * replaces the entries and lays them out at once and again over the next two frames. No list of
 * entries is kept: Entries reads them from the parent's children, so the node tree is the only
 * record.
 */
#include "app/trust/feedback/QuestionnaireScrollView.h"

#include <random>

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/ListUtility.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/ui/UICommander.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace trelvik {

std::int32_t QuestionnaireScrollView::Seed(std::string_view gameKey) {
    std::uint32_t hash = 2166136261u;
    // The bytes must be unsigned: a signed char above 127 would be sign-extended and change the
    // upper bits of the hash. An empty key skips the loop and returns 2166136261 as the signed
    // value -2128831035.
    for (unsigned char byte : gameKey) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

std::vector<int> QuestionnaireScrollView::QuestionNumbers(std::string_view gameKey) {
    const std::int32_t seed = Seed(gameKey);
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    constexpr std::uint32_t span = kMaximumShown - kMinimumShown + 1;
    // The raw output is reduced by hand because standard distributions may give different results
    // between library implementations. The span is 7 - 3 + 1 = 5, so an output of 12 leaves 2 and
    // gives 5 questions. Changing either limit can change the questions of existing games.
    const int count = kMinimumShown + static_cast<int>(generator() % span);
    // The upper bound is exclusive, hence 21 for question 20.
    return ListUtility::SelectRandomIntBySeed(1, kQuestionCount + 1, count, seed);
}

void QuestionnaireScrollView::OnEnable() {
    UIBehaviourComponent::OnEnable();
    _dataChanged = UICommander::SubscribeToDataChanged([this] {
        if (IsActive()) UpdateView();
    });
}

void QuestionnaireScrollView::OnDisable() {
    _dataChanged.Reset();
    UIBehaviourComponent::OnDisable();
}

void QuestionnaireScrollView::Activate() {
    UIBehaviourComponent::Activate();
    auto self = engine::RefTo(this);
    GetWorld().Routines().Delay(
        0,
        [self] {
            // The screen can close or be destroyed during the delay, so both are tested before
            // building.
            if (auto* live = self.Get(); live && live->IsActive()) live->UpdateView();
        },
        this);
}

void QuestionnaireScrollView::Deactivate() {
    RemoveEntries();
    UIBehaviourComponent::Deactivate();
}

std::vector<QuestionEntry*> QuestionnaireScrollView::Entries() const {
    std::vector<QuestionEntry*> entries;
    auto* parent = _questionsParent.Get();
    if (!parent) return entries;
    // A destroyed child can still be listed under the parent, so it is skipped and not taken for a
    // live entry.
    for (auto* child : parent->Children())
        if (auto* entry = child->IsDestroyed() ? nullptr : child->GetComponent<QuestionEntry>())
            entries.push_back(entry);
    return entries;
}

void QuestionnaireScrollView::RemoveEntries() {
    // Entries returns its own vector, so destroying nodes does not disturb the loop.
    for (auto* entry : Entries()) GetWorld().Destroy(&entry->Object());
}

void QuestionnaireScrollView::UpdateView() {
    // Removal comes before the checks, so without a last clicked game the list ends up empty and
    // shows no earlier game's questions.
    RemoveEntries();
    auto* parent = _questionsParent.Get();
    auto* games = LocalGamesSystem::Instance();
    if (!parent || !_questionEntryTemplate || !games || !games->LastClickedGame) return;
    for (int number : QuestionNumbers(games->LastClickedGame->game_key)) {
        engine::Node* made = nullptr;
        GetWorld().Build([&] { made = _questionEntryTemplate(parent); });
        auto* entry = made ? made->GetComponent<QuestionEntry>() : nullptr;
        if (entry) entry->SetData(LocalizationSystem::Localize("question_" + std::to_string(number)));
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    // The routine gets a Ref and tests it after each frame, since the parent may be gone by then.
    GetWorld().Routines().Start(RebuildLayoutOverTwoFrames(parent->SelfRef()), this);
}

engine::Routine QuestionnaireScrollView::RebuildLayoutOverTwoFrames(engine::Ref<engine::Node> parent) {
    for (int frame = 0; frame < 2; ++frame) {
        co_await engine::NextFrame();
        if (auto* live = parent.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*live);
    }
}

}  // namespace trelvik
