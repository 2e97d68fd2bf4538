#pragma once

#include "app/core/lifecycle/ComplexComponent.h"

namespace trelvik {

// The component of one item of a generic list: shows one record.
template <class T>
class UI_GenericListItem : public ComplexComponent {
public:
    virtual void SetData(T data) = 0;
};

}  // namespace trelvik
