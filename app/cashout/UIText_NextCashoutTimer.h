#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// What the cashout countdowns share: the time text, the substitution of
// "{0}", "{1}"... into a translated format, and the refresh asked of the
// backend when a countdown has run out.
struct CashoutCountdown {
    using Duration = std::chrono::system_clock::duration;

    // The next cashout time minus the server time, none when no next cashout
    // time is known.
    static std::optional<Duration> Remaining();
    // "{0}h {1}m {2}s" with whole total hours; a past time reads "0h 0m 0s".
    static std::string TimeText(Duration remaining, bool bold = false);
    // Replaces "{i}" by the i-th argument.
    static std::string Format(std::string format, const std::vector<std::string>& arguments);
    // Before each refresh: a countdown that has not run out clears the counter;
    // one that has asks the backend for fresh data, at most 4 times per
    // expiry, and only a refresh the backend client accepts counts.
    static void ApplyRetryRule(Duration remaining, int& numberOfRetries);
};

// The countdown to the next cashout, refreshed each frame while on screen.
class UIText_NextCashoutTimer : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;
    std::string _key;  // a translated format for the time text, may be empty

    int NumberOfRetries() const { return _numberOfRetries; }

protected:
    void LateUpdate() override;
    virtual const std::string& Key() const { return _key; }

private:
    int _numberOfRetries = 0;
};

// The same countdown with a key per platform; this build reads the Android one.
class UIText_PlatformDependentNextCashoutTimer : public UIText_NextCashoutTimer {
public:
    std::string _androidKey;
    std::string _iOSKey;

protected:
    const std::string& Key() const override { return _androidKey; }
};

// The countdown to the coins' move into the wallet, with the balance.
class UIText_CoinsWalletUpdateTimer : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;
    std::string _key;  // {0} the balance, {1} the time
    bool _updateBalanceManually = false;

    // The balance set from outside when updated manually, else the controller's.
    std::int32_t Balance() const;
    // Stores the balance and refreshes the text at once.
    void SetBalance(std::int32_t balance);
    void UpdateText();
    int NumberOfRetries() const { return _numberOfRetries; }

protected:
    void LateUpdate() override { UpdateText(); }

private:
    int _numberOfRetries = 0;
    std::int32_t _balance = 0;
};

// A translated text with the countdown, refreshed every second; it never asks
// the backend for data.
class UI_LocalizedTextWithCashoutTimer : public UIBehaviourComponent {
public:
    engine::Ref<engine::Text> _text;
    std::string _key;
    std::string _context;  // {0} the translated key, {1} the time

    void Activate() override;
    void Deactivate() override;
    void UpdateView();

private:
    engine::RoutineHandle _routine;
};

// A bar that shrinks from its full size after a cashout to its smallest when
// the next cashout is due.
class UI_NextCashoutTimerBar : public UIBehaviourComponent {
public:
    engine::Vector2 _minSize;
    engine::Vector2 _maxSize;

    // The share of the cashout period left, 0..1; 0 when the period (hours)
    // is not positive.
    static float RemainingShare(std::int64_t remainingSeconds, double frequencyHours);

protected:
    void LateUpdate() override;
};

// The cash value of the balance: the currency sign and two decimals.
class UIText_Cashout : public UIBehaviourComponent {
public:
    engine::Ref<engine::Text> _text;

    void Activate() override;
    void Deactivate() override;
    void Refresh();

private:
    engine::ScopedSubscription _balanceUpdate;
};

}  // namespace trelvik
