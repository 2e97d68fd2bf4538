/*
 * Loads the banner list and its pictures, then keeps the view in step with the clock. Initialize
 * waits for the remote configuration, fills _settings and the matching _textures, and hands over
 * to ProcessBanners. That method cancels what its previous run left pending, shows or hides the
 * view and sets at most one timer, which calls it again; a change of language calls it too.
 * ShowBanner is a routine because the picture may still be loading. Banner times are Unix seconds
 * of the server clock, while the age of image files is measured by the device clock.
 */
#include "app/ui/banners/BannersSystem.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "app/core/files/LocalFiles.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/SupportedLanguage.h"
#include "app/core/utils/TimeUtility.h"
#include "app/records/backend/StatusData.h"
#include "app/ui/UICommander.h"
#include "app/ui/banners/EventBanner.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

std::int64_t NowSeconds() { return DateTimeExtensions::ToTimestamp(TimeUtility::GetServerTime()); }

bool IsActive(const BannerItem& banner, std::int64_t now) {
    // Both ends belong to the window, so a banner is still active in the second of its
    // end_timestamp.
    return banner.start_timestamp <= now && now <= banner.end_timestamp;
}

}  // namespace

const std::vector<BannerItem>& BannersSystem::Banners() const {
    static const std::vector<BannerItem> none;
    return _settings ? _settings->banners : none;
}

engine::Routine BannersSystem::Initialize() {
    const auto configReady = [] {
        auto* config = TR_RemoteConfigSystem::Instance();
        return config && config->IsInitialized();
    };
    co_await engine::WaitUntil(configReady);
    // Set before the settings are examined, so that missing or disabled banners also count as
    // initialized. It does not mean that the pictures have loaded.
    _isInitialized = true;
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->banner_settings.value) co_return;
    _settings = *config->banner_settings.value;
    if (!_settings->enabled) co_return;
    // _settings is this system's own copy, so the replacement leaves the remote configuration
    // untouched. A list that is present but empty replaces the old one too and leaves no banners.
    if (const StatusData* status = UICommander::LatestStatus(); status && status->banners)
        _settings->banners = *status->banners;

    // Tidying is not needed for showing banners: without the catch, a file error would end the
    // routine before the first one appears.
    try {
        RemoveUnusedImages(_settings->banners, TimeUtility::DeviceUtcNow());
    } catch (const std::exception& e) {
        UILogger::Log([what = std::string(e.what())] { return "Banners: cannot tidy the images folder: " + what; },
                      LogSeverity::Warning);
    }
    // One slot per banner in list order, which TextureOf relies on. Expired banners and those
    // without an image keep null.
    _textures.assign(_settings->banners.size(), nullptr);
    const std::int64_t now = NowSeconds();
    if (auto* loader = TexturesLoader::Instance()) {
        for (std::size_t i = 0; i < _settings->banners.size(); ++i) {
            const BannerItem& banner = _settings->banners[i];
            if (!banner.IsExpired(now) && !banner.image.empty())
                _textures[i] = loader->GetTexture(banner.image, IMAGES_FOLDER_NAME);
        }
    }
    if (auto* storage = StorageSystem::Instance())
        _languageChanged = storage->storedCurrentLanguage.OnValueChanged.SubscribeScoped([this] { ProcessBanners(); });
    ProcessBanners();
}

void BannersSystem::RemoveUnusedImages(const std::vector<BannerItem>& banners,
                                       std::chrono::system_clock::time_point now) {
    // The names the texture cache gives the images of the banners.
    std::set<std::string> inUse;
    // Each listed banner with an image protects its file, even an expired one, since no time
    // window is checked here.
    for (const auto& banner : banners)
        if (!banner.image.empty()) inUse.insert(TexturesLoader::LinkAsFilename(banner.image));
    const std::string folder = IMAGES_FOLDER_NAME;
    for (const std::string& name : LocalFiles::GetFileNames(folder)) {
        if (inUse.count(name)) continue;
        const std::string path = folder + "/" + name;
        const auto written = LocalFiles::LastWriteTimeUtc(path);
        // A file whose write time cannot be read is kept. The limit is inclusive: a file exactly
        // 168 hours old is deleted.
        if (written && now - *written >= kUnusedImageAge) LocalFiles::TryDelete(path);
    }
}

bool BannersSystem::HasActiveBanner() const {
    const std::int64_t now = NowSeconds();
    return std::any_of(Banners().begin(), Banners().end(), [now](const BannerItem& b) { return IsActive(b, now); });
}

bool BannersSystem::HasAnyValidBanners() const {
    const std::int64_t now = NowSeconds();
    return std::any_of(Banners().begin(), Banners().end(), [now](const BannerItem& b) { return !b.IsExpired(now); });
}

bool BannersSystem::BannerIsVisible() const {
    auto* view = View();
    return view && view->IsActiveAndEnabled();
}

