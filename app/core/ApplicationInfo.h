#pragma once

#include <string>

namespace trelvik {

// What the app knows of itself: the values an engine build stamps into the
// application (package id, version name, product name) and the platform it
// runs on. The backend client sends them as headers and in its records.
struct ApplicationInfo {
    static std::string Identifier() { return "com.trelvik.app"; }
    static std::string Version() { return "1.0.0"; }
    static std::string ProductName() { return "Trelvik"; }
    static std::string Platform() { return "android"; }
};

}  // namespace trelvik
