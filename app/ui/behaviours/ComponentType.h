#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// A component type as designer data: the UI system lists the types whose
// components a behaviour switches on while its state is open.
struct ComponentType {
    std::string name;
    // The components of the type on the object and its active children.
    std::function<std::vector<engine::Component*>(const engine::SceneObject&)> collect;

    template <typename T>
    static ComponentType Of(std::string typeName) {
        return {std::move(typeName), [](const engine::SceneObject& object) {
                    std::vector<engine::Component*> found;
                    for (T* component : object.GetComponentsInChildren<T>(false)) found.push_back(component);
                    return found;
                }};
    }
};

}  // namespace trelvik
