/*
 * Brings the screen layouts in the scene to the variant the remote configuration asks for, or
 * reports ready at once when the designer switch is off. SelectLayouts gathers the objects that
 * carry a UIBehaviour, then takes the layouts one at a time: it builds a wanted variant that is
 * absent, replaces one present under the other name and leaves a match alone. Instances are
 * recognised by name, which is why Create names what it builds after its template.
 */
#include "app/ui/UILayoutSystem.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void UILayoutSystem::Initialize() {
    if (!_isNewLayoutActive) {
        _isInitialized = true;
        return;
    }
    StartRoutine(SelectLayouts());
}

bool UILayoutSystem::WantsNewLayouts() {
    auto* config = TR_RemoteConfigSystem::Instance();
    // A missing configuration system or value counts as a request for the old layouts.
    return config && config->voucher_payout.value && config->voucher_payout.value->enabled;
}

engine::Node* UILayoutSystem::Create(const UILayoutTemplate& layout, engine::Node* parent) {
    auto& world = GetWorld();
    engine::Node* made = nullptr;
    if (parent) {
        made = engine::Instantiate(world, layout.build, parent);
    } else {
        // Built under this system's object, then moved to the root of the same scene.
        made = engine::Instantiate(world, layout.build, &Object());
        if (made) made->SetParent(nullptr);
    }
    if (made) made->SetName(layout.name);
    return made;
}

engine::Routine UILayoutSystem::SelectLayouts() {
    // Refs rather than raw pointers, because the list is used across several frames in which its
    // objects may be destroyed.
    std::vector<engine::Ref<engine::Node>> behaviours;
    for (auto* behaviour : GetWorld().FindAll<UIBehaviour>())
        behaviours.push_back(behaviour->Object().SelfRef());
    co_await engine::NextFrame();

    // Read once before the loop, so that a configuration change between frames cannot mix old and
    // new layouts.
    const bool useNew = WantsNewLayouts();
    for (std::size_t i = 0; i < _layouts.size(); ++i) {
        const UILayout layout = _layouts[i];
        const UILayoutTemplate& wanted = useNew ? layout.newLayout : layout.oldLayout;
        // Without the wanted variant the layout stays as it is, even if its other variant is in
        // the scene.
        if (!wanted) continue;

        engine::Node* found = nullptr;
        for (const auto& candidate : behaviours) {
            auto* node = candidate.Get();
            if (!node || node->IsDestroyed()) continue;
            if ((layout.newLayout && node->Name() == layout.newLayout.name) ||
                (layout.oldLayout && node->Name() == layout.oldLayout.name)) {
                found = node;
                break;
            }
        }

        if (!found) {
            Create(wanted, nullptr);
            co_await engine::NextFrame();
        } else if (found->Name() != wanted.name) {
            // The parent has to be noted before Destroy, since found must not be read after the
            // wait.
            engine::Ref<engine::Node> parent =
                found->Parent() ? found->Parent()->SelfRef() : engine::Ref<engine::Node>();
            bool hadParent = found->Parent() != nullptr;
            GetWorld().Destroy(found);
            co_await engine::NextFrame();
            // The old parent may have gone meanwhile; the layout then goes to the root.
            Create(wanted, hadParent ? parent.Get() : nullptr);
            co_await engine::NextFrame();
        } else {
            co_await engine::NextFrame();
        }
    }
    _isInitialized = true;
}

}  // namespace trelvik
