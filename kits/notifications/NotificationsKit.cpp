/*
 * Keeps notification calls in memory and answers permission requests as told beforehand. State is
 * guarded by one mutex, and callbacks run outside it so that they may call the kit again: the
 * token callback on its own thread, the permission callback on the thread that gives the answer. A
 * request set to stay pending is finished later by AnswerPendingRequest.
 */
#include "kits/notifications/NotificationsKit.h"

#include <utility>

namespace kits {

NotificationsKit::~NotificationsKit() { WaitForAnswers(); }

void NotificationsKit::WaitForAnswers() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out first, because joining under the lock would deadlock with a
        // callback that calls the kit. Threads added during the wait are left for the next call.
        threads.swap(threads_);
    }
    for (auto& thread : threads)
        if (thread.joinable()) thread.join();
}

void NotificationsKit::Init(std::function<void(const std::string& token)> onInit) {
    std::lock_guard lock(mutex_);
    ++initCalls_;
    // The token is copied now, so a later SetPushToken reaches only later Init calls.
    threads_.emplace_back([onInit = std::move(onInit), token = token_] {
        if (onInit) onInit(token);
    });
}

void NotificationsKit::SetAppInForeground(bool inForeground) {
    std::lock_guard lock(mutex_);
    foreground_.push_back(inForeground);
}

void NotificationsKit::ScheduleNotification(int id, std::string title, std::string message, int delayHours) {
    std::lock_guard lock(mutex_);
    // Entries are only stored: the same id twice gives two entries, and the delay starts no timer.
    scheduled_.push_back(ScheduledNotification{id, std::move(title), std::move(message), delayHours});
}

void NotificationsKit::ClearScheduledNotifications() {
    std::lock_guard lock(mutex_);
    ++clears_;
    scheduled_.clear();
}

void NotificationsKit::OpenSettings() {
    std::lock_guard lock(mutex_);
    ++settings_;
}

PermissionStatus NotificationsKit::GetPermissionStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void NotificationsKit::RequestPermission(std::function<void(bool granted)> onAnswer) {
    std::optional<bool> answer;
    {
        std::lock_guard lock(mutex_);
        ++requests_;
        switch (answer_) {
            case PermissionAnswer::Grant:
                status_ = PermissionStatus::Allowed;
                answer = true;
                break;
            case PermissionAnswer::Deny:
                status_ = PermissionStatus::Denied;
                answer = false;
                break;
            case PermissionAnswer::DenyForGood:
                status_ = PermissionStatus::DeniedForGood;
                answer = false;
                break;
            case PermissionAnswer::Pending:
                status_ = PermissionStatus::RequestPending;
                // No answer is set in this case, so the moved-from callback is not called below.
                // One callback is held at a time.
                pending_ = std::move(onAnswer);
                break;
        }
    }
    if (answer && onAnswer) onAnswer(*answer);
}

void NotificationsKit::SetPushToken(std::string token) {
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
}

// The answer stays in force for all later requests until it is set again.
void NotificationsKit::SetNextPermissionAnswer(PermissionAnswer answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

// Changes the status alone; a callback that is waiting goes on waiting.
void NotificationsKit::SetPermissionStatus(PermissionStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void NotificationsKit::AnswerPendingRequest(bool granted) {
    std::function<void(bool)> pending;
    {
        std::lock_guard lock(mutex_);
        // Taking the callback out under the lock means it is called at most once. With none
        // waiting, the status stays unchanged.
        pending = std::exchange(pending_, nullptr);
        if (!pending) return;
        status_ = granted ? PermissionStatus::Allowed : PermissionStatus::Denied;
    }
    pending(granted);
}

std::vector<ScheduledNotification> NotificationsKit::Scheduled() const {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

int NotificationsKit::InitCalls() const {
    std::lock_guard lock(mutex_);
    return initCalls_;
}

int NotificationsKit::ClearCalls() const {
    std::lock_guard lock(mutex_);
    return clears_;
}

int NotificationsKit::SettingsOpened() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

int NotificationsKit::PermissionRequests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<bool> NotificationsKit::ForegroundCalls() const {
    std::lock_guard lock(mutex_);
    return foreground_;
}

}  // namespace kits
