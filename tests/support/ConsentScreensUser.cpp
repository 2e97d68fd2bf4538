/*
 * Plays a user who accepts or refuses the consent screens, checking once per world frame whether
 * there is a button to press. A press is remembered with the UI state it happened in, so each
 * visit to a screen gets at most one.
 */
#include "tests/support/ConsentScreensUser.h"

#include "app/trust/UI_TermsButtons.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"

namespace trelvik::testing {

namespace {
template <typename TButton>
bool Press(UIBehaviour& screen) {
    // Only active buttons are found: a hidden one is not pressed.
    for (auto* button : screen.Object().GetComponentsInChildren<TButton>()) {
        if (auto* target = button->Object().template GetComponent<engine::Button>()) {
            target->Invoke();
            return true;
        }
    }
    return false;
}
}  // namespace

ConsentScreensUser::ConsentScreensUser(engine::World& world, bool accept) : world_(world), accept_(accept) {
    // The pump captures this, so the destructor has to remove it, and the world must outlive this
    // object.
    pump_ = world_.AddFramePump([this] { Answer(); });
}

ConsentScreensUser::~ConsentScreensUser() { world_.RemoveFramePump(pump_); }

void ConsentScreensUser::Answer() {
    auto* ui = TR_UISystem::Instance();
    auto* active = ui ? ui->ActiveState() : nullptr;
    // Another active state, or none, ends the visit, so a screen that returns later is answered
    // again.
    if (active != answered_) answered_ = nullptr;
    auto* screen = active ? UIStateBase::BehaviourOf(active) : nullptr;
    if (!screen || !screen->IsOpen() || answered_) return;
    // A screen on its way in is not tapped yet.
    if (auto* tweens = world_.FindService<engine::TweenManager>(); tweens && tweens->ActiveCount() > 0) return;
    bool pressed = false;
    if (accept_)
        pressed = Press<UI_TermsAcceptButton>(*screen);
    else
        pressed = Press<UI_TermsRejectButton>(*screen) || Press<UI_TermsConfirmDenial>(*screen);
    // Nothing is remembered without a press, so the next frame tries again.
    if (!pressed) return;
    ++presses_;
    answered_ = active;
}

}  // namespace trelvik::testing
