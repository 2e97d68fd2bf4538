/*
 * Finds the assets folder and reads files from it by relative name. The root is settled once in
 * the constructor, from the argument, the environment or a search near the executable, and may
 * stay empty. Every lookup goes through Resolve, which checks the name; LoadJson builds on
 * LoadText, so the first step that fails leaves its reason in lastError_ and the rest pass on
 * nullopt.
 */
#include "engine/assets/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

Assets::Assets(std::optional<fs::path> root) {
    if (!root) root = FindDefaultRoot();
    if (root) root_ = *root;
}

std::vector<fs::path> Assets::DefaultRootCandidates() {
    std::vector<fs::path> candidates;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return candidates;
    fs::path dir = exe.parent_path();
    // For /opt/app/build/bin/tool the candidates are assets under /opt/app/build/bin,
    // /opt/app/build and /opt/app, nearest first.
    for (int up = 0; up < 3 && !dir.empty(); ++up) {
        candidates.push_back(dir / "assets");
        // The file system root is its own parent, so the climb would repeat it.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return candidates;
}

std::optional<fs::path> Assets::FindDefaultRoot() {
    // The variable wins without a check that the folder exists; an empty value counts as unset.
    if (const char* setting = std::getenv("TRELVIK_ASSETS"); setting && *setting) return fs::path(setting);
    std::error_code ec;
    for (const auto& candidate : DefaultRootCandidates())
        if (fs::is_directory(candidate, ec)) return candidate;
    return std::nullopt;
}

std::optional<fs::path> Assets::Resolve(std::string_view name) const {
    if (root_.empty()) {
        lastError_ = "no assets folder";
        return std::nullopt;
    }
    fs::path relative(name);
    if (name.empty() || relative.is_absolute()) {
        lastError_ = "invalid asset name";
        return std::nullopt;
    }
    // Whole path pieces are compared, so a..b is accepted while a/../b is refused even though it
    // stays inside the root.
    for (const auto& piece : relative)
        if (piece == "..") {
            lastError_ = "invalid asset name";
            return std::nullopt;
        }
    return root_ / relative;
}

std::optional<std::string> Assets::LoadText(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        lastError_ = "asset not found: " + std::string(name);
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::optional<nlohmann::json> Assets::LoadJson(std::string_view name) const {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    // With exceptions off, bad input comes back as a discarded value. The text null is valid JSON
    // and returns a null value, not nullopt.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        lastError_ = "asset is not valid JSON: " + std::string(name);
        return std::nullopt;
    }
    return parsed;
}

bool Assets::Exists(std::string_view name) const {
    auto path = Resolve(name);
    std::error_code ec;
    // Folders do not count, and the error code keeps a failed check from throwing.
    return path && fs::is_regular_file(*path, ec);
}

}  // namespace engine
