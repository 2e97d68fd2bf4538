#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kits {

// Where a value of the remote-configuration service came from.
enum class RemoteConfigValueSource {
    Static,   // the key is not in the active configuration: the value is empty
    Default,  // an in-kit default (the simulated kit sets none)
    Remote,   // the active, fetched configuration
};

// A value that cannot be read in the asked form.
class RemoteConfigValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of the remote-configuration service: a text with typed readings.
// The readings are strict; a text that does not have the asked form throws
// RemoteConfigValueError:
// - BooleanValue: "true", "t", "yes", "y", "on", "1" are true and "false",
//   "f", "no", "n", "off", "0" and the empty text are false, in any letter
//   case; nothing else.
// - LongValue: a decimal integer with an optional sign and nothing around it,
//   within 64 bits.
// - DoubleValue: a finite decimal number with nothing around it.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteConfigValueSource source)
        : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    RemoteConfigValueSource Source() const { return source_; }

private:
    std::string text_;
    RemoteConfigValueSource source_ = RemoteConfigValueSource::Static;
};

}  // namespace kits
