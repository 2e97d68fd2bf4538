#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The developer tools' own UI document; Root is its root element, taken when
// it starts.
class DevUI : public Singleton<DevUI> {
public:
    // ---- designer data
    engine::Ref<engine::Node> _document;

    engine::Node* Root() const { return _root.Get(); }

protected:
    void Start() override { _root = _document ? _document : Object().SelfRef(); }

private:
    engine::Ref<engine::Node> _root;
};

}  // namespace trelvik
