#pragma once

namespace trelvik {

// Something on an object that animates until it is stopped.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;
};

}  // namespace trelvik
