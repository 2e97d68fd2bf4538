/*
 * Runs the words of a `dev` line as HTTP requests to the backend's /__dev paths. Run checks the
 * words verb by verb, builds a JSON body and gives it to Post; only state is a GET, whose answer
 * is printed. Request does the transfer with libcurl and keeps transport errors apart from HTTP
 * statuses, and Explain turns either into the error text. Words that fail a check here cost no
 * request, and an empty return means the backend answered 200.
 */
#include "tools/trelvik/DevControl.h"

#include <curl/curl.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/text/JsonDepth.h"

namespace trelvik::tools {

namespace {

using nlohmann::json;

// Covers the whole transfer, connecting included; the caller is blocked for that long at most.
constexpr long kControlTimeoutMs = 10000;
// The most a `dev clock` or a `dev fail-next ... delay` names, in seconds.
constexpr double kMaxClockSeconds = 366.0 * 24 * 3600;
// The error text of fail-next spells this bound out as 3600, so change both together.
constexpr double kMaxDelaySeconds = 3600;

// The deleters let unique_ptr free curl's handle and header list on every return path of Request.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// libcurl may call this several times for one answer, so it appends. The data has no terminating
// zero, hence the explicit length, and returning any other count would make curl abort the
// transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A whole number within the bounds, or none.
std::optional<long long> WholeNumber(const std::string& word, long long low, long long high) {
    // strtoll converts nothing in an empty word and leaves end on its terminating zero, so without
    // this check the word would pass as 0.
    if (word.empty()) return std::nullopt;
    // strtoll reports an overflow through errno but never resets it, so an old error would refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(word.c_str(), &end, 10);
    // In "12x" end stops at the x, which refuses the word. Leading spaces and a plus sign pass, as
    // strtoll skips them.
    if (errno != 0 || !end || *end != '\0' || value < low || value > high) return std::nullopt;
    return value;
}

// A finite number of seconds within [0, high], or none.
std::optional<double> Seconds(const std::string& word, double high) {
    if (word.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // strtod reads "inf" and "nan" without an error. A NaN would also slip through both
    // comparisons, as they are false for it, so the finite check is what stops it.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(value) || value < 0 || value > high) return std::nullopt;
    return value;
}

}  // namespace

DevControl::DevControl(std::string baseUrl, std::function<std::string()> userId)
    : baseUrl_(std::move(baseUrl)), userId_(std::move(userId)) {}

std::string DevControl::Usage() {
    return "dev credit COINS | dev settle PAYOUT-ID success|paid|pending|failed [ERROR]\n"
           "dev fail-next PATH STATUS|drop|delay SECONDS [COUNT] | dev scenario NAME | dev new-period\n"
           "dev clock SECONDS | dev state     (the development backend, for the app's user)\n"
           "dev complete-offer PROVIDER ID TITLE COINS [TASK [ICON-URL]]";
}

// Any HTTP status counts as an answer here, even a 500: transportError is set only when no
// complete answer came, and the callers judge the status.
DevControl::Answer DevControl::Request(const std::string& method, const std::string& path,
                                       const std::string& body) const {
    Answer answer;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        answer.transportError = "cannot start a request";
        return answer;
    }
    const std::string url = baseUrl_ + path;
    // curl does not copy the list, so it must live until the transfer is over. Only a POST uses
    // it.
    std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Content-Type: application/json"));
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, kControlTimeoutMs);
    // Keeps curl from using signals for its timeouts, which would be a hazard in a process with
    // several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // A base URL of another scheme, such as file, ends as a transport error.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer.body);
    // Any other method goes out as curl's default, a GET, and its body is ignored.
    if (method == "POST") {
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        // curl keeps only the pointer, so the caller's string must stay unchanged until the
        // transfer ends. The size set next saves curl from measuring the text up to its first zero
        // byte.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        answer.transportError = curl_easy_strerror(code);
        return answer;
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

std::string DevControl::Explain(const std::string& path, const Answer& answer) const {
    if (!answer.transportError.empty()) return "the backend at " + baseUrl_ + " did not answer: " + answer.transportError;
    // A 404 whose body names unknown_user or not_found is treated as the development backend's own
    // answer. Without either word, the server is taken to lack the /__dev paths, which points to a
    // wrong address.
    if (answer.status == 404 && answer.body.find("unknown_user") == std::string::npos &&
        answer.body.find("not_found") == std::string::npos)
        return "the backend at " + baseUrl_ + " is not a development backend (" + path + " answered 404)";
    std::string detail = answer.body.size() > 200 ? answer.body.substr(0, 200) + "..." : answer.body;
    return path + " answered " + std::to_string(answer.status) + (detail.empty() ? "" : ": " + detail);
}

// Only status 200 is a success; even a 204 would be explained as an error. answerBody may be null
// and is written only on success.
std::string DevControl::Post(const std::string& path, const std::string& jsonBody, std::string* answerBody) const {
    Answer answer = Request("POST", path, jsonBody);
    if (answer.transportError.empty() && answer.status == 200) {
        if (answerBody) *answerBody = answer.body;
        return {};
    }
    return Explain(path, answer);
}

std::string DevControl::Run(const std::vector<std::string>& args, std::ostream& out) const {
    if (args.empty()) return "a verb is missing; " + Usage();
    const std::string& verb = args[0];
    // Asked anew for every line, as the app may get its id between two lines. Without a userId_
    // function the id stays empty.
    const std::string user = userId_ ? userId_() : std::string();
    // Called after a verb's words are checked, so a malformed line reports its own mistake first,
    // even when there is no user yet.
    const auto needUser = [&]() -> std::string {
        return user.empty() ? "the app has no user id yet (the backend has not answered a status request)" : "";
    };

    if (verb == "state") {
        if (args.size() != 1) return "state takes no arguments";
        Answer answer = Request("GET", "/__dev/state", "");
        if (!answer.transportError.empty() || answer.status != 200) return Explain("/__dev/state", answer);
        // Printing walks the parsed value; a state nested past the limit
        // would run the walk out of stack.
        if (auto problem = engine::JsonDepth::Problem(answer.body); !problem.empty())
            return "/__dev/state answered a state that cannot be shown: " + problem;
        // With exceptions turned off, a body that is not JSON gives a discarded value, and the
        // text is then printed as it came.
        json state = json::parse(answer.body, nullptr, false);
        out << (state.is_discarded() ? answer.body : state.dump(2)) << "\n" << std::flush;
        return {};
    }
    if (verb == "credit") {
        if (args.size() != 2) return "credit takes COINS";
        // Negative amounts are accepted. Both bounds fit a 32-bit integer.
        auto coins = WholeNumber(args[1], -2147483647LL, 2147483647LL);
        if (!coins) return "credit: " + args[1] + " is not a whole number of coins";
        if (auto missing = needUser(); !missing.empty()) return missing;
        return Post("/__dev/credit", json{{"user", user}, {"coins", *coins}}.dump());
    }
    if (verb == "settle") {
        if (args.size() < 3 || args.size() > 4) return "settle takes PAYOUT-ID STATUS [ERROR]";
        auto id = WholeNumber(args[1], 0, 2147483647LL);
        if (!id) return "settle: " + args[1] + " is not a payout id";
        // "paid" is the word a tester reaches for; the backend calls it "success".
        const std::string status = args[2] == "paid" ? "success" : args[2];
        // The status word is sent unchecked, so a wrong one shows up only if the backend refuses
        // it.
        json body{{"id", *id}, {"status", status}};
        if (args.size() == 4) body["error"] = args[3];
        return Post("/__dev/payout_settle", body.dump());
    }
    if (verb == "fail-next") {
        if (args.size() < 3) return "fail-next takes PATH STATUS|drop|delay SECONDS [COUNT]";
        const std::string& path = args[1];
        if (path.empty() || path.front() != '/') return "fail-next: the path starts with / (/v1/user/balance)";
        json body{{"path", path}};
        // The index where the optional COUNT would stand: 3 after a status or drop, 4 after delay,
        // whose seconds take index 3. In `fail-next /a delay 5 2` there are five words and next is
        // 4, so the count is 2; a sixth word would be refused.
        std::size_t next = 3;
        if (args[2] == "drop") {
            body["drop"] = true;
        } else if (args[2] == "delay") {
            if (args.size() < 4) return "fail-next: delay takes SECONDS";
            auto seconds = Seconds(args[3], kMaxDelaySeconds);
            if (!seconds) return "fail-next: " + args[3] + " is not a delay in seconds (0 to 3600)";
            body["delay"] = *seconds;
            next = 4;
        } else {
            auto status = WholeNumber(args[2], 200, 599);
            if (!status) return "fail-next: " + args[2] + " is not an HTTP status, drop or delay";
            body["status"] = *status;
        }
        if (args.size() > next + 1) return "fail-next: too many words";
        if (args.size() == next + 1) {
            auto count = WholeNumber(args[next], 1, 1000);
            if (!count) return "fail-next: " + args[next] + " is not a count from 1 to 1000";
            body["count"] = *count;
        }
        return Post("/__dev/fail_next", body.dump());
    }
    if (verb == "scenario") {
        if (args.size() != 2) return "scenario takes NAME";
        json body{{"name", args[1]}};
        // Before the backend has named the user, the scenario is everyone's.
        if (!user.empty()) body["user"] = user;
        return Post("/__dev/scenario", body.dump());
    }
    if (verb == "new-period") {
        if (args.size() != 1) return "new-period takes no arguments";
        if (auto missing = needUser(); !missing.empty()) return missing;
        return Post("/__dev/new_period", json{{"user", user}}.dump());
    }
    if (verb == "complete-offer") {
        if (args.size() < 5 || args.size() > 7) return "complete-offer takes PROVIDER ID TITLE COINS [TASK [ICON-URL]]";
        auto id = WholeNumber(args[2], -2147483647LL, 2147483647LL);
        if (!id) return "complete-offer: " + args[2] + " is not an offer id";
        auto coins = WholeNumber(args[4], 0, 2147483647LL);
        if (!coins) return "complete-offer: " + args[4] + " is not a whole number of coins";
        if (auto missing = needUser(); !missing.empty()) return missing;
        // The words are told apart by position alone, so an icon needs a task word before it. A
        // left-out task or icon is still sent, as an empty text.
        json body{{"user", user},         {"id", *id},          {"provider_id", args[1]},
                  {"offer_title", args[3]}, {"coins", *coins}, {"task_name", args.size() > 5 ? args[5] : ""},
                  {"offer_icon_url", args.size() > 6 ? args[6] : ""}};
        return Post("/__dev/complete_offer", body.dump());
    }
    if (verb == "clock") {
        if (args.size() != 2) return "clock takes SECONDS";
        // The bound is 366 days, or 31622400 seconds, so a leap year still fits.
        auto seconds = Seconds(args[1], kMaxClockSeconds);
        if (!seconds) return "clock: " + args[1] + " is not a number of seconds from 0 to a year";
        return Post("/__dev/clock", json{{"advance", *seconds}}.dump());
    }
    return "unknown verb " + verb + "; " + Usage();
}

}  // namespace trelvik::tools
