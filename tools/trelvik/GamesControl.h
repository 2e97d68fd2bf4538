#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace trelvik::tools {

// The runner's actions on the maker's games and the simulated phone's
// packages:
//
//   install PACKAGE VERSION   installs the package with the version code
//   uninstall PACKAGE         removes it
//   games                     the catalogue, the maker packages the app found
//                             at the last status answer, and the played list
//   play BUNDLE               a tap on that game's entry in the home lists
class GamesControl {
public:
    explicit GamesControl(engine::World& world) : _world(world) {}

    std::string Install(const std::vector<std::string>& args, std::ostream& out);
    std::string Uninstall(const std::vector<std::string>& args, std::ostream& out);
    std::string Games(const std::vector<std::string>& args, std::ostream& out);
    std::string Play(const std::vector<std::string>& args, std::ostream& out);

    static std::string InstallUsage();
    static std::string UninstallUsage();
    static std::string GamesUsage();
    static std::string PlayUsage();

    // "open: URL (package P)", or "open: URL" for a link to any app.
    static std::string OpenLine(const std::string& url, const std::string* package);

private:
    engine::World& _world;
};

}  // namespace trelvik::tools
