/*
 * Installs and removes packages on the simulated phone, lists what the games system knows and taps
 * a game's tile. Each action checks its words first and returns an error text, or an empty one
 * once its work is done. Install and Uninstall act on the phone, whereas Games and Play go through
 * the app's own games system, so a package installed here is listed by Games only once the app has
 * looked at the phone again.
 */
#include "tools/trelvik/GamesControl.h"

#include <charconv>

#include "app/earning/games/GameEntry.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/scenes/AppGamesScreens.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik::tools {

namespace {

// One form for the catalogue and the played list, such as com.a.b "Some Game".
std::string Quoted(const GameItemData& game) { return game.bundle_id + " \"" + game.app_name + "\""; }

}  // namespace

std::string GamesControl::InstallUsage() {
    return "install PACKAGE VERSION       installs the package on the simulated phone with the version code (again:\n"
           "                              a new version); the app sees it at its next status answer";
}

std::string GamesControl::UninstallUsage() { return "uninstall PACKAGE             removes the package from the simulated phone"; }

std::string GamesControl::GamesUsage() {
    return "games                         the games catalogue, the maker packages found at the last status answer\n"
           "                              (with their versions) and the played list";
}

std::string GamesControl::PlayUsage() {
    return "play BUNDLE                   a tap on that game's entry in the home lists: opens it when installed,\n"
           "                              else its install popup";
}

// A null package leaves the bracketed part out; the pointer is read only during the call.
std::string GamesControl::OpenLine(const std::string& url, const std::string* package) {
    return "open: " + url + (package ? " (package " + *package + ")" : std::string());
}

std::string GamesControl::Install(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) return "install takes a package and a version code; " + InstallUsage();
    int version = 0;
    const std::string& text = args[1];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    // from_chars stops at the first character it cannot use, so 12a parses as 12 with end at the a
    // and is refused by the end test. A number too large for int sets error, and -1 parses whole,
    // which is why the sign has its own test.
    if (error != std::errc() || end != text.data() + text.size() || version < 0)
        return "install: the version code must be a whole number of 0 or more, not " + text;
    engine::PlatformBridge::Instance().InstallApp(args[0], version);
    out << "install: " << args[0] << " " << version << " on the phone\n";
    return {};
}

std::string GamesControl::Uninstall(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1) return "uninstall takes a package; " + UninstallUsage();
    auto& phone = engine::PlatformBridge::Instance();
    // Tested first so that a package which is not there gives an error instead of the removed
    // line.
    if (!phone.IsAppInstalled(args[0])) return "uninstall: " + args[0] + " is not installed";
    phone.UninstallApp(args[0]);
    out << "uninstall: " << args[0] << " removed from the phone\n";
    return {};
}

std::string GamesControl::Games(const std::vector<std::string>& args, std::ostream& out) {
    if (!args.empty()) return "games takes no words; " + GamesUsage();
    auto* games = LocalGamesSystem::Instance();
    if (!games) return "games: the games system is not running";
    out << "games: catalogue";
    const auto catalogue = LocalGamesSystem::Catalogue();
    out << (catalogue.empty() ? " empty\n" : "\n");
    for (const auto& game : catalogue)
        out << "  " << Quoted(game) << " order " << game.order << ", min version " << game.min_supported_version
            << "\n";
    out << "games: installed maker packages" << (games->halvoricAppsInstalled.empty() ? " none\n" : "\n");
    for (const auto& app : games->halvoricAppsInstalled) out << "  " << app.bundle_id << " " << app.version << "\n";
    const auto played = games->PlayedGames();
    out << "games: played" << (played.empty() ? " none\n" : "\n");
    for (const auto& game : played) out << "  " << Quoted(game) << "\n";
    return {};
}

std::string GamesControl::Play(const std::vector<std::string>& args, std::ostream& /*out*/) {
    if (args.size() != 1) return "play takes a game's bundle id; " + PlayUsage();
    auto game = LocalGamesSystem::FindGame(args[0]);
    // Looked up before anything is made in the world, so this return leaves no holder behind.
    if (!game) return "play: " + args[0] + " is not in the games catalogue";
    // A tile of the lists, off screen, with this game; tapped once.
    engine::Node* holder = _world.CreateObject("RunnerGameTiles");
    GameEntry& entry = AppGamesScreens::GameEntryTile(*holder, "GameEntry");
    // The tile gets its game before the press, and holder is destroyed last because entry was made
    // from it.
    entry.SetData(*game);
    entry.OnGameButtonPressed();
    _world.Destroy(holder);
    return {};
}

}  // namespace trelvik::tools
