#include "app/backend/UI_LoadingElementBase.h"

#include "app/backend/Server.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

void UI_LoadingElementBase::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* server = Server::Instance())
        _loadingChanged = server->OnLoadingStateChanged.SubscribeScoped([this] { ApplyLoadingState(); });
    ApplyLoadingState();
}

void UI_LoadingElementBase::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _loadingChanged.Reset();
}

void UI_LoadingElementBase::OnDestroy() {
    _loadingChanged.Reset();
    UIBehaviourComponent::OnDestroy();
}

void UI_LoadingElementBase::ApplyLoadingState() {
    auto* server = Server::Instance();
    SetLoadingState(server && server->IsLoading());
}

void UI_LoadingElementActivator::SetLoadingState(bool isLoading) {
    if (_hasActiveObject)
        if (auto* node = _loadingActiveObject.Get()) node->SetActive(isLoading);
    if (_hasInactiveObject)
        if (auto* node = _loadingInactiveObject.Get()) node->SetActive(!isLoading);
}

void UI_BalanceTextLoading::Awake() {
    _text = engine::RefTo(Object().GetComponent<engine::Text>());
    ComplexComponent::Awake();
}

void UI_BalanceTextLoading::SetLoadingState(bool isLoading) {
    if (auto* text = _text.Get()) text->color = isLoading ? _loadingActiveColor : _loadingInactiveColor;
}

}  // namespace trelvik
