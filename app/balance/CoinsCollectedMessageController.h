#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/generic/GenericPopupData.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIGenericPopupState;

// Once in the installation's life, when the first coins arrive for a user who
// started with none and has nothing to cash out yet, a popup tells the user
// that coins were collected and how long it is until the next cashout. The
// first non-zero balance marks the popup as done, whether it was shown or not.
class CoinsCollectedMessageController : public ComplexComponent, public IAwaitableMessage {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // ---- designer data
    UIGenericPopupState* _genericPopupState = nullptr;
    const GenericPopupDataState* _collectedCoinsPopupDataAndroid = nullptr;
    // The info text, with the time to the next cashout as {0}.
    std::string _androidInfoKey;
    // Not read by the Android build.
    const GenericPopupDataState* _collectedCoinsPopupDataIOS = nullptr;
    std::string _iosInfoKey;

    const std::string& InfoKey() const { return _androidInfoKey; }
    const GenericPopupDataState* PopupData() const { return _collectedCoinsPopupDataAndroid; }

    engine::Routine ShowMessage() override;
    // Opens the popup; onClosed runs when it closes (at once when it cannot open).
    void ShowCoinsCollectedPopup(std::function<void()> onClosed);

    // "{0}h {1}m": whole hours and the minutes part of the time left, never
    // below 0 ("0h 0m" for a time in the past).
    static std::string RemainingTimeText(TimePoint next, TimePoint now);

    // The balance last shown to the user, as the app found it at start.
    std::int32_t LastDisplayedBalance() const { return _lastDisplayedBalance; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAppInitialized();

    std::int32_t _lastDisplayedBalance = 0;
    engine::ScopedSubscription _appInitialized;
};

}  // namespace trelvik
