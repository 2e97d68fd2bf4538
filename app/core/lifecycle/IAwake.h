#pragma once

namespace trelvik {

class ComplexComponent;

// Implemented by components that want to be told, with themselves as the
// argument, when they are created and destroyed.
class IAwake {
public:
    virtual ~IAwake() = default;
    virtual void Awake(ComplexComponent& component) = 0;
    virtual void Destroy(ComplexComponent& component) = 0;
};

}  // namespace trelvik
