/*
 * Holds a set of small generated images by path, lets callers add or touch them, and counts
 * requests for them. The constructor fills _images with samples; Put and FromJson write to both
 * _images, which Find serves, and _changed, which ToJson saves. Image bytes follow entirely from
 * type and generation, so the saved state needs no bytes and FromJson rebuilds them through
 * Sample. FromJson adds to what is already there, so it belongs after construction and before
 * further changes.
 */
#include "tools/devbackend/DevImages.h"

#include <ctime>
#include <vector>

#include "engine/ui/Texture.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"

namespace devbackend {

namespace {

// The paths the served configuration names for each game and offer wall.
constexpr const char* kPlayItemImages[] = {"keep_playing", "trending", "explore_more", "icon", "hyper", "wide"};

// The generation reaches the bytes through the width, which changes the encoded header.
std::string Png(int width, int height) {
    const auto bytes = engine::Texture("sample", width, height, engine::TextureFormat::PNG).EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// Start of image, a JFIF header, a baseline frame header and end of image.
std::string Jpeg(int width, int height) {
    // JPEG stores sizes as two bytes, high byte first: 320 is 0x0140 and becomes 0x01, 0x40. The
    // frame header names the height before the width. The bytes are listed as characters because a
    // string literal would end at the first zero when turned into a std::string.
    const auto hi = [](int v) { return static_cast<char>((v >> 8) & 0xFF); };
    const auto lo = [](int v) { return static_cast<char>(v & 0xFF); };
    std::string out = {'\xFF', '\xD8', '\xFF', '\xE0', 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    const std::string frame = {'\xFF', '\xC0', 0, 17, 8, hi(height), lo(height), hi(width), lo(width), 3,
                               1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    out += frame;
    out += {'\xFF', '\xD9'};
    return out;
}

std::string Svg(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w +
           "\" height=\"" + h + "\"><rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#2a9d8f\"/></svg>\n";
}

// Reduces short names and content types to one content type, so the rest of the code compares a
// single spelling. The match is case-sensitive, and an empty result means an unknown type.
std::string TypeOf(const std::string& type) {
    if (type == "png" || type == "image/png") return "image/png";
    if (type == "jpeg" || type == "jpg" || type == "image/jpeg") return "image/jpeg";
    if (type == "svg" || type == "image/svg+xml") return "image/svg+xml";
    return {};
}

// A path under "/cdn/": printable, no empty, "." or ".." segment.
bool UsablePath(const std::string& path) {
    if (path.empty() || path.size() > DevImages::kMaxPathLength || path.front() == '/') return false;
    for (unsigned char c : path) {
        // Spaces, control characters and bytes outside ASCII are refused.
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    std::size_t start = 0;
    // Running while start equals the size catches a trailing slash: for "a/" the second round
    // starts at 2, finds an empty segment and refuses the path. Without a further slash, end is
    // the size and start moves past it, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

DevImages::DevImages() {
    const auto add = [this](const std::string& path, const char* type) {
        // Sample can be dereferenced unchecked because the types passed below are ones TypeOf
        // knows. These images stay out of _changed, since they are rebuilt at construction and
        // need no saving.
        Image image = *Sample(type, 0);
        image.lastModified = kSampleLastModified;
        _images[path] = std::move(image);
    };
    for (const char* game : {"tile_quest", "bubble_bay", "word_grove"}) {
        for (const char* image : kPlayItemImages) add(std::string("games/") + game + "/" + image + ".png", "png");
    }
    for (const char* wall : {"prodege", "tapjoy"}) {
        for (const char* image : kPlayItemImages) add(std::string("offerwalls/") + wall + "/" + image + ".png", "png");
    }
    add("news/tile_quest.png", "png");
    add("news/bubble_bay.png", "png");
    add("banners/weekend_boost.png", "png");
    add("ads/game_icon.png", "png");
    add("vendors/coffee.png", "png");
    // The trust screen's review avatars (the string table names their paths).
    for (const char* review : {"review_1", "review_2", "review_3"})
        add(std::string("reviewAvatars/") + review + ".png", "png");
    for (const char* provider : {"paypal", "tremendous", "giftcard"}) {
        add(std::string("payout/") + provider + "_s.jpg", "jpeg");
        add(std::string("payout/") + provider + "_l.svg", "svg");
        add(std::string("payout/") + provider + "_sq.png", "png");
    }
}

// Makes an image without a time stamp; the callers set lastModified themselves, as it depends on
// whether the bytes are new.
std::optional<DevImages::Image> DevImages::Sample(const std::string& type, int generation) {
    const std::string contentType = TypeOf(type);
    if (contentType.empty()) return std::nullopt;
    Image image;
    image.contentType = contentType;
    image.generation = generation;
    // Only the size wraps; the image keeps its full count. Generation 1003 gives a PNG 259 wide,
    // and the step from 999 to 1000 still changes the bytes, from 1255 wide to 256.
    generation %= 1000;  // the sizes stay small
    if (contentType == "image/png") {
        image.bytes = Png(256 + generation, 128);
    } else if (contentType == "image/jpeg") {
        image.bytes = Jpeg(320 + generation, 240);
    } else {
        image.bytes = Svg(200 + generation, 100);
    }
    return image;
}

// Returns a copy, so the caller's image is unaffected by a later Put to the same path.
std::optional<DevImages::Image> DevImages::Find(const std::string& path) const {
    auto it = _images.find(path);
    return it == _images.end() ? std::nullopt : std::optional<Image>(it->second);
}

bool DevImages::Put(const std::string& path, const std::string& type, bool touch, TimePoint now, std::string& error) {
    if (!UsablePath(path)) {
        error = "give a \"path\" under /cdn/ (printable, no empty, \".\" or \"..\" segment, at most " +
                std::to_string(kMaxPathLength) + " characters)";
        return false;
    }
    auto existing = _images.find(path);
    // The built-in samples count towards the limit. An existing path can still be changed when the
    // set is full.
    if (existing == _images.end() && _images.size() >= kMaxImages) {
        error = "too many images";
        return false;
    }
    const bool exists = existing != _images.end();
    std::string wanted = type;
    // With no type given, an existing image keeps its own and a new one becomes a PNG.
    if (wanted.empty()) wanted = exists ? existing->second.contentType : "png";
    // A touch on an existing image raises the generation: a PNG at 0 goes to 1 and from 256 to 257
    // wide. For a path with no image a touch makes no difference, and the count starts at 0.
    const int generation = exists ? existing->second.generation + (touch ? 1 : 0) : 0;
    auto image = Sample(wanted, generation);
    if (!image) {
        error = "\"type\" is png, jpeg or svg";
        return false;
    }
    // Comparing bytes covers a touch and a change of type alike. Repeating a Put without either
    // keeps the old stamp, so a client's cached copy stays valid.
    if (exists && image->bytes == existing->second.bytes) {
        image->lastModified = existing->second.lastModified;  // nothing changed
    } else {
        // New bytes get a time stamp that differs from the last one, even within its second.
        image->lastModified = HttpDate(now);
        // HTTP dates have whole seconds. If the old stamp reads 12:00:05 and the change falls in
        // that same second, the new one becomes 12:00:06, so a client comparing stamps notices it.
        for (int second = 1; exists && image->lastModified == existing->second.lastModified; ++second)
            image->lastModified = HttpDate(now + std::chrono::seconds(second));
    }
    _images[path] = *image;
    _changed[path] = *image;
    return true;
}

void DevImages::CountRequest(const std::string& path, bool head) {
    // When the table is full, new paths are dropped but those already in it go on counting. The
    // path need not have an image.
    if (_counts.size() >= kMaxCountedPaths && _counts.count(path) == 0) return;
    auto& counts = _counts[path];
    (head ? counts.second : counts.first) += 1;
}

nlohmann::json DevImages::Counts() const {
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [path, count] : _counts) counts[path] = {{"get", count.first}, {"head", count.second}};
    return counts;
}

nlohmann::json DevImages::ToJson() const {
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [path, image] : _changed) {
        saved[path] = {{"type", image.contentType}, {"generation", image.generation}, {"last_modified", image.lastModified}};
    }
    return saved;
}

void DevImages::FromJson(const nlohmann::json& saved) {
    if (!saved.is_object()) throw std::runtime_error("\"images\" is not an object");
    for (const auto& [path, entry] : saved.items()) {
        // Unusable entries are skipped so that one of them does not stop the rest from loading. A
        // member of the wrong JSON type still throws, from value().
        if (!UsablePath(path) || !entry.is_object() || _images.size() >= kMaxImages) continue;
        const auto type = entry.value("type", std::string());
        const auto generation = entry.value("generation", 0);
        // A negative generation is raised to 0, as the remainder in Sample would stay negative and
        // shrink the image.
        auto image = Sample(type, generation < 0 ? 0 : generation);
        if (!image) continue;
        image->lastModified = entry.value("last_modified", std::string(kSampleLastModified));
        _images[path] = *image;
        _changed[path] = *image;
    }
}

void DevImages::PointServedImagesAt(kits::SimulatedRemoteConfigKit& kit, const std::string& cdnBase) {
    const std::string host = kServedImageHost;
    auto values = kit.ServedValues();
    for (auto& [key, text] : values) {
        // The search resumes behind the inserted text, so the loop ends even if cdnBase itself
        // contains the host.
        for (std::size_t at = text.find(host); at != std::string::npos; at = text.find(host, at + cdnBase.size())) {
            text.replace(at, host.size(), cdnBase);
        }
    }
    // Set after the replacements, so this key is exactly cdnBase whatever it held before, and is
    // added if it was absent.
    values["image_cloud_url"] = cdnBase;
    kit.SetServedValues(std::move(values));
}

std::string DevImages::HttpDate(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Fixed English names are used because strftime would take them from the current locale, while
    // HTTP dates are in English.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday], parts.tm_mday,
                  kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace devbackend
