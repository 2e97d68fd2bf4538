/*
 * Fills in descriptions of forced failures, either from fixed values in code or from a JSON object
 * checked member by member. FromJson stops at the first member it refuses and gives the reason in
 * its error text, which stays untouched on success. Nothing here acts on a failure; it is returned
 * by value for the caller to apply.
 */
#include "tools/devbackend/DevFailure.h"

#include <cstdint>

namespace devbackend {

DevFailure DevFailure::Status(int status, std::optional<nlohmann::json> answer) {
    DevFailure failure;
    failure.status = status;
    failure.answer = std::move(answer);
    return failure;
}

DevFailure DevFailure::Dropped() {
    DevFailure failure;
    failure.drop = true;
    return failure;
}

DevFailure DevFailure::Delayed(std::chrono::milliseconds delay) {
    DevFailure failure;
    failure.delay = delay;
    return failure;
}

std::optional<DevFailure> DevFailure::FromJson(const nlohmann::json& j, std::string& error) {
    DevFailure failure;
    if (auto it = j.find("status"); it != j.end() && !it->is_null()) {
        // The range is tested on the 64-bit value, before the cast to int could cut a huge number
        // down to one that looks valid.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 200 || it->get<std::int64_t>() > 599) {
            error = "\"status\" is not an HTTP status";
            return std::nullopt;
        }
        failure.status = static_cast<int>(it->get<std::int64_t>());
    }
    if (auto it = j.find("answer"); it != j.end() && !it->is_null()) {
        failure.answer = *it;
        if (!failure.status) {
            failure.status = 200;
        }
    }
    if (auto it = j.find("html"); it != j.end() && !it->is_null()) {
        if (!it->is_string() || it->get<std::string>().size() > 64 * 1024) {
            error = "\"html\" is not a page of at most 64 KiB";
            return std::nullopt;
        }
        failure.html = it->get<std::string>();
        if (!failure.status) {
            failure.status = 200;
        }
    }
    if (auto it = j.find("plain"); it != j.end() && it->is_boolean()) {
        failure.plain = it->get<bool>();
    }
    if (auto it = j.find("drop"); it != j.end() && it->is_boolean()) {
        failure.drop = it->get<bool>();
    }
    if (auto it = j.find("delay"); it != j.end() && !it->is_null()) {
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 3600) {
            error = "\"delay\" is not a number of seconds";
            return std::nullopt;
        }
        // 2.5 becomes 2500 ms. Fractions of a millisecond are cut off, so 0.0004 ends up as no
        // delay.
        failure.delay = std::chrono::milliseconds(static_cast<long long>(it->get<double>() * 1000.0));
    }
    // An answer or a page has set the status by now, so neither needs a test here. {"plain":
    // true}, {"drop": false} and {"delay": 0} ask for nothing by themselves and are refused.
    if (!failure.status && !failure.drop && failure.delay.count() == 0) {
        error = "give \"status\", \"answer\", \"html\", \"drop\" or \"delay\"";
        return std::nullopt;
    }
    return failure;
}

}  // namespace devbackend
