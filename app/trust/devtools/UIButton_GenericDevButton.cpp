/*
 * Debug-menu buttons that turn a tap into one backend or share call. The three request buttons
 * follow the same path: fetch the server, return quietly if there is none, and pass it a callback
 * that holds an engine::Ref to the button. The answer may come later, so the callback tests that
 * Ref before it writes through SetOutput.
 */
#include "app/trust/devtools/UIButton_GenericDevButton.h"

#include <nlohmann/json.hpp>

#include "app/backend/Server.h"
#include "app/trust/NativeSharingSystem.h"
#include "app/trust/NotificationsSystem.h"

namespace trelvik {

std::string UIButton_GenericDevButton::JSONPrettify(const std::string& text) {
    // The default nlohmann object keeps its keys sorted, so {"b":1,"a":2} comes out with "a"
    // first, whatever order the backend sent.
    return nlohmann::json::parse(text).dump(4);
}

void UIButton_GenericDevButton::SetOutput(const std::string& text) {
    if (_outputField) _outputField->text = text;
}

void UIButton_GetUserBalanceRequest::OnButtonClick() {
    auto* server = Server::Instance();
    if (!server) return;
    engine::Ref<UIButton_GetUserBalanceRequest> self = engine::RefTo(this);
    server->GetUserBalanceRequest([self](std::optional<BalanceData> balance) {
        if (!self) return;
        // The failure text bypasses JSONPrettify because it is not JSON and parsing it would
        // throw.
        self->SetOutput(balance ? JSONPrettify(nlohmann::json(*balance).dump()) : std::string("the request failed"));
    });
}

void UIButton_GetUserStatusRequest::OnButtonClick() {
    auto* server = Server::Instance();
    if (!server) return;
    engine::Ref<UIButton_GetUserStatusRequest> self = engine::RefTo(this);
    server->GetUserStatusRequest([self] {
        // The callback carries no status, so the server is fetched again and its current Status is
        // read.
        auto* current = Server::Instance();
        if (self && current) self->SetOutput(std::string("status = ") + ToString(current->Status));
    });
}

void UIButton_SendPushTokenRequest::OnButtonClick() {
    auto* server = Server::Instance();
    auto* notifications = NotificationsSystem::Instance();
    if (!server) return;
    engine::Ref<UIButton_SendPushTokenRequest> self = engine::RefTo(this);
    // Without a notifications system the request still goes out, with an empty token.
    server->SendUserToken(notifications ? notifications->Token : std::string(), [self](bool result) {
        if (self) self->SetOutput(JSONPrettify(nlohmann::json(result).dump()));
    });
}

void UIButton_NativeShare::OnButtonClick() {
    if (auto* sharing = NativeSharingSystem::Instance()) sharing->TestShare();
}

}  // namespace trelvik
