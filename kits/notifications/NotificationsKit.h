#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kits {

// How the simulated phone answers the next request of the permission to post
// notifications.
enum class PermissionAnswer { Grant, Deny, DenyForGood, Pending };

// The platform's status of the permission.
enum class PermissionStatus { NotRequested, Allowed, Denied, DeniedForGood, RequestPending };

// One local notification the app scheduled.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string message;
    int delayHours = 0;
};

// The simulated notifications library of the maker's Android components. It
// records what the app asks of it; "init" answers with the push token from a
// thread of its own (the receiver hands it to the main thread); the
// permission is answered as told (granted by default).
class NotificationsKit {
public:
    static constexpr const char* kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

    NotificationsKit() = default;
    NotificationsKit(const NotificationsKit&) = delete;
    NotificationsKit& operator=(const NotificationsKit&) = delete;
    ~NotificationsKit();

    // ---- the library's calls
    void Init(std::function<void(const std::string& token)> onInit);
    void SetAppInForeground(bool inForeground);
    void ScheduleNotification(int id, std::string title, std::string message, int delayHours);
    void ClearScheduledNotifications();
    void OpenSettings();

    // ---- the platform's permission
    PermissionStatus GetPermissionStatus() const;
    // Asks for kPostNotificationsPermission; answered at once as told, or
    // held while the answer is Pending (a permanent refusal answers as a
    // denial at once).
    void RequestPermission(std::function<void(bool granted)> onAnswer);

    // ---- how it answers (tests and the runner)
    void SetPushToken(std::string token);
    void SetNextPermissionAnswer(PermissionAnswer answer);
    void SetPermissionStatus(PermissionStatus status);
    // Answers a held request.
    void AnswerPendingRequest(bool granted);
    // Returns once every "init" answer started so far has been handed over,
    // so none arrives after the caller has torn its world down.
    void WaitForAnswers();

    // ---- what was asked
    std::vector<ScheduledNotification> Scheduled() const;
    int InitCalls() const;
    int ClearCalls() const;
    int SettingsOpened() const;
    int PermissionRequests() const;
    std::vector<bool> ForegroundCalls() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::string token_ = "sim-push-token-0001";
    PermissionAnswer answer_ = PermissionAnswer::Grant;
    PermissionStatus status_ = PermissionStatus::NotRequested;
    std::function<void(bool)> pending_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<bool> foreground_;
    int initCalls_ = 0;
    int clears_ = 0;
    int settings_ = 0;
    int requests_ = 0;
};

}  // namespace kits
