/*
 * Turns a tap into one backend request and, when an acceptable link comes back, into an open
 * browser tab. OnButtonClick marks the request as running, holds the backend's loading mark and
 * sends email, name and culture; the callback passes the answer to OnAnswer and then frees the
 * button. OnEnable and OnDisable tie the button to the form's field events, and UpdateButton
 * derives its state from the form and the running request.
 */
#include "app/trust/rating/UI_OpenTrustPilotCustomTabsButton.h"

#include "app/backend/Server.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/trust/AppRateSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/net/HttpClient.h"

namespace trelvik {

namespace {

void GoBack() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

}  // namespace

bool UI_OpenTrustPilotCustomTabsButton::IsAcceptableLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    if (AppRateSystem::LinkHost(url).empty()) return false;
    // The HTTP layer's own rule: https anywhere, plain http to this machine only.
    return !engine::HttpClient::CheckRequest(engine::HttpRequest(engine::HttpMethod::Get, url));
}

void UI_OpenTrustPilotCustomTabsButton::Subscribe() {
    // The flag keeps a second call from subscribing again. With no form it stays false, so a later
    // OnEnable tries anew.
    if (_isSubscribedToFormController) return;
    auto* form = _uiFormController.Get();
    if (!form) return;
    _formChanged = form->OnAllFieldsHaveValuesChanged.SubscribeScoped([this] { UpdateButton(); });
    _isSubscribedToFormController = true;
}

void UI_OpenTrustPilotCustomTabsButton::OnEnable() {
    ButtonElement::OnEnable();
    Subscribe();
    UpdateButton();
}

void UI_OpenTrustPilotCustomTabsButton::OnDisable() {
    _formChanged.Reset();
    _isSubscribedToFormController = false;
    ButtonElement::OnDisable();
}

void UI_OpenTrustPilotCustomTabsButton::OnDestroy() {
    _formChanged.Reset();
    _isSubscribedToFormController = false;
    ButtonElement::OnDestroy();
}

void UI_OpenTrustPilotCustomTabsButton::UpdateButton() {
    auto* form = _uiFormController.Get();
    if (auto* button = Component()) button->interactable = form && form->AllFieldsHaveValues() && !_isRequestInProgress;
}

void UI_OpenTrustPilotCustomTabsButton::OnButtonClick() {
    auto* form = _uiFormController.Get();
    if (!form || !form->Validate() || _isRequestInProgress) return;
    auto* server = Server::Instance();
    if (!server) {
        ShowError(kNoServer);
        return;
    }
    // Set before the send, so the check above turns a second tap away until the answer has been
    // handled.
    _isRequestInProgress = true;
    UpdateButton();
    // The send holds the backend client's loading mark; a refresh that runs
    // meanwhile keeps its own.
    server->HoldLoading();
    if (_loadingState) _loadingState->Activate(false);
    auto* email = _uiEmailInput.Get();
    auto* name = _uiFullNameInput.Get();
    // The callback looks both references up again, since the button or the server may be gone when
    // the answer comes.
    auto self = engine::RefTo(this);
    auto client = engine::RefTo(server);
    server->SendTrustpilotLinkRequest(
        email ? email->Value() : std::string(), name ? name->Value() : std::string(), CultureInfo::Current().name,
        [self, client](std::optional<Response_TrustpilotLink> answer) {
            if (auto* live = self.Get()) {
                live->OnAnswer(std::move(answer));
                live->_isRequestInProgress = false;
                live->UpdateButton();
            }
            // Outside the button's check, because the hold taken before the send must end even
            // when the button no longer exists.
            if (auto* server = client.Get()) server->ReleaseLoading();
        });
}

void UI_OpenTrustPilotCustomTabsButton::OnAnswer(std::optional<Response_TrustpilotLink> answer) {
    // The loading state is stepped back from first, so this back step does not close the error
    // popup shown below.
    if (_loadingState) GoBack();
    if (!answer || answer->url.empty()) {
        ShowError(kLinkFailed);
        return;
    }
    const std::string& url = answer->url;
    if (!IsAcceptableLink(url)) {
        AppRatingLogger::Log([host = AppRateSystem::LinkHost(url)] { return "Trustpilot link refused (host " + host + ")"; },
                             LogSeverity::Warning);
        ShowError(kLinkFailed);
        return;
    }
    AppRatingLogger::Log([host = AppRateSystem::LinkHost(url)] { return "Trustpilot link received: " + host; });
    // The Trustpilot review counts as done once an acceptable link arrives, before the browser
    // opens, and subscribers to this flag are notified here.
    if (auto* storage = StorageSystem::Instance()) storage->storedWasAppReviewedInTrustpilot.SetValue(true);
    GoBack();
    if (auto* rate = AppRateSystem::Instance()) rate->OpenCustomTab(url);
}

void UI_OpenTrustPilotCustomTabsButton::ShowError(const std::string& error) {
    AppRatingLogger::Log([error] { return error; }, LogSeverity::Error);
    if (!_errorDataState) return;
    if (auto* commander = UICommander::Instance()) commander->ShowPopupByData(*_errorDataState);
}

void TrustpilotFormController::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("trustpilot_form_open");
}

}  // namespace trelvik