// When this returns false, the argument is left unchanged.
bool BannersSystem::TryGetCurrentBannerData(BannerItem& banner) const {
    const std::int64_t now = NowSeconds();
    for (const auto& candidate : Banners()) {
        if (IsActive(candidate, now)) {
            banner = candidate;
            return true;
        }
    }
    return false;
}

std::shared_ptr<TexturesLoader::TextureData> BannersSystem::TextureOf(const BannerItem& banner) const {
    // Matched by value, because callers may hold a copy of the banner. The second bound matters
    // while _textures is still shorter than the list, as it is before Initialize has sized it.
    for (std::size_t i = 0; i < Banners().size() && i < _textures.size(); ++i)
        if (Banners()[i] == banner) return _textures[i];
    return nullptr;
}

// The result points into the banner's own map, so it is valid no longer than the banner. Null
// means that neither the language nor English has texts.
const BannerTexts* BannersSystem::TextsFor(const BannerItem& banner, const std::string& languageName) {
    auto it = banner.texts.find(languageName);
    if (it == banner.texts.end()) it = banner.texts.find(std::string(SupportedLanguages::Name(SupportedLanguage::English)));
    return it == banner.texts.end() ? nullptr : &it->second;
}

const BannerTexts* BannersSystem::CurrentTexts(const BannerItem& banner) {
    auto* storage = StorageSystem::Instance();
    const SupportedLanguage language = storage ? storage->storedCurrentLanguage.Value() : SupportedLanguage::English;
    return TextsFor(banner, std::string(SupportedLanguages::Name(language)));
}

EventBanner* BannersSystem::View() const {
    if (auto* view = _eventBanner.Get()) return view;
    return GetWorld().FindFirst<EventBanner>(true);
}

void BannersSystem::HideView() {
    // A show still waiting for its picture would otherwise bring the view back after it was
    // hidden.
    StopRoutine(_showHandle);
    _showHandle = {};
    if (auto* view = View()) view->Hide();
}

void BannersSystem::KillScheduled() {
    auto& routines = GetWorld().Routines();
    routines.Kill(_hideBannerHandle);
    routines.Kill(_nextBannerHandle);
    _hideBannerHandle = {};
    _nextBannerHandle = {};
}

void BannersSystem::Schedule(double seconds, engine::RoutineHandle& handle) {
    // The delayed call goes through a ref, so it does nothing if the system is gone by then. A
    // negative delay is raised to 0.
    auto self = engine::RefTo(this);
    handle = GetWorld().Routines().Delay(
        std::max(0.0, seconds),
        [self] {
            if (auto* live = self.Get()) live->ProcessBanners();
        },
        this);
}

void BannersSystem::ProcessBanners() {
    // A show still waiting for its picture and the calls scheduled before
    // belong to the banners as they were.
    StopRoutine(_showHandle);
    _showHandle = {};
    KillScheduled();
    // This has to come before the return below: when the last banner ends, no valid one is left,
    // but the view must still go.
    if (!HasActiveBanner()) HideView();
    if (!HasAnyValidBanners()) return;
    const std::int64_t now = NowSeconds();
    BannerItem current;
    if (TryGetCurrentBannerData(current)) {
        _showHandle = StartRoutine(ShowBanner(current));
        // The extra second steps past the inclusive end: with an end of 200 and a time of 150 the
        // delay is 51 seconds, and at 201 the banner is no longer active.
        Schedule(static_cast<double>(current.end_timestamp - now) + 1.0, _hideBannerHandle);
        return;
    }
    // 0 stands for no start found yet. At time 100, with starts at 400 and 250, the earliest is
    // 250 and the delay 150 seconds.
    std::int64_t earliest = 0;
    for (const auto& banner : Banners())
        if (banner.start_timestamp > now && (earliest == 0 || banner.start_timestamp < earliest))
            earliest = banner.start_timestamp;
    // A valid banner that is not active starts later, so there is a start.
    if (earliest != 0) Schedule(static_cast<double>(earliest - now), _nextBannerHandle);
}

// Takes the banner by value, because the routine can outlive the local variable in ProcessBanners
// that it was started with.
engine::Routine BannersSystem::ShowBanner(BannerItem banner) {
    const BannerTexts* found = CurrentTexts(banner);
    if (!found) co_return;
    const BannerTexts texts = *found;
    auto texture = TextureOf(banner);
    if (!texture) co_return;
    // Until the texture is there the view stays as it was. The wait is cut short when
    // ProcessBanners or HideView stops _showHandle.
    const auto loaded = [texture] { return !texture->IsLoading() && texture->Texture() != nullptr; };
    co_await engine::WaitUntil(loaded);
    // The view is looked up after the wait, since the one from before may be gone.
    if (auto* view = View()) view->Show(banner, texts, texture->Texture());
}

void BannersSystem::OnDestroy() {
    // The subscribed callback holds a plain this, so it must be released before the system goes
    // away.
    _languageChanged.Reset();
    KillScheduled();
    Singleton<BannersSystem>::OnDestroy();
}

}  // namespace trelvik
