#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/TextElement.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// One question of the questionnaire.
class QuestionEntry : public TextElement {
public:
    void SetData(const std::string& questionText) { SetText(questionText); }
};

// The questions of the game last tapped: a few of the twenty questions
// ("question_1" ... "question_20"), picked by the game's key, so the same
// game shows the same questions in the same order on every device and build.
// Built one frame after the screen opens and again after every data refresh
// while enabled; removed when the screen closes.
class QuestionnaireScrollView : public UIBehaviourComponent {
public:
    static constexpr int kQuestionCount = 20;
    static constexpr int kMinimumShown = 3;
    static constexpr int kMaximumShown = 7;

    // ---- designer data
    engine::Ref<engine::Node> _questionsParent;
    // Builds one entry (a QuestionEntry on its root) under the given parent.
    engine::Template _questionEntryTemplate;

    void Activate() override;
    void Deactivate() override;
    // Removes the entries and builds the questions of the game last tapped.
    void UpdateView();
    void RemoveEntries();
    // The question entries under the parent.
    std::vector<QuestionEntry*> Entries() const;

    // The seed of a game key: FNV-1a over its UTF-8 bytes, as a 32-bit pattern.
    static std::int32_t Seed(std::string_view gameKey);
    // The question numbers of a game key, in the order shown: 3 to 7 of them
    // (std::mt19937 seeded with the seed, its first output mod 5 plus 3), the
    // numbers distinct in 1 .. 20 (ListUtility::SelectRandomIntBySeed, the
    // same seed).
    static std::vector<int> QuestionNumbers(std::string_view gameKey);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine RebuildLayoutOverTwoFrames(engine::Ref<engine::Node> parent);

    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
