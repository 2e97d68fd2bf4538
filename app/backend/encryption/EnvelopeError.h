#pragma once

#include <stdexcept>

namespace trelvik {

// A failure of the request envelope or its cipher: a key that cannot be read,
// an answer that is not a sealed text, fails its integrity check, is truncated...
// Its text never contains "Cannot connect", so a caller that turns it into a
// transport failure does not send the user to the no-connection screen.
class EnvelopeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace trelvik
