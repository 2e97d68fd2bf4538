#pragma once

#include <string>

namespace trelvik {

// Where the ping goes and the key it carries. Settings of the run (the
// development backend hands out its own), never part of the code: without
// them the ping is not sent.
struct PingSettings {
    std::string endpoint;
    // 64 lowercase hexadecimal characters.
    std::string key;

    static bool IsValidKey(const std::string& key);
};

}  // namespace trelvik
