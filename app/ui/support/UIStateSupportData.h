#pragma once

#include <string>

#include "app/ui/states/UIStateWithData.h"

namespace trelvik {

// What the support screen opens with: the key of the reason to preselect
// (empty: none).
struct SupportStateData {
    std::string reason;
};

// The support screen. Unlike other screens with data it drops its data when
// it is left backwards, so a later opening without data preselects nothing.
class UIStateSupportData : public UIStateWithData<SupportStateData> {
public:
    using UIStateWithData<SupportStateData>::UIStateWithData;

    void Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override {
        UIStateWithData<SupportStateData>::Close(isBackNavigation, newState, oldState);
        if (isBackNavigation) Data = SupportStateData{};
    }
};

}  // namespace trelvik
