#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/records/remoteconfig/InGameMessageData.h"
#include "app/ui/generic/GenericPopupData.h"
#include "app/ui/generic/GenericScreenData.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIGenericPopupState;
class UIGenericScreenState;

// Holds an awaitable message that may be a scene component: once the
// component is destroyed the reference reads as null, so a list entry never
// calls into a dead object. Messages that are not components are taken to
// live as long as the app.
class AwaitableMessageRef {
public:
    AwaitableMessageRef() = default;
    AwaitableMessageRef(IAwaitableMessage* message);  // NOLINT: implicit on purpose

    IAwaitableMessage* Get() const;

private:
    IAwaitableMessage* message_ = nullptr;
    std::shared_ptr<engine::detail::LifeToken> life_;
};

// Shows the in-game message, the notifications reminder and the
// maximize-earnings screen on their day intervals, then the registered
// awaitable messages one after the other.
//
// The chain of CheckInGameMessage:
//   1. the remote in-game message ("ingame_message"), when it is active and
//      newer than the last one shown (or shown at every launch);
//   2. the notifications reminder, unless notifications are permitted, when
//      notify_popup_push_activation_days have passed since the last one: the
//      notifications pre-prompt (notification_popup_new_flow) or this
//      controller's notifications popup;
//   3. the maximize-earnings screen when maximize_earnings_popup_days have
//      passed since it was last shown.
// Each step goes on when its screen is left, however it is left (its
// buttons, the back key, another screen over it), and only once. Days are
// whole UTC dates of the server-synchronised clock; a stored day of 0 (never)
// becomes today at the first check, so that check counts 0 days.
class InGameMessageController : public Singleton<InGameMessageController> {
public:
    // The id of the in-game message screen's description (GenericScreenData::id).
    static constexpr const char* kInGameMessageScreen = "ingame_message";

    // ---- designer data
    UIGenericScreenState* _genericScreenState = nullptr;
    // The description the in-game message is shown with; the message's own
    // texts replace its title, text and button labels.
    const GenericScreenDataState* _inGameMessageScreen = nullptr;
    UIGenericPopupState* _genericPopupState = nullptr;
    const GenericPopupDataState* _notificationsPopupData = nullptr;
    // Run in this order by CheckMessagesOnFocus.
    std::vector<AwaitableMessageRef> _awaitableMessagesOnFocus;

    // The chain above; the completion runs when it ends.
    virtual void CheckInGameMessage(std::function<void()> onComplete);
    // Records the remote in-game message as shown and shows it; the
    // completion runs once when the user leaves it.
    virtual void ShowInGameMessage(std::function<void()> onComplete);
    // Shows the remote in-game message without recording it and without a
    // completion.
    void ActivateInGameMessageScreen();
    // The awaitable messages one after the other, each to its end; the
    // completion runs after the last. A call while a run is in progress
    // starts no second run: its completion runs when that run ends, after
    // the completions given before it.
    virtual void CheckMessagesOnFocus(std::function<void()> onComplete);

    bool IsMessageCheckInProgress() const { return _isMessageInProgress; }

protected:
    void OnDisable() override;

private:
    void CheckNotificationsReminder(std::function<void()> onComplete);
    void CheckMaximizeEarnings(std::function<void()> onComplete);
    void ShowNotificationsPopup(std::function<void()> onComplete);
    // Opens the message; `onClosed` (already once-only) runs when it is left.
    void OpenInGameMessage(const InGameMessageData& message, std::function<void()> onClosed);
    // A once-only continuation that runs the step on this controller while
    // it lives.
    std::function<void()> ContinueWith(void (InGameMessageController::*step)(std::function<void()>),
                                       std::function<void()> onComplete);
    engine::Routine ShowAwaitableMessages();

    // The completions of the run in progress, in the order they were given.
    std::vector<std::function<void()>> _onComplete;
    bool _isMessageInProgress = false;
};

}  // namespace trelvik
