#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kits/console/ConsoleWriter.h"

namespace kits {

struct ConsoleLine {
    ConsoleLevel level;
    std::string text;
    bool operator==(const ConsoleLine&) const = default;
};

// Installs a console writer that keeps every line with its level, for as
// long as it lives; the writer installed before comes back when it ends.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<ConsoleLine> Lines() const;
    // The texts of the lines written at one level.
    std::vector<std::string> Texts(ConsoleLevel level) const;
    void Clear();

private:
    struct Store {
        mutable std::mutex mutex;
        std::vector<ConsoleLine> lines;
    };
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
    std::shared_ptr<ConsoleWriter> previous_;
};

}  // namespace kits
