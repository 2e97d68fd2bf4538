#pragma once

#include <string>

#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The coin balance as text, written when the screen opens.
class UI_BalanceText : public UIBehaviourComponent {
public:
    engine::Ref<engine::Text> _text;

    void Activate() override;
    virtual void UpdateView();
};

// The wallet balance as text, following every balance answer while on screen.
class UI_WalletBalanceText : public UIBehaviourComponent {
public:
    engine::Ref<engine::Text> _text;

    void Activate() override;
    void Deactivate() override;
    void UpdateView();

private:
    engine::ScopedSubscription _balanceUpdate;
};

// A translated format, in its text case, with the goal bonus in grouped coins
// as {0}. Like every localized text it is applied when its screen opens (or,
// before the store is ready, once it is) and again on a change of language.
class UI_GoalText : public UIBehaviourComponent {
public:
    engine::Ref<engine::Text> _text;
    std::string _key;
    TextCase _textCase = TextCase::AsIs;

    void Activate() override;
    void Deactivate() override;
    void ApplyLocalization();

private:
    engine::ScopedSubscription _languageChanged;
    engine::ScopedSubscription _storageInitialized;
};

}  // namespace trelvik
