/*
 * Keeps the simulated state of the in-app browser tabs behind one mutex and answers the app's
 * calls from it. The calls for the package name, a pending intent and a launch first consult the
 * failure set for them and throw PlatformError when there is one. A launch is recorded under the
 * lock and announced to listeners after it is released. ParseColor uses none of this state.
 */
#include "engine/platform/BrowserTabs.h"

#include <cctype>

#include "engine/platform/PlatformBridge.h"

namespace engine {

BrowserTabs& BrowserTabs::Instance() {
    static BrowserTabs tabs;
    return tabs;
}

void BrowserTabs::Reset() {
    std::lock_guard lock(mutex_);
    state_ = State{};
}

// The caller must already hold mutex_; it is not recursive, so locking again here would deadlock.
void BrowserTabs::ThrowIfFailing(Call call) const {
    const auto& failure = call == Call::PackageName     ? state_.packageNameFailure
                          : call == Call::PendingIntent ? state_.pendingIntentFailure
                                                        : state_.launchFailure;
    if (failure) throw PlatformError(*failure);
}

std::string BrowserTabs::GetPackageName() const {
    std::lock_guard lock(mutex_);
    ThrowIfFailing(Call::PackageName);
    return state_.servicePackage;
}

void BrowserTabs::SetServicePackage(std::string package) {
    std::lock_guard lock(mutex_);
    state_.servicePackage = std::move(package);
}

PendingIntent BrowserTabs::GetActivity(int requestCode, ShareIntent intent, int flags) const {
    std::lock_guard lock(mutex_);
    ThrowIfFailing(Call::PendingIntent);
    // Either flag is enough: FLAG_UPDATE_CURRENT alone gives 0 here and is refused, while combined
    // with FLAG_IMMUTABLE it passes.
    if ((flags & (FLAG_IMMUTABLE | FLAG_MUTABLE)) == 0)
        throw PlatformError("Targeting S+ requires that one of FLAG_IMMUTABLE or FLAG_MUTABLE be specified");
    return PendingIntent{std::move(intent), requestCode, flags};
}

void BrowserTabs::LaunchUrl(CustomTabLaunch launch) {
    {
        std::lock_guard lock(mutex_);
        ThrowIfFailing(Call::Launch);
        state_.launches.push_back(launch);
    }
    // Raised outside the lock, so that a listener can call Launches() without deadlocking.
    launched_.Raise(launch);
}

std::vector<CustomTabLaunch> BrowserTabs::Launches() const {
    std::lock_guard lock(mutex_);
    return state_.launches;
}

void BrowserTabs::SetFailure(Call call, std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    auto& failure = call == Call::PackageName     ? state_.packageNameFailure
                    : call == Call::PendingIntent ? state_.pendingIntentFailure
                                                  : state_.launchFailure;
    failure = std::move(message);
}

std::uint32_t BrowserTabs::ParseColor(const std::string& text) {
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    std::uint32_t value = 0;
    for (std::size_t i = 1; shaped && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c)) throw PlatformError("Unknown color");
        // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<std::uint32_t>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    if (!shaped) throw PlatformError("Unknown color");
    return text.size() == 7 ? (0xFF000000u | value) : value;
}

}  // namespace engine
