/*
 * Keeps the object tree in order and works out what an object inherits from its ancestors: its
 * scene name and whether it is active. Parent links are raw pointers walked upwards, and each
 * change updates the parent's child list along with them. Moves, activation and attached
 * components call into the world only once the object is built and not marked destroyed.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name, std::uint64_t id)
    : world_(&world), name_(std::move(name)), id_(id) {
    life_->target = this;
}

SceneObject::~SceneObject() {
    life_->target = nullptr;
    // Components are freed after this body ends, so while their destructors run, weak references
    // to any of them already read as null.
    for (auto& component : components_) component->life_->target = nullptr;
}

const std::string& SceneObject::SceneName() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

SceneObject* SceneObject::Root() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* node = this; node; node = node->parent_)
        if (!node->activeSelf_) return false;
    return true;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* node = parent_; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

void SceneObject::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, int index) {
    if (parent == this || (parent && parent->IsChildOf(this)))
        throw std::invalid_argument("an object cannot be moved under itself");
    bool wasActive = ActiveInHierarchy();
    // The name is read while still attached because it comes from the root. An object moved to the
    // top level then keeps that scene as its own.
    std::string scene = SceneName();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        auto& siblings = parent->children_;
        // The index counts siblings after the detach. With children A, B, C, moving A to index 2
        // under the same parent gives B, C, A. Negative or too large means the end.
        if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
        siblings.insert(siblings.begin() + index, this);
    } else {
        scene_ = scene;
    }
    bool isActive = ActiveInHierarchy();
    // Compares effective activity, not the object's own flag: moving an active object under an
    // inactive parent deactivates its whole tree.
    if (built_ && !destroyRequested_ && wasActive != isActive) {
        if (isActive)
            world_->ActivateTree(this);
        else
            world_->DeactivateTree(this);
    }
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The upper bound is the size without this object, so with three children the huge index from
    // SetAsLastSibling becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child matching each piece and never backtracks: for "a/b", if the first "a" has
// no "b", the result is null even when a second "a" has one. An empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view piece = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (auto* child : node->children_)
            if (child->name_ == piece) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<SceneObject*>(node == this ? nullptr : node);
}

SceneObject* SceneObject::CreateChild(std::string name) { return world_->CreateObject(std::move(name), this); }

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool isActive = ActiveInHierarchy();
    // Under an inactive parent only the flag changes, since effective activity stays false.
    if (!built_ || destroyRequested_ || wasActive == isActive) return;
    if (isActive)
        world_->ActivateTree(this);
    else
        world_->DeactivateTree(this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    if (built_ && !destroyRequested_ && ActiveInHierarchy()) {
        world_->Guard("Awake", [&] {
            ref.awake_ = true;
            ref.Awake();
        });
        // Awake runs even for a disabled component. The flags are read after it because Awake may
        // itself disable or destroy the component.
        if (ref.enabled_ && !ref.destroyRequested_) world_->EnableComponent(ref);
    }
}

}  // namespace engine
