#pragma once

// The images the development backend serves under "/cdn/": samples under the
// paths that the app's served configuration and the payout options name
// (PNG, JPEG and SVG, a few bytes each with valid headers), and those a test
// adds or touches. Each has its "Content-Type" and a "Last-Modified": the
// samples a fixed one, an added or touched image the backend's time of the
// change, so the value stays until the image is touched again. The GET and
// HEAD requests of each path are counted.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kits {
class SimulatedRemoteConfigKit;
}

namespace devbackend {

class DevImages {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    struct Image {
        std::string contentType;
        std::string bytes;
        std::string lastModified;
        // How many times it was given new bytes.
        int generation = 0;
    };

    // The largest number of images, and the longest path, a test may add.
    static constexpr std::size_t kMaxImages = 1000;
    static constexpr std::size_t kMaxPathLength = 512;
    // The most paths whose requests are counted (unknown ones among them).
    static constexpr std::size_t kMaxCountedPaths = 10000;
    // The samples' "Last-Modified".
    static constexpr const char* kSampleLastModified = "Thu, 01 Jan 2026 00:00:00 GMT";

    DevImages();

    // The image at the path under "/cdn/" ("games/tile_quest/hyper.png").
    std::optional<Image> Find(const std::string& path) const;

    // Adds an image of the type ("png", "jpeg", "svg" or their content types),
    // or, with `touch`, gives the one there new bytes (of its own type unless
    // one is given); new bytes (a touch or another type) get a new
    // "Last-Modified". False, with the reason, for a path or a type it does
    // not take.
    bool Put(const std::string& path, const std::string& type, bool touch, TimePoint now, std::string& error);

    void CountRequest(const std::string& path, bool head);
    // {"<path>": {"get": n, "head": n}} of the paths asked for.
    nlohmann::json Counts() const;

    // The added and touched images, for the state file, and back.
    nlohmann::json ToJson() const;
    void FromJson(const nlohmann::json& saved);

    // The host of the images in the app's served configuration.
    static constexpr const char* kServedImageHost = "https://cdn.trelvik.example/";

    // Points the served configuration's images at this backend: every address
    // under kServedImageHost, and "image_cloud_url", move to `cdnBase`
    // ("http://127.0.0.1:N/cdn/"), so a run downloads them from here.
    static void PointServedImagesAt(kits::SimulatedRemoteConfigKit& kit, const std::string& cdnBase);

    // "Thu, 01 Jan 2026 00:00:00 GMT".
    static std::string HttpDate(TimePoint time);
    // Sample bytes of a type; the generation makes touched bytes differ.
    static std::optional<Image> Sample(const std::string& type, int generation);

private:
    std::map<std::string, Image> _images;
    std::map<std::string, Image> _changed;  // added or touched: what the state keeps
    std::map<std::string, std::pair<int, int>> _counts;
};

}  // namespace devbackend
