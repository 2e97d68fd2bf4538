#pragma once

#include <regex>
#include <string>
#include <vector>

namespace trelvik::testing {

// The rewards the queue played, as the runner's events show them
// ("Task 500 dev-task-play-1"), in order.
inline std::vector<std::string> Played(const std::string& out) {
    std::vector<std::string> played;
    static const std::regex processed(
        R"re(event: pending_reward_processed \{"source": "(\w+)", "amount": (\d+)(?:, "metadata": "([^"]*)")?\})re");
    for (std::sregex_iterator it(out.begin(), out.end(), processed), end; it != end; ++it) {
        std::string line = (*it)[1].str() + " " + (*it)[2].str();
        if ((*it)[3].matched) line += " " + (*it)[3].str();
        played.push_back(line);
    }
    return played;
}

}  // namespace trelvik::testing
