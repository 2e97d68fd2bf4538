/*
 * Answers consent screens from a frame pump that is registered for as long as the object lives.
 * Each frame looks at the active UI state, waits until its screen is open and settled, and taps
 * the button that fits the choice. The state is then remembered, so that the following frames do
 * not tap it again.
 */
#include "tools/trelvik/ConsentScreensUser.h"

#include "app/trust/UI_TermsButtons.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace trelvik::tools {

namespace {

// The first active button of the kind on the screen, if a tap reaches it.
template <typename TButton>
engine::Node* Reachable(UIBehaviour& screen, const engine::EventSystem& events) {
    // Only active buttons are found: a hidden one is not tapped.
    for (auto* button : screen.Object().GetComponentsInChildren<TButton>()) {
        auto& node = button->Object();
        if (events.IsReachable(node)) return &node;
    }
    return nullptr;
}

}  // namespace

ConsentScreensUser::ConsentScreensUser(engine::World& world, bool accept, std::function<bool()> settled)
    : world_(world), accept_(accept), settled_(std::move(settled)) {
    if (!settled_) {
        settled_ = [this] {
            auto* tweens = world_.FindService<engine::TweenManager>();
            return !tweens || tweens->ActiveCount() == 0;
        };
    }
    // Registered last, because Answer calls settled_, which must be set by then. The pump holds
    // this object's address, so the destructor has to remove it.
    pump_ = world_.AddFramePump([this] { Answer(); });
}

ConsentScreensUser::~ConsentScreensUser() { world_.RemoveFramePump(pump_); }

void ConsentScreensUser::Answer() {
    auto* ui = TR_UISystem::Instance();
    auto* active = ui ? ui->ActiveState() : nullptr;
    // Any change clears the mark, even to no active state, so a screen that closes and opens again
    // gets a new tap.
    if (active != answered_) answered_ = nullptr;
    auto* screen = active ? UIStateBase::BehaviourOf(active) : nullptr;
    if (!screen || !screen->IsOpen() || answered_) return;
    auto* events = engine::EventSystem::Current(world_);
    if (!events || !settled_()) return;
    engine::Node* button = nullptr;
    if (accept_)
        button = Reachable<UI_TermsAcceptButton>(*screen, *events);
    else if (!(button = Reachable<UI_TermsRejectButton>(*screen, *events)))
        button = Reachable<UI_TermsConfirmDenial>(*screen, *events);
    // Nothing is marked as answered here, so the search runs again next frame and a button
    // uncovered later is still tapped.
    if (!button) return;
    events->TapNode(*button);
    ++presses_;
    answered_ = active;
}

}  // namespace trelvik::tools
