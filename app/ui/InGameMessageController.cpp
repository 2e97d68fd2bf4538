/*
 * Decides which messages the user sees, and when. One chain goes from the in-game message to the
 * notifications reminder to the maximize-earnings screen, and each step either shows something and
 * continues when it closes or passes the completion straight on. Dates and the last message id in
 * storage keep the steps from repeating too soon. Separately, CheckMessagesOnFocus runs the
 * registered awaitable messages one after another; _isMessageInProgress allows one run at a time,
 * and _onComplete collects the callers waiting for it.
 */
#include "app/ui/InGameMessageController.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "app/core/INotificationsPermission.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/storage/StoredItems.h"
#include "app/core/utils/CooldownUtility.h"
#include "app/core/utils/SupportedLanguage.h"
#include "app/core/utils/TimeStamp.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/generic/UIGenericScreenState.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

AwaitableMessageRef::AwaitableMessageRef(IAwaitableMessage* message) : message_(message) {
    // Only a component has a life record to watch. For any other message life_ stays empty and Get
    // returns the pointer as it is, so its owner must keep it valid while it is listed.
    if (auto* component = dynamic_cast<engine::Component*>(message)) life_ = component->Life();
}

IAwaitableMessage* AwaitableMessageRef::Get() const {
    if (life_ && !life_->target) return nullptr;
    return message_;
}

namespace {

// Must equal the key of the English entry in the message maps, since LocalizedText falls back to
// it.
constexpr const char* kEnglish = "English";

void GoBack() {
    if (auto* system = TR_UISystem::Instance()) system->OnBack();
}

void LogMessageEvent(const char* status) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogInGameMessageEvent(status);
}

void LogNotificationPopupEvent(const char* status) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("notification_popup", "status", status);
}

// The remote message when the configuration holds one.
const InGameMessageData* RemoteMessage() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->ingame_message.value) return nullptr;
    // The pointer leads into the live configuration, so it is meant for use at once; whatever must
    // last longer is copied out.
    return &*config->ingame_message.value;
}

SupportedLanguage CurrentLanguage() {
    auto* storage = StorageSystem::Instance();
    return storage ? storage->storedCurrentLanguage.Value() : SupportedLanguage::English;
}

void OpenInBrowser(const std::string& url) {
    // A link that can't be opened is logged and goes no further, so the button handler still
    // closes the screen and continues the chain.
    try {
        engine::PlatformBridge::Instance().OpenUrl(url);
    } catch (const std::exception& e) {
        UILogger::Log([what = std::string(e.what())] { return "InGameMessageController: cannot open the link: " + what; },
                      LogSeverity::Error);
    }
}

// The text of a message's map for the language: its own entry, else the
// English one, else none.
std::string LocalizedText(const LanguageMap<std::string>& texts, SupportedLanguage language) {
    // If a map has only an English entry, a user of another language gets that one; if it has
    // neither, the result is an empty string.
    auto it = texts.find(std::string(SupportedLanguages::Name(language)));
    if (it == texts.end()) it = texts.find(kEnglish);
    return it == texts.end() ? std::string() : it->second;
}

// Days (fractional) from the stored day to today; a stored 0 (never) is
// first replaced by today.
double DaysSince(StoredLong& storedDay) {
    const std::int64_t today = CooldownUtility::TodayUtcTicks();
    // The first call starts the clock and returns 0, so a popup waits its full interval from the
    // first check. With an interval of 3, a day stored three days ago gives 3.0, which is no
    // longer below the limit.
    if (storedDay.Value() == 0) storedDay.SetValue(today);
    return static_cast<double>(today - storedDay.Value()) / static_cast<double>(TimeStamp::TicksPerDay);
}

}  // namespace

std::function<void()> InGameMessageController::ContinueWith(
    void (InGameMessageController::*step)(std::function<void()>), std::function<void()> onComplete) {
    // The step holds a reference that is checked when it runs, because a popup may close long
    // after the controller is destroyed. In that case onComplete isn't run either.
    auto self = engine::RefTo(this);
    return ActionExtensions::Once([self, step, onComplete = std::move(onComplete)] {
        // A controller that went away (the scenes reload) ends its chain.
        if (auto* live = self.Get()) (live->*step)(onComplete);
    });
}

void InGameMessageController::CheckInGameMessage(std::function<void()> onComplete) {
    const InGameMessageData* message = RemoteMessage();
    auto* storage = StorageSystem::Instance();
    // Ids must rise for a new message to appear: with 5 stored, id 7 is due, and once 7 is stored
    // it isn't due again. A message for every launch skips the comparison and needs no storage.
    const bool due = message && message->active &&
                     (message->show_at_every_launch ||
                      (storage && storage->storedLastInGameMessageShown.Value() < message->id));
    if (!due) {
        CheckNotificationsReminder(std::move(onComplete));
        return;
    }
    ShowInGameMessage(ContinueWith(&InGameMessageController::CheckNotificationsReminder, std::move(onComplete)));
}

