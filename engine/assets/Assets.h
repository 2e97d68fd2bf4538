#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The app's read-only files (string table, settings assets, key material,
// configuration defaults). They are found through the TRELVIK_ASSETS setting
// or next to the running program (an "assets" folder beside it or up to two
// folders above it), never through the working directory.
class Assets {
public:
    // Uses the given folder, or looks for the default one when none is given.
    explicit Assets(std::optional<std::filesystem::path> root = std::nullopt);

    bool IsAvailable() const { return !root_.empty(); }
    const std::filesystem::path& Root() const { return root_; }

    // A file by its name relative to the assets folder ("localization.json",
    // "settings/HVLoggers_Settings.json"); none when missing, unreadable or
    // when the name would leave the folder.
    std::optional<std::string> LoadText(std::string_view name) const;
    // The same, parsed; none when missing or not valid JSON (the reason is in
    // LastError).
    std::optional<nlohmann::json> LoadJson(std::string_view name) const;
    bool Exists(std::string_view name) const;
    const std::string& LastError() const { return lastError_; }

    static std::optional<std::filesystem::path> FindDefaultRoot();
    // Where FindDefaultRoot looks, in its order, for error messages.
    static std::vector<std::filesystem::path> DefaultRootCandidates();

private:
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    std::filesystem::path root_;
    mutable std::string lastError_;
};

}  // namespace engine
