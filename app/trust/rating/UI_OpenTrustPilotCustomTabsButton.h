#pragma once

#include <optional>
#include <string>

#include "app/cashout/inputs/UI_EmailInput.h"
#include "app/cashout/inputs/UI_ProfileInputs.h"
#include "app/records/backend/Request_TrustpilotLink.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/forms/UI_FormController.h"
#include "app/ui/generic/GenericPopupData.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIStateBase;

// The Trustpilot form's send button: it asks the backend for the user's
// personal review invitation and opens it in the browser tab. It can be
// tapped while every field of the form has a value and no request is on its
// way; the form must validate. A link is opened only when it is https, or
// plain http to this machine; anything else counts as no link.
class UI_OpenTrustPilotCustomTabsButton : public ButtonElement {
public:
    static constexpr const char* kLinkFailed = "Failed to get Trustpilot link";
    static constexpr const char* kNoServer = "Server not available";

    // ---- designer data
    engine::Ref<UI_FormController> _uiFormController;
    // The generic popup description shown for an error (none: logged only).
    const GenericPopupDataState* _errorDataState = nullptr;
    UIStateBase* _loadingState = nullptr;
    engine::Ref<UI_EmailInput> _uiEmailInput;
    engine::Ref<UI_FullNameInput> _uiFullNameInput;

    bool IsRequestInProgress() const { return _isRequestInProgress; }
    void UpdateButton();

    // Whether a link from the backend may be opened: https, or plain http to
    // this machine, as the HTTP layer allows.
    static bool IsAcceptableLink(const std::string& url);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnButtonClick() override;

private:
    void OnAnswer(std::optional<Response_TrustpilotLink> answer);
    void ShowError(const std::string& error);
    void Subscribe();

    bool _isRequestInProgress = false;
    bool _isSubscribedToFormController = false;
    engine::ScopedSubscription _formChanged;
};

// The Trustpilot form: logs "trustpilot_form_open" each time it opens.
class TrustpilotFormController : public UIBehaviourComponent {
public:
    void Activate() override;
};

}  // namespace trelvik
