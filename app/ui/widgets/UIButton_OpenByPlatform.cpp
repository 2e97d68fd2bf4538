/*
 * A click activates `_androidState`, passing `_onBack`; without a state it does nothing.
 */
#include "app/ui/widgets/UIButton_OpenByPlatform.h"

#include "app/ui/states/UIStateBase.h"

namespace trelvik {

void UIButton_OpenByPlatform::OnButtonClick() {
    if (_androidState) _androidState->Activate(_onBack);
}

}  // namespace trelvik