void InGameMessageController::CheckNotificationsReminder(std::function<void()> onComplete) {
    auto* storage = StorageSystem::Instance();
    auto* config = TR_RemoteConfigSystem::Instance();
    auto* notifications = INotificationsPermission::Live();
    if (!storage || !config || !notifications) {
        UILogger::Log([] { return std::string("InGameMessageController: no notifications reminder without its systems"); },
                      LogSeverity::Warning);
        CheckMaximizeEarnings(std::move(onComplete));
        return;
    }
    // Read before the permission check on purpose: it also starts the clock for users who have
    // already granted permission, so the interval is running if they withdraw it later.
    const double days = DaysSince(storage->storedLastNotificationsPopupShown);
    if (notifications->HasPermissions() || days < config->notify_popup_push_activation_days.value) {
        CheckMaximizeEarnings(std::move(onComplete));
        return;
    }
    // The day is stored before the popup opens, so a popup still counts as shown if the app ends
    // while it is up.
    storage->storedLastNotificationsPopupShown.SetValue(CooldownUtility::TodayUtcTicks());
    // Both flows receive the same continuation, so the maximize-earnings check follows whichever
    // one is configured.
    auto next = ContinueWith(&InGameMessageController::CheckMaximizeEarnings, std::move(onComplete));
    if (config->notification_popup_new_flow.value)
        notifications->ShowNotificationsPrePrompt(std::move(next));
    else
        ShowNotificationsPopup(std::move(next));
}

void InGameMessageController::CheckMaximizeEarnings(std::function<void()> onComplete) {
    auto* storage = StorageSystem::Instance();
    auto* config = TR_RemoteConfigSystem::Instance();
    auto* commander = UICommander::Instance();
    if (!storage || !config || !commander) {
        ActionExtensions::Fire(onComplete);
        return;
    }
    // An interval of 0 lets the screen through even on the first check, since 0 is not below 0.
    if (DaysSince(storage->storedLastMaximizePopupShown) < config->maximize_earnings_popup_days.value) {
        ActionExtensions::Fire(onComplete);
        return;
    }
    storage->storedLastMaximizePopupShown.SetValue(CooldownUtility::TodayUtcTicks());
    // This is the last step, so the caller's completion is handed over directly and no further
    // step is wrapped around it.
    commander->ShowMaximizeEarningsScreen(std::move(onComplete));
}

void InGameMessageController::ShowNotificationsPopup(std::function<void()> onComplete) {
    LogNotificationPopupEvent("open");
    // Wrapped to run once, so the event and the completion can't be repeated by a second close.
    // The path for a missing popup uses it too, which keeps the chain moving.
    auto closed = ActionExtensions::Once([onComplete = std::move(onComplete)] {
        LogNotificationPopupEvent("cancel");
        ActionExtensions::Fire(onComplete);
    });
    if (!_genericPopupState || !_notificationsPopupData) {
        UILogger::Log([] { return std::string("InGameMessageController: there is no notifications popup"); },
                      LogSeverity::Error);
        closed();
        return;
    }
    GenericPopupOpenData data;
    data.genericScreenData = _notificationsPopupData->data;
    auto self = engine::RefTo(this);
    // The button doesn't run the completion itself; that is left to onClose. The permission
    // routine is started on the controller, not on the popup that is about to close.
    data.onClickMainButton = [self] {
        auto* live = self.Get();
        auto* notifications = INotificationsPermission::Live();
        if (live && notifications) live->StartRoutine(notifications->RequestPermissionsSettings(true));
        GoBack();
    };
    data.onClose = closed;
    _genericPopupState->Activate(std::move(data), false);
}

void InGameMessageController::ShowInGameMessage(std::function<void()> onComplete) {
    // The same action goes to both buttons and to onClose, and pressing a button can also close
    // the screen. Running it once keeps the next step from starting twice.
    auto closed = ActionExtensions::Once(std::move(onComplete));
    const InGameMessageData* message = RemoteMessage();
    if (!message) {
        UILogger::Log([] { return std::string("InGameMessageController: there is no in-game message to show"); },
                      LogSeverity::Warning);
        closed();
        return;
    }
    // The id is stored before the screen opens, so closing the app while reading doesn't make the
    // same message due again.
    if (auto* storage = StorageSystem::Instance()) storage->storedLastInGameMessageShown.SetValue(message->id);
    OpenInGameMessage(*message, closed);
}

