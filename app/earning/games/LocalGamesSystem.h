#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/records/backend/InstalledAppData.h"
#include "app/records/remoteconfig/GameItemData.h"

namespace trelvik {

class UIStateBase;

// The maker's games on this device: the catalogue of remote configuration
// ("gaming_apps_data"), which of them are installed (as of the last status
// answer), the played-games list, and the ways out of the app: the game's
// launch link, or the install popup and from there the store.
class LocalGamesSystem : public Singleton<LocalGamesSystem> {
public:
    static constexpr int kUnrankedGame = 2147483647;
    static constexpr const char* kCrossPromotionMediaSource = "af_cross_promotion";
    static constexpr const char* kCrossPromotionCampaign = "trelvik";

    // ---- designer data
    // The install popup.
    UIStateBase* _installGameState = nullptr;
    UIStateBase* InstallGameState() const { return _installGameState; }

    // The maker packages of the last scan; empty until the first status answer.
    std::vector<InstalledAppData> halvoricAppsInstalled;
    // The game of the last OpenStoreOrGame (read by the questionnaire).
    std::optional<GameItemData> LastClickedGame;

    // The catalogue's games in catalogue order; empty without a catalogue.
    static std::vector<GameItemData> Catalogue();
    // The first catalogue game with the bundle id, or none.
    static std::optional<GameItemData> FindGame(const std::string& bundleId);

    // Scans again and records installs; called after each parsed status answer.
    virtual void CheckAppsInstalled();
    // A package of the game is installed, whatever its version.
    bool IsGameInstalled(const GameItemData& game) const;
    // The catalogue has the package's game and the version is at least its
    // min_supported_version.
    static bool IsInstallValid(const InstalledAppData& app);
    // Installed, but below the game's min_supported_version: the store's
    // update is offered rather than the old build opened.
    bool IsUpdate(const GameItemData& game) const;

    // The played-games list: the valid installs' games, unsuppressed, ordered
    // by rank or by when they were last played; empty when consent is refused.
    std::vector<GameItemData> GetInstalledGames() const;
    std::vector<GameItemData> PlayedGames() const { return GetInstalledGames(); }
    // The status answer suppresses the installed game and "suppression_enabled"
    // turns that on for it.
    static bool IsInstalledGameSuppressed(const std::string& bundleId);

    // Opens the game when it is installed and no update is asked for; else
    // opens the install popup. skipDisclaimerPopup has no effect here.
    void OpenStoreOrGame(const GameItemData& game, bool skipDisclaimerPopup, bool isUpdate);
    // Launches the game through its launch link, addressed to its package.
    void OpenGame(const GameItemData& game);
    void OpenInstallPopupWithGame(const GameItemData& game, bool isUpdate);
    // The install popup's button: the attributed store link with consent, the
    // store page without; then the popup closes.
    void InstallGameAndroid(const GameItemData& game, bool isUpdate);

    // The launch link of the game for this user and environment, now.
    static std::string LaunchLink(const GameItemData& game);

private:
    static void StorePlayedTimestamp(const std::string& bundleId);
};

}  // namespace trelvik
