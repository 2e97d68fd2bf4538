/*
 * Builds the addresses of the preset endpoints, asks for them through the live GamesManagerSystem
 * and hands the outcome to callbacks. Both requests share one local helper, which turns a
 * response, or the lack of a system, into an Answer with either a body or an error text. A single
 * preset is asked for only on a test device, and its body is put through the environment check
 * first. Install hands the loader to the remote-configuration hooks.
 */
#include "app/earning/gamesmanager/GamesManagerPresets.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/RemoteConfigHooks.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/records/remoteconfig/EnvironmentData.h"

namespace trelvik {

namespace {

using json = nlohmann::json;

// The ranges are spelled out because std::isalnum depends on the locale and could let other bytes
// through.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Without a system `done` runs before this returns, with status 0 and no body; callers must be
// ready for an answer during the call as well as later.
void Get(const std::string& url, const std::string& expectedType,
         std::function<void(const GamesManagerPresets::Answer&)> done) {
    auto* system = GamesManagerSystem::Instance();
    if (!system) {
        GamesManagerPresets::Answer failed;
        failed.url = url;
        failed.error = "there is no games-manager system";
        done(failed);
        return;
    }
    // The address and the type are captured by value, as the answer may come after the caller's
    // strings are gone. The expected type only goes into the breadcrumb; the body is not checked
    // against it here.
    system->SendGet(url, [url, expectedType, done = std::move(done)](const engine::HttpResponse& response) {
        GamesManagerPresets::Answer answer;
        answer.url = url.empty() ? std::string("unknown_url") : url;
        answer.statusCode = response.statusCode;
        answer.contentType = response.FindHeader("Content-Type").value_or(std::string());
        const std::string body = response.BodyText();
        Server::LogNetworkBreadcrumb(answer.url, answer.statusCode, answer.contentType, body, expectedType);
        // A failed request leaves the body unset even if the server sent text, and its error is
        // never empty. A successful empty answer still has a body, the empty string, so callers
        // must test the optional and not the text.
        if (response.IsSuccess())
            answer.body = body;
        else
            answer.error = response.errorText.empty() ? std::string("the request failed") : response.errorText;
        done(answer);
    });
}

}  // namespace

std::string GamesManagerPresets::EncodePathSegment(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // The bytes must be unsigned: a signed 0xC3 would be negative and index outside kHex. An "é"
    // (C3 A9) becomes "%C3%A9", and "a/b" becomes "a%2Fb".
    for (unsigned char c : name) {
        if (Unreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    // "." and ".." are path steps even when nothing else is encoded.
    if (encoded == ".") return "%2E";
    if (encoded == "..") return "%2E%2E";
    return encoded;
}

// The base must end in "/", as HostBase returns it, because kPresetsPath starts without one.
std::string GamesManagerPresets::ListUrl(const std::string& hostBase) { return hostBase + kPresetsPath; }

std::string GamesManagerPresets::PresetUrl(const std::string& hostBase, std::string_view name) {
    return hostBase + kPresetsPath + "/" + EncodePathSegment(name);
}

// The body comes back exactly as received unless an environment is taken out; only then is it the
// parsed object written out again, with its own key order and spacing.
std::optional<std::string> GamesManagerPresets::WithAllowedEnvironmentOnly(const std::string& body, bool& refused) {
    refused = false;
    json values = json::parse(body, nullptr, /*allow_exceptions=*/false);
    // Text that is not JSON gives a discarded value instead of an exception, and that is no object
    // either, so both cases end here.
    if (!values.is_object()) return std::nullopt;
    auto it = values.find(kEnvironmentKey);
    if (it == values.end()) return body;
    bool allowed = false;
    try {
        // The environment may be a JSON object or a string holding JSON text. Unlike the parse
        // above, this one throws on bad text, and an environment that cannot be read is then
        // refused like one that is not allowed.
        const json environment = it->is_string() ? json::parse(it->get<std::string>()) : *it;
        const auto data = environment.get<EnvironmentData>();
        allowed = EnvironmentUtils::IsAllowedDeepLinkEndpoint(data.api_endpoint) &&
                  EnvironmentUtils::IsAllowedDeepLinkEndpoint(data.collector_endpoint);
    } catch (const std::exception&) {
        allowed = false;
    }
    if (allowed) return body;
    refused = true;
    values.erase(it);
    return values.dump();
}

void GamesManagerPresets::RequestList(std::function<void(const Answer&)> done) {
    auto* system = GamesManagerSystem::Instance();
    // Without a system the address stays empty; Get finds no system either and answers with its
    // error.
    const std::string url = system ? ListUrl(system->HostBase()) : std::string();
    Get(url, "List<string>", std::move(done));
}

void GamesManagerPresetLoader::LoadPreset(const std::string& name,
                                          std::function<void(std::optional<std::string> body)> done) {
    auto* system = GamesManagerSystem::Instance();
    // Checked before anything is sent, so other devices make no preset request at all. The caller
    // gets no body here and after a failed request alike; only the logged warning tells the two
    // apart.
    if (!system || !system->IsQADevice()) {
        GamesManagerLogger::Log([] { return std::string("A preset is saved, but this is not a test device"); },
                                LogSeverity::Warning);
        done(std::nullopt);
        return;
    }
    Get(GamesManagerPresets::PresetUrl(system->HostBase(), name), "Dictionary<string, string>",
        [done = std::move(done)](const GamesManagerPresets::Answer& answer) {
            if (!answer.body) {
                GamesManagerLogger::Log([error = answer.error] { return "The preset request failed: " + error; },
                                        LogSeverity::Warning);
                done(std::nullopt);
                return;
            }
            bool refused = false;
            auto body = GamesManagerPresets::WithAllowedEnvironmentOnly(*answer.body, refused);
            if (refused)
                GamesManagerLogger::Log(
                    [] { return std::string("The preset's environment is not an allowed one; it is left out"); },
                    LogSeverity::Warning);
            done(body ? std::move(body) : answer.body);
        });
}

void GamesManagerPresetLoader::Install() {
    // A second call just puts a new loader in place of the old one; the loader has no state to
    // lose.
    RemoteConfigHooks::Current().presetLoader = std::make_shared<GamesManagerPresetLoader>();
}

}  // namespace trelvik
