#include "app/ui/InGameMessageController.h"

#include <string>
#include <utility>

#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/logging/ChannelLoggers.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

AwaitableMessageRef::AwaitableMessageRef(IAwaitableMessage* message) : message_(message) {
    if (auto* component = dynamic_cast<engine::Component*>(message)) life_ = component->Life();
}

IAwaitableMessage* AwaitableMessageRef::Get() const {
    if (life_ && !life_->target) return nullptr;
    return message_;
}

void InGameMessageController::CheckInGameMessage(std::function<void()> onComplete) {
    ActionExtensions::Fire(onComplete);
}

void InGameMessageController::ShowInGameMessage(std::function<void()> onComplete) {
    ActionExtensions::Fire(onComplete);
}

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

engine::Routine InGameMessageController::ShowAwaitableMessages() {
    // The list as it stands when the run starts.
    const std::vector<AwaitableMessageRef> messages = _awaitableMessagesOnFocus;
    for (const auto& entry : messages) {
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
    _isMessageInProgress = false;
    // A completion may start the next run; it keeps its own list.
    auto completions = std::exchange(_onComplete, {});
    for (auto& onComplete : completions) ActionExtensions::Fire(onComplete);
}

}  // namespace trelvik
