#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;

// A node of the scene: name, parent, ordered children, active flag, its
// rectangle and its components. Objects are made and destroyed through the
// world, which owns them.
class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& GetWorld() const { return *world_; }

    // The scene a root object belongs to; children share their root's scene.
    const std::string& SceneName() const;

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    SceneObject* Root();
    // Moves this object under another parent (or to the root when null), at the
    // end of its children or at the given index.
    void SetParent(SceneObject* parent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const SceneObject* ancestor) const;

    // A child by name, or a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;
    SceneObject* CreateChild(std::string name);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    bool IsDestroyed() const { return destroyRequested_; }

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_) return typed;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_) found.push_back(typed);
        return found;
    }

    // Depth first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (auto* child : children_)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* node = this; node; node = node->parent_)
            if (auto* found = node->GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Ref<SceneObject> SelfRef() { return Ref<SceneObject>(this, life_); }
    std::uint64_t Id() const { return id_; }

private:
    friend class World;
    friend class Component;
    SceneObject(World& world, std::string name, std::uint64_t id);

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* component : GetComponents<T>()) found.push_back(component);
        for (auto* child : children_) child->CollectInChildren(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void DetachFromParent();

    World* world_;
    std::string name_;
    std::uint64_t id_;
    std::string scene_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
    bool activeSelf_ = true;
    bool built_ = false;  // false while the builder that makes it still runs
    bool destroyRequested_ = false;
};

}  // namespace engine
