#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIStateBase;

// The forced feedback prompt: after the coin balance has changed, the
// feedback popup asks the user for a word, at most "feedback_max_shows"
// times over the app's life ("storedFeedbackDisclaimerShown" counts them,
// "storedLastFeedbackBalance" keeps the balance of the last one).
class FeedbackSystem : public Singleton<FeedbackSystem> {
public:
    // ---- designer data
    // The feedback popup.
    UIStateBase* _feedbackStatePopup = nullptr;

    // Read by the balance-goal display; the app leaving clears both.
    bool HasShownTicks = false;
    bool HasLeftForcedFeedback = false;

    // The feedback popup is the active UI state (false without a UI system).
    static bool IsForcedFeedbackActive();
    // Not with feedback switched off in the iOS skin settings, nor after an
    // ad watched in this run, nor for a balance of 0 or less or the balance
    // of the last showing; otherwise while the popup has been shown fewer
    // times than "feedback_max_shows".
    static bool CanShowForcedFeedback();
    // One frame later: stores the balance and one more showing, then opens
    // the popup.
    engine::Routine ShowForcedFeedback();

protected:
    void OnApplicationFocus(bool focused) override;
};

}  // namespace trelvik
