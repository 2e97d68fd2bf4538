/*
 * Derives the stock from a deficit and the moment when everything is back, instead of counting
 * videos one by one. Init loads and counts; Update recounts and renews both timers; ConsumeAd
 * pushes the moment one cooldown out and RefundAd pulls it in. The deficit does not shrink as
 * single videos return: it falls to 0 once the moment has passed. Consuming, refunding, pausing
 * and destroying save the state, and since only clock times count, videos also come back while the
 * app is closed.
 */
#include "app/ads/specialoffer/SpecialOfferAdsController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/backend/Server.h"
#include "app/core/logging/ChannelLoggers.h"
#include "engine/prefs/PreferenceStore.h"

namespace trelvik {

namespace {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01, the UTC mark, and the last tick of 9999.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
// The last tick of 9999, about 3.16e18, lies below bit 62, about 4.61e18, so mark and ticks can be
// joined and parted without loss.
constexpr std::int64_t kUtcMark = std::int64_t{1} << 62;
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;

void Info(std::string text) {
    AdsLogger::Log([text = std::move(text)] { return text; }, LogSeverity::Info, {"SpecialOffer"});
}

double SecondsBetween(SpecialOfferAdsController::TimePoint from, SpecialOfferAdsController::TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

SpecialOfferAdsController::SpecialOfferAdsController(engine::PreferenceStore& prefs, EntryProvider entry)
    : _prefs(prefs), _entryProvider(std::move(entry)) {}

SpecialOfferAdsController::TimePoint SpecialOfferAdsController::Now() { return Server::SynchedTimeUtcNow(); }

std::optional<AdSpecialOfferConfigEntry> SpecialOfferAdsController::Entry() const {
    auto entry = _entryProvider ? _entryProvider() : std::nullopt;
    if (entry && entry->videos_available <= 0) {
        // An offer of no videos would read "watch now" for ever.
        AdsLogger::Log([] { return std::string("Special offer entry offers no videos; the offer is hidden."); },
                       LogSeverity::Warning, {"SpecialOffer"});
        return std::nullopt;
    }
    return entry;
}

std::string SpecialOfferAdsController::ToStoredTime(TimePoint time) {
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(time.time_since_epoch())
            .count();
    // The clamp keeps the ticks inside the range FromStoredTime accepts. 1970-01-01 itself becomes
    // 621355968000000000 with bit 62 set, written as 5233041986427387904.
    return std::to_string(std::clamp<std::int64_t>(ticks + kUnixEpochTicks, 0, kMaxTicks) | kUtcMark);
}

std::optional<SpecialOfferAdsController::TimePoint> SpecialOfferAdsController::FromStoredTime(const std::string& text) {
    std::int64_t value = 0;
    // The whole text must be one number: with a trailing character, end stops short and the time
    // is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || (value & kUtcMark) == 0) return std::nullopt;
    const std::int64_t ticks = value & ~kUtcMark;
    if (ticks > kMaxTicks) return std::nullopt;
    const std::chrono::duration<std::int64_t, std::ratio<1, 10000000>> sinceEpoch(ticks - kUnixEpochTicks);
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(sinceEpoch));
}

// ---- life

void SpecialOfferAdsController::Init() {
    _initialized = true;
    LoadData();
    CalculateCurrentAds();
}

void SpecialOfferAdsController::Update() {
    // The stock comes first, as the regeneration timer reads it.
    CalculateCurrentAds();
    UpdateTimeUntilNextRegen();
    UpdateConsumeTimer();
}

void SpecialOfferAdsController::OnApplicationPause(bool paused) {
    // Before Init the fields hold their defaults, and saving those would delete the stored
    // deficit.
    if (!_initialized) return;
    if (paused) {
        SaveData();
        return;
    }
    LoadData();
    CalculateCurrentAds();
}

void SpecialOfferAdsController::OnDestroy() {
    if (!_initialized) return;
    _initialized = false;
    SaveData();
}

// ---- stored state

void SpecialOfferAdsController::LoadData() {
    _regenTimeValidated = false;
    const auto entry = Entry();
    const int videos = entry ? entry->videos_available : 0;
    // A hand-edited value is outside input: it is kept within the stock.
    _adsDeficit = std::clamp(_prefs.GetInt(SaveKeyDeficit, 0), 0, videos);
    const auto regen = _prefs.HasKey(SaveKeyRegenTime) ? FromStoredTime(_prefs.GetString(SaveKeyRegenTime)) : std::nullopt;
    // A deficit means nothing without its moment, so if either is missing or unreadable the stock
    // starts full.
    if (_adsDeficit > 0 && regen) {
        _fullRegenTime = *regen;
        if (entry) ClampRegenTime(*entry);
    } else {
        _adsDeficit = 0;
        _fullRegenTime = Now();
        _regenTimeValidated = true;
    }
    _lastConsumeTime.reset();
    if (_prefs.HasKey(SaveKeyLastConsumeTime)) {
        _lastConsumeTime = FromStoredTime(_prefs.GetString(SaveKeyLastConsumeTime));
        if (_lastConsumeTime && entry && SecondsBetween(*_lastConsumeTime, Now()) >= entry->min_time_between_ads)
            _lastConsumeTime.reset();
    }
    // Keeps the recount below from taking the loaded entry for a new configuration.
    _countedEntry = entry;
    CalculateCurrentAds();
}

void SpecialOfferAdsController::SaveData() {
    // A full stock is stored as missing keys, which LoadData reads as no deficit.
    if (_adsDeficit > 0) {
        _prefs.SetInt(SaveKeyDeficit, _adsDeficit);
        _prefs.SetString(SaveKeyRegenTime, ToStoredTime(_fullRegenTime));
    } else {
        _prefs.DeleteKey(SaveKeyDeficit);
        _prefs.DeleteKey(SaveKeyRegenTime);
    }
    const auto entry = Entry();
    if (!_lastConsumeTime || (entry && entry->min_time_between_ads < 1)) {
        _prefs.DeleteKey(SaveKeyLastConsumeTime);
    } else if (entry) {
        _prefs.SetString(SaveKeyLastConsumeTime, ToStoredTime(*_lastConsumeTime));
    }
    // Without an entry an existing last-consume time is kept as it is.
    _prefs.Save();
}

// Limits how far ahead a loaded moment may lie, once per load. With a deficit of 2 and a cooldown
// of 600 the allowance is 1200 s: up to 1260 is kept, and anything beyond becomes 1200 from now.
void SpecialOfferAdsController::ClampRegenTime(const AdSpecialOfferConfigEntry& entry) {
    if (_regenTimeValidated || _adsDeficit <= 0) return;
    const std::int64_t allowed = static_cast<std::int64_t>(_adsDeficit) * entry.cooldown;
    if (SecondsBetween(Now(), _fullRegenTime) > static_cast<double>(allowed + 60)) {
        _fullRegenTime = Now() + std::chrono::seconds(allowed);
        Info("Regeneration time was invalid, recalculating.");
    }
    _regenTimeValidated = true;
}

// ---- counting

void SpecialOfferAdsController::SetAdsAvailable(int count) {
    if (count == _adsAvailable) return;
    _adsAvailable = count;
    OnAdsAvailableChanged.Raise(count);
}

void SpecialOfferAdsController::CalculateCurrentAds() {
    const auto entry = Entry();
    if (!entry || !Server::Instance()) return;
    const int videos = entry->videos_available;
    if (_countedEntry != entry) {
        // A new entry (status or period changed, or a new configuration):
        // the deficit fits the new stock and the new cooldown.
        _countedEntry = entry;
        // This only brings the moment nearer: a deficit of 4 under a new stock of 3 and a cooldown
        // of 300 becomes 3, due in at most 900 s. A longer cooldown does not delay it.
        _adsDeficit = std::min(_adsDeficit, videos);
        if (_adsDeficit > 0)
            _fullRegenTime = std::min(_fullRegenTime,
                                      Now() + std::chrono::seconds(static_cast<std::int64_t>(_adsDeficit) * entry->cooldown));
    }
    ClampRegenTime(*entry);
    if (_adsDeficit == 0) {
        _adsAvailable = videos;
        return;
    }
    const double r = SecondsBetween(Now(), _fullRegenTime);
    int count = videos;
    if (r <= 0) {
        _adsDeficit = 0;
    } else if (entry->cooldown > 0) {
        // Finds how many whole cooldowns have run. With 5 videos, a deficit of 3, a cooldown of
        // 600 and 1000 s left, 1800 - 1000 = 800 s have passed, so 1 video is back and 5 + 1 - 3 =
        // 3 are available.
        const double waiting = static_cast<double>(_adsDeficit) * entry->cooldown - r;
        const auto back = static_cast<std::int64_t>(std::floor(waiting / entry->cooldown));
        count = static_cast<int>(std::clamp<std::int64_t>(videos + back - _adsDeficit, 0, videos));
    } else {
        count = videos - _adsDeficit;
    }
    SetAdsAvailable(std::clamp(count, 0, videos));
}

void SpecialOfferAdsController::UpdateTimeUntilNextRegen() {
    const auto entry = Entry();
    if (!entry || !Server::Instance()) return;
    int value = 0;
    if (_adsDeficit > 0 && _adsAvailable < entry->videos_available) {
        // With a cooldown of 600, 1000 s left reads as 400 to the next video, and 1200 s as 600.
        const auto s = static_cast<std::int64_t>(std::floor(SecondsBetween(Now(), _fullRegenTime)));
        // ((s - 1) mod cooldown) + 1: a full cooldown reads as such, never 0.
        if (s > 0) value = static_cast<int>(entry->cooldown > 0 ? ((s - 1) % entry->cooldown) + 1 : s);
    }
    _timeUntilNextRegen = value;
    OnCooldownChanged.Raise(value);
}

void SpecialOfferAdsController::UpdateConsumeTimer() {
    const auto entry = Entry();
    if (!entry || !Server::Instance()) return;
    if (entry->min_time_between_ads <= 0 || !_lastConsumeTime) {
        _timeUntilCanConsume = 0;
        return;
    }
    // Elapsed time is rounded down, so with a minimum of 30 s, 29.9 s still leaves 1, and the
    // timer reaches 0 only when ConsumeAd would accept.
    const auto since = static_cast<std::int64_t>(std::floor(SecondsBetween(*_lastConsumeTime, Now())));
    _timeUntilCanConsume = static_cast<int>(std::max<std::int64_t>(0, entry->min_time_between_ads - since));
    OnConsumeAdTimerChanged.Raise(_timeUntilCanConsume);
}

// ---- consuming

bool SpecialOfferAdsController::ConsumeAd() {
    if (_adsAvailable <= 0) {
        Info("No ads available to consume.");
        return false;
    }
    const auto entry = Entry();
    if (!entry) return false;
    const TimePoint now = Now();
    if (entry->min_time_between_ads > 0 && _lastConsumeTime &&
        SecondsBetween(*_lastConsumeTime, now) < entry->min_time_between_ads) {
        Info("Cannot consume ad yet, minimum time between ads not reached.");
        return false;
    }
    _lastConsumeBefore = _lastConsumeTime;
    _adsAvailable -= 1;
    _adsDeficit += 1;
    _lastConsumeTime = now;
    // A moment in the past would shorten the new cooldown, so it starts from now. If it is still
    // ahead, the cooldowns queue: at 600 each, a second video taken 100 s after the first makes
    // the stock full in 1100 s.
    if (_fullRegenTime < now) _fullRegenTime = now;
    _fullRegenTime += std::chrono::seconds(entry->cooldown);
    // Stored without waiting for a pause, so the video stays taken if the app ends abruptly.
    SaveData();
    OnAdsAvailableChanged.Raise(_adsAvailable);
    return true;
}

void SpecialOfferAdsController::RefundAd() {
    const auto entry = Entry();
    if (!entry || _adsDeficit <= 0) return;
    const TimePoint now = Now();
    _adsAvailable = std::min(_adsAvailable + 1, entry->videos_available);
    _adsDeficit -= 1;
    // Takes off the cooldown ConsumeAd added, but never goes behind now, even if part of it has
    // already run.
    _fullRegenTime = std::max(now, _fullRegenTime - std::chrono::seconds(entry->cooldown));
    _lastConsumeTime = _lastConsumeBefore;
    _lastConsumeBefore.reset();
    SaveData();
    OnAdsAvailableChanged.Raise(_adsAvailable);
    // The timers follow at once, not at the next step.
    UpdateTimeUntilNextRegen();
    UpdateConsumeTimer();
}

}  // namespace trelvik
