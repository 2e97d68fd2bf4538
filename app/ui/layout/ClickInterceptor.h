#pragma once

#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// Freezes the UI while an animation plays: Enable shows a full-screen layer
// that swallows taps, clears the selection and stops and switches off the
// scene's scroll views (those found when the interceptor was created);
// Disable hides the layer and switches back on the scroll views it switched
// off, and no others. Scroll views destroyed meanwhile are skipped.
class ClickInterceptor : public Singleton<ClickInterceptor> {
public:
    // ---- designer data
    engine::Ref<engine::Node> _invisibleLayer;

    void Enable();
    void Disable();

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::ScrollRect>> _scrollRects;
    std::vector<engine::Ref<engine::ScrollRect>> _listOfDisabledScrolls;
};

}  // namespace trelvik
