#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A view that follows the backend client's loading state: while it is
// active it applies Server::IsLoading at once and on every change.
class UI_LoadingElementBase : public UIBehaviourComponent {
public:
    void Activate() override;
    void Deactivate() override;

    virtual void SetLoadingState(bool isLoading) = 0;

protected:
    void OnDestroy() override;

private:
    void ApplyLoadingState();

    engine::ScopedSubscription _loadingChanged;
};

// Switches one object on while loading and another while not.
class UI_LoadingElementActivator : public UI_LoadingElementBase {
public:
    // ---- designer data
    bool _hasActiveObject = false;
    engine::Ref<engine::Node> _loadingActiveObject;
    bool _hasInactiveObject = false;
    engine::Ref<engine::Node> _loadingInactiveObject;

    void SetLoadingState(bool isLoading) override;
};

// Colours the text of its own object by the loading state.
class UI_BalanceTextLoading : public UI_LoadingElementBase {
public:
    // ---- designer data
    engine::Color _loadingActiveColor = engine::Color::White();
    engine::Color _loadingInactiveColor = engine::Color::White();

    void SetLoadingState(bool isLoading) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace trelvik
