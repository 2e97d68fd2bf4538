#pragma once

#include <stdexcept>

namespace devbackend {

// The development backend cannot start: the port is taken, the data folder or
// a file in it cannot be read or written, a stored file is corrupt...
class DevBackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace devbackend
