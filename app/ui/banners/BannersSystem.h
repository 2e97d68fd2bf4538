#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/assets/TexturesLoader.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/remoteconfig/BannersData.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class EventBanner;

// The home screen's event banners: the list comes from remote configuration
// ("banner_settings") and is replaced by the status answer's list when that
// carries one. Each banner shows exactly during its time window (by the
// server-synchronised clock): the first active one in list order is shown,
// and the system wakes again one second after its end, or at the next
// banner's start. The images live in the folder "banners"; a cached image no
// banner uses any more is deleted once it is 7 days old.
class BannersSystem : public Singleton<BannersSystem> {
public:
    static constexpr const char* IMAGES_FOLDER_NAME = "banners";
    static constexpr std::chrono::hours kUnusedImageAge{24 * 7};

    // ---- designer data
    // The banner view; found in the loaded scenes when not set.
    engine::Ref<EventBanner> _eventBanner;

    // Run as a routine by the start-up once the payout list has arrived.
    virtual engine::Routine Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // Some banner is in its window now.
    bool HasActiveBanner() const;
    // Some banner has not ended yet.
    bool HasAnyValidBanners() const;
    // The banner view is shown on the home screen; the home top bar pins
    // itself lower while it is.
    virtual bool BannerIsVisible() const;
    // The first banner in list order that is in its window.
    bool TryGetCurrentBannerData(BannerItem& banner) const;
    // The picture of a banner (its download entry), or null.
    std::shared_ptr<TexturesLoader::TextureData> TextureOf(const BannerItem& banner) const;

    // Shows the current banner (or hides the view) and schedules the next run.
    void ProcessBanners();

    // The banners now in use (after the status answer's replacement).
    const std::vector<BannerItem>& Banners() const;

    // Deletes the files of the images folder that none of the banners uses
    // and that were last written at least kUnusedImageAge before `now`.
    static void RemoveUnusedImages(const std::vector<BannerItem>& banners, std::chrono::system_clock::time_point now);

    // The texts of the banner for the language, else the English ones.
    static const BannerTexts* TextsFor(const BannerItem& banner, const std::string& languageName);
    // The texts for the stored current language, else English.
    static const BannerTexts* CurrentTexts(const BannerItem& banner);

protected:
    void OnDestroy() override;

private:
    engine::Routine ShowBanner(BannerItem banner);
    EventBanner* View() const;
    void HideView();
    void KillScheduled();
    void Schedule(double seconds, engine::RoutineHandle& handle);

    bool _isInitialized = false;
    std::optional<BannersData> _settings;
    std::vector<std::shared_ptr<TexturesLoader::TextureData>> _textures;
    engine::RoutineHandle _nextBannerHandle{};
    engine::RoutineHandle _hideBannerHandle{};
    engine::RoutineHandle _showHandle{};
    engine::ScopedSubscription _languageChanged;
};

}  // namespace trelvik
