#pragma once

#include <utility>

#include "app/ui/states/UIStatePopup.h"

namespace trelvik {

// A popup opened with a value; see UIStateWithData.
template <typename T>
class UIStatePopupWithData : public UIStatePopup {
public:
    using UIStatePopup::Activate;
    using UIStatePopup::UIStatePopup;

    T Data{};

    virtual void Activate(T data, bool onBack) {
        Data = std::move(data);
        Activate(onBack);
    }
};

}  // namespace trelvik
