#pragma once

#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class BackButtonObject;
class UIStateBase;
class UIStatePopup;

// The back key does what the topmost pressable back button of the open
// states would do: each frame the key went down, the subscribed buttons that
// can be pressed are ordered by the sorting order of their screen's canvas
// (highest first; equal orders in subscription order) and the first one is
// pressed. With none, the home screen asks whether to quit; any other
// screen does nothing.
class BackButtonSystem : public Singleton<BackButtonSystem> {
public:
    // ---- designer data
    UIStateBase* _homeState = nullptr;
    // The quit confirmation.
    UIStatePopup* _closePopup = nullptr;

    // One press of the back key.
    void Check();
    void AskQuit();
    void Reset() { _subscribedBackButtons.clear(); }

    // Without duplicates.
    void Subscribe(BackButtonObject* button);
    void Unsubscribe(const BackButtonObject* button);
    // The live subscribed buttons, in subscription order.
    std::vector<BackButtonObject*> SubscribedBackButtons() const;

protected:
    void Update() override;

private:
    std::vector<engine::Ref<BackButtonObject>> _subscribedBackButtons;
};

}  // namespace trelvik
