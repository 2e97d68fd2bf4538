#pragma once

#include "app/core/lifecycle/ComplexComponent.h"

namespace trelvik {

// An element of a recycled list: knows the row it shows.
class ScrollElementBase : public ComplexComponent {
public:
    int Index = 0;

    virtual void SetIndex(int index) { Index = index; }
};

}  // namespace trelvik