void InGameMessageController::ActivateInGameMessageScreen() {
    const InGameMessageData* message = RemoteMessage();
    if (!message) {
        UILogger::Log([] { return std::string("InGameMessageController: there is no in-game message to show"); },
                      LogSeverity::Warning);
        return;
    }
    // No id is stored on this path, so opening the message this way doesn't affect whether
    // CheckInGameMessage finds it due.
    OpenInGameMessage(*message, nullptr);
}

void InGameMessageController::OpenInGameMessage(const InGameMessageData& message, std::function<void()> onClosed) {
    if (!_genericScreenState || !_inGameMessageScreen) {
        UILogger::Log([] { return std::string("InGameMessageController: there is no in-game message screen"); },
                      LogSeverity::Error);
        // The completion still runs when nothing can be shown, otherwise the chain would stop
        // here.
        ActionExtensions::Fire(onClosed);
        return;
    }
    const SupportedLanguage language = CurrentLanguage();
    LogMessageEvent("displayed");
    GenericScreenOpenData data;
    data.genericScreenData = _inGameMessageScreen->data;
    data.overrideTitleText = LocalizedText(message.title, language);
    data.overrideInfoText = LocalizedText(message.message, language);
    data.overrideMainButtonText = LocalizedText(message.primary_button_text, language);
    data.overrideSecondaryButtonText = LocalizedText(message.secondary_button_text, language);
    // The link and the completion are captured by value, because the button is pressed after this
    // method has returned and its message reference may no longer be valid.
    data.clickMainButtonAction = [url = LocalizedText(message.url, language), onClosed] {
        LogMessageEvent("primary_button_clicked");
        if (!url.empty()) OpenInBrowser(url);
        // Going back comes before the completion. The next step may open a popup of its own, and a
        // later back call would act on that one instead of this screen.
        GoBack();
        ActionExtensions::Fire(onClosed);
    };
    data.clickSecondaryButtonAction = [onClosed] {
        LogMessageEvent("secondary_button_clicked");
        GoBack();
        ActionExtensions::Fire(onClosed);
    };
    // Left any other way (the back key, another screen over it), the chain
    // behind it still goes on, once.
    data.onClose = onClosed;
    _genericScreenState->Activate(std::move(data), false);
}

// Starts a run, or joins the one in progress. If two more callers arrive during a run, no second
// run starts, and their completions fire after the first caller's when it ends.
void InGameMessageController::CheckMessagesOnFocus(std::function<void()> onComplete) {
    if (_isMessageInProgress) {
        UILogger::Log([] {
            return std::string("InGameMessageController: a message check is in progress; the completion waits for it");
        });
        if (onComplete) _onComplete.push_back(std::move(onComplete));
        return;
    }
    if (IsDestroyed() || !Object().ActiveInHierarchy()) {
        // No routine can run here; the caller goes on without the messages.
        ActionExtensions::Fire(onComplete);
        return;
    }
    // The flag and the list are set before the routine starts. A run with nothing to wait for may
    // finish quickly and clear both, and setting them afterwards would leave the flag stuck.
    _isMessageInProgress = true;
    _onComplete.clear();
    if (onComplete) _onComplete.push_back(std::move(onComplete));
    StartRoutine(ShowAwaitableMessages());
}

void InGameMessageController::OnDisable() {
    // The run's routine ends with the object (the scene unloads or the app
    // ends), and so do its completions; a later check starts afresh.
    _isMessageInProgress = false;
    _onComplete.clear();
    Singleton<InGameMessageController>::OnDisable();
}

// Shows the messages strictly in order, each one ending before the next begins. It works on a copy
// because the routine is suspended between messages, and a change to the registered list would
// otherwise invalidate the loop.
engine::Routine InGameMessageController::ShowAwaitableMessages() {
    // The list as it stands when the run starts.
    const std::vector<AwaitableMessageRef> messages = _awaitableMessagesOnFocus;
    for (const auto& entry : messages) {
        // Asked at each turn and not once up front, since a later message can be destroyed while
        // an earlier one is on screen.
        IAwaitableMessage* message = entry.Get();
        if (!message) continue;
        if (auto* component = dynamic_cast<engine::Component*>(message)) {
            // The message's routine belongs to its own object: it ends with
            // it, and a failing message ends only itself.
            if (component->IsDestroyed() || !component->Object().ActiveInHierarchy()) continue;
            engine::RoutineHandle shown = component->StartRoutine(message->ShowMessage());
            co_await engine::WaitFor(shown);
        } else {
            co_await message->ShowMessage();
        }
    }
    // Cleared before the completions run. A completion that calls CheckMessagesOnFocus would
    // otherwise be queued for a run that has already ended.
    _isMessageInProgress = false;
    // A completion may start the next run; it keeps its own list.
    auto completions = std::exchange(_onComplete, {});
    for (auto& onComplete : completions) ActionExtensions::Fire(onComplete);
}

}  // namespace trelvik
