#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/earning/gamesmanager/QADevice.h"

namespace trelvik {

class GamesManagerSystem;

// The sheet of test devices: tab-separated text, lines separated by CR LF, a
// header line, then device name, OS and advertising id per line.
class QADevices {
public:
    // The sheet's request waits this long at most; a time-out means no list.
    static constexpr double kFetchTimeoutSeconds = 30.0;

    // The devices of a sheet; none for an empty text. Throws
    // std::invalid_argument for a line with fewer than three columns (a
    // sheet ending in CR LF has such a last line).
    static std::optional<std::vector<QADevice>> Parse(std::string_view text);

    // Fetches the sheet from the address (with "&randomint=" and a random
    // number from 0 to 9999 appended) and decides whether the advertising id
    // is on it; `done` is called once, on the main thread.
    void Initialize(GamesManagerSystem& system, const std::string& url, const std::string& idfa,
                    std::function<void()> done);

    bool IsCompleted() const { return _isCompleted; }
    bool IsQADevice() const { return _isQADevice; }

    // Decides on a fetched text (logs as the fetch does).
    void Decide(const std::string& text, const std::string& idfa);

private:
    bool _isCompleted = false;
    bool _isQADevice = false;
};

}  // namespace trelvik
