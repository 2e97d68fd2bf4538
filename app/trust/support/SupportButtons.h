#pragma once

#include <string>
#include <vector>

#include "app/trust/support/UI_SupportInputs.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/forms/UI_FormButton.h"
#include "app/ui/generic/GenericPopupData.h"
#include "app/ui/generic/GenericScreenData.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

class UIGenericPopupState;
class UIGenericScreenState;
class UIStateBase;

// Sends the support form as a ticket. While the ticket is on its way the
// in-game loading shows; then the success popup, or the error screen whose
// main button offers the e-mail instead. After either, the app goes back
// through the listed screens.
class UIButton_SupportSubmit : public UI_FormButton {
public:
    // ---- designer data
    engine::Ref<UI_SupportReasonInput> _reasonInput;
    engine::Ref<UI_InputController> _emailInput;
    engine::Ref<UI_SupportMessageInputController> _messageInput;
    UIGenericPopupState* _successPopup = nullptr;
    const GenericPopupDataState* _successPopupData = nullptr;
    UIGenericScreenState* _errorScreen = nullptr;
    const GenericScreenDataState* _errorScreenData = nullptr;
    std::vector<UIStateBase*> _screensToBack;

    // Back one screen a frame while the active screen is listed; stops when
    // a step leaves the active screen as it was, and after as many steps as
    // the list is long.
    static engine::Routine BackThroughScreens(std::vector<UIStateBase*> screens);

protected:
    void OnSubmit() override;

private:
    static engine::Routine ShowSuccess(UIGenericPopupState* popup, GenericPopupData data,
                                       std::vector<UIStateBase*> screens);
    static engine::Routine ShowError(UIGenericScreenState* screen, GenericScreenData data, ReasonData reason,
                                     std::string message,
                                     std::vector<UIStateBase*> screens);
    static engine::Routine BackNextFrame();
};

// Opens the support screen when tickets are on; otherwise logs
// "support_request" and opens the support e-mail.
class UIButton_ContactSupport : public ButtonElement {
public:
    // The same, for any caller.
    static void ContactSupport();

protected:
    void OnButtonClick() override { ContactSupport(); }
};

// Copies the user id to the clipboard and shows the "copied" note.
class UIButton_UserId : public ButtonElement {
public:
    // ---- designer data
    engine::Ref<engine::CanvasGroup> _copiedNote;

protected:
    void OnButtonClick() override;
    void OnDestroy() override;

private:
    engine::Sequence _noteAnimation;
};

// Back to the cashout flow after a failed identity check: back one screen,
// then the verification once more.
class UIButton_TryAgainVerificationSupport : public ButtonElement {
protected:
    void OnButtonClick() override;
};

// Opens the phone's e-mail app; without an activity, or when the intent
// fails, the "message:" link instead.
class UIButton_OpenEmailApp : public ButtonElement {
public:
    static void OpenEmailApp();

protected:
    void OnButtonClick() override { OpenEmailApp(); }
};

// The profile screen's support entry: shown only when "support_data" is
// active and offers support on the profile.
class UI_ProfileSupportView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _supportButton;

    void Activate() override;
    static bool IsShown();
};

}  // namespace trelvik
