/*
 * Plays the user's trip to the sign-in page and back. Run finds the newest opened link that is a
 * sign-in page, takes its state, pauses the world, delivers the redirect link unless the user
 * cancels, then resumes and lets time pass. The link has to arrive while the app is paused, and it
 * carries the state of that same page.
 */
#include "tools/trelvik/PaypalControl.h"

#include <algorithm>
#include <optional>

#include "app/backend/ServerEncryption.h"
#include "app/cashout/PaypalSystem.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"

namespace trelvik::tools {

namespace {

// What the app settles in after the return: the resume's grace for a link
// still on its way, and the request that follows.
constexpr double kSettleSeconds = 1.0;

// The value of `name` in the link's query; none when it is not there.
std::optional<std::string> QueryValue(const std::string& url, const std::string& name) {
    const auto query = url.find('?');
    if (query == std::string::npos) return std::nullopt;
    std::size_t at = query + 1;
    // With ?a=1&state=x and the name state, the first pass reads a=1 and the second returns x. The
    // last pair ends at url.size(), which puts at one past it and ends the loop.
    while (at <= url.size()) {
        const auto end = std::min(url.find('&', at), url.size());
        const std::string pair = url.substr(at, end - at);
        // The equals sign is part of the match, so state does not match statement=1. An empty
        // value comes back as an empty string, not as none, and nothing is percent-decoded.
        if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
        at = end + 1;
    }
    return std::nullopt;
}

bool IsSignInPage(const std::string& url) {
    return url.find("/signin/authorize?") != std::string::npos && QueryValue(url, "state").has_value();
}

}  // namespace

std::string PaypalControl::Usage() {
    return "paypal ok|duplicate|failed|limit|cancel  the user on the PayPal page the app opened last: signs in\n"
           "                              with that outcome (the redirect link with a new code opens the paused\n"
           "                              app, which then resumes), or comes back without signing in";
}

std::string PaypalControl::PrintableLink(const std::string& url) {
    if (!QueryValue(url, "state")) return url;
    return url.substr(0, url.find('?'));
}

std::string PaypalControl::CodePrefix(const std::string& outcome) {
    if (outcome == "ok") return "dev-ok-";
    if (outcome == "duplicate") return "dev-dup-";
    if (outcome == "failed") return "dev-fail-";
    if (outcome == "limit") return "dev-max-";
    return {};
}

std::string PaypalControl::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1) return "paypal takes one word; " + Usage();
    const std::string& outcome = args[0];
    const std::string prefix = CodePrefix(outcome);
    // cancel has no prefix either, so it is told apart from an unknown word here.
    if (prefix.empty() && outcome != "cancel") return "paypal: unknown outcome " + outcome + "; " + Usage();
    auto& phone = engine::PlatformBridge::Instance();
    std::optional<std::string> state;
    const auto opened = phone.OpenedUrls();
    // Goes from the newest link back and stops at the first sign-in page, so other links opened
    // after it do not hide it.
    for (auto url = opened.rbegin(); url != opened.rend() && !state; ++url)
        if (IsSignInPage(*url)) state = QueryValue(*url, "state");
    if (!state) return "paypal: the app has opened no PayPal sign-in page";
    _world.SetPaused(true);
    if (!prefix.empty()) {
        // A new code every time, as PayPal's are.
        phone.DeliverLink(std::string(PaypalSystem::REDIRECT_URL) + "?code=" + prefix + ServerEncryption::NewGuid() +
                          "&state=" + *state);
        out << "paypal: signed in (" << outcome << ")\n" << std::flush;
    } else {
        out << "paypal: back without signing in\n" << std::flush;
    }
    _world.SetPaused(false);
    // An empty function skips the wait; calling it would throw std::bad_function_call.
    if (_runFor) _runFor(kSettleSeconds);
    return {};
}

}  // namespace trelvik::tools
