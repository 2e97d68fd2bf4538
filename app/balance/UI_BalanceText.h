#pragma once

#include <string>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/localization/LocalizedText.h"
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

// A localized text whose translation is a format with the goal bonus in
// grouped coins as {0}.
class UI_GoalText : public LocalizedText {
public:
    void ApplyLocalization() override;
};

}  // namespace trelvik
