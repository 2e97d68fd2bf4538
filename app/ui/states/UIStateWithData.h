#pragma once

#include <utility>

#include "app/ui/states/UIState.h"

namespace trelvik {

// A screen opened with a value (a payout, an option, a text...). The value is
// stored before the state is activated, so its views read it when they open.
// It stays after the screen closes, until the next opening; each run starts
// with T's default.
template <typename T>
class UIStateWithData : public UIState {
public:
    using UIState::Activate;
    using UIState::UIState;

    T Data{};

    virtual void Activate(T data, bool onBack) {
        Data = std::move(data);
        Activate(onBack);
    }
};

}  // namespace trelvik
