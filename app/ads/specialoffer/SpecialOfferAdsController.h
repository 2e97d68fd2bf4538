#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "engine/events/Event.h"

namespace engine {
class PreferenceStore;
}

namespace trelvik {

// The ad special offer's regenerating stock of videos: each consumed video
// comes back after the entry's cooldown, one at a time, and a minimum time
// may separate two videos. Its state lives in three plain preferences.
// All times are the server-synchronised clock's.
class SpecialOfferAdsController {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using EntryProvider = std::function<std::optional<AdSpecialOfferConfigEntry>()>;

    static constexpr const char* SaveKeyDeficit = "ad_regen_deficit";
    static constexpr const char* SaveKeyRegenTime = "ad_regen_full_regen_time";
    static constexpr const char* SaveKeyLastConsumeTime = "ad_regen_last_consume_time";

    SpecialOfferAdsController(engine::PreferenceStore& prefs, EntryProvider entry);

    // Reads the stored state and counts the stock.
    void Init();
    // One step of the regeneration: the stock, the regeneration timer and
    // the time until the next video may be consumed.
    void Update();
    // Takes one video; false (nothing changed) when none is left, without an
    // entry, or within the minimum time.
    bool ConsumeAd();
    // Gives back the video last consumed, when nothing was shown for it.
    void RefundAd();
    // Pause: the state is stored; resume: it is read again.
    void OnApplicationPause(bool paused);
    void OnDestroy();

    int AdsAvailable() const { return _adsAvailable; }
    int Deficit() const { return _adsDeficit; }
    int TimeUntilNextRegen() const { return _timeUntilNextRegen; }
    int TimeUntilCanConsume() const { return _timeUntilCanConsume; }
    TimePoint FullRegenTime() const { return _fullRegenTime; }
    std::optional<TimePoint> LastConsumeTime() const { return _lastConsumeTime; }
    // The entry for the user; none also for an entry that offers no videos.
    std::optional<AdSpecialOfferConfigEntry> Entry() const;

    engine::Event<int> OnAdsAvailableChanged;
    engine::Event<int> OnCooldownChanged;
    engine::Event<int> OnConsumeAdTimerChanged;

    // A time as stored: 100-nanosecond ticks since 0001-01-01 with the UTC
    // mark (bit 62), in decimal.
    static std::string ToStoredTime(TimePoint time);
    // None for a text that is not such a time (no UTC mark, out of range).
    static std::optional<TimePoint> FromStoredTime(const std::string& text);

private:
    void LoadData();
    void SaveData();
    void ClampRegenTime(const AdSpecialOfferConfigEntry& entry);
    void CalculateCurrentAds();
    void UpdateTimeUntilNextRegen();
    void UpdateConsumeTimer();
    void SetAdsAvailable(int count);
    static TimePoint Now();

    engine::PreferenceStore& _prefs;
    EntryProvider _entryProvider;
    int _adsAvailable = 0;
    int _adsDeficit = 0;
    TimePoint _fullRegenTime{};
    std::optional<TimePoint> _lastConsumeTime;
    int _timeUntilNextRegen = 0;
    int _timeUntilCanConsume = 0;
    bool _initialized = false;
    bool _regenTimeValidated = false;
    // The entry the stock was last counted for: a change re-clamps it.
    std::optional<AdSpecialOfferConfigEntry> _countedEntry;
    // What a refund restores.
    std::optional<TimePoint> _lastConsumeBefore;
};

}  // namespace trelvik
