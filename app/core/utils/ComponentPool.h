#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "app/core/utils/GenericPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace trelvik {

// A pool of scene components made from a designer template. The template is
// a builder: it builds one element's subtree under the given parent and
// returns the element's component. Elements handed out by Get have their
// scene object switched on and released ones switched off (when the switch
// is set). The pool does not own the elements: one destroyed elsewhere must
// not be released to it.
template <class T>
class ComponentPool : public GenericPool<T*> {
public:
    using Template = std::function<T*(engine::SceneObject* parent)>;

    ComponentPool() = default;
    // The creation function points back at the pool.
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    // Sets the template and makes the pool create its elements from it.
    ComponentPool& SetTemplate(Template elementTemplate) {
        _template = std::move(elementTemplate);
        this->SetInstantiateElementFunc([this] { return InstantiateElement(); });
        return *this;
    }
    // Where new elements are placed (the root of the active scene when null).
    ComponentPool& SetParent(engine::SceneObject* parent) {
        _parent = parent;
        return *this;
    }
    // Whether Get switches the element's object on and ResetElement off.
    ComponentPool& SetToggleActive(bool toggle) {
        _toggleActive = toggle;
        return *this;
    }

    T* Get() override {
        T* element = GenericPool<T*>::Get();
        if (_toggleActive && element) element->Object().SetActive(true);
        return element;
    }

    void ResetElement(T*& element) override {
        if (_toggleActive && element) element->Object().SetActive(false);
    }

    // A new element built from the template under the parent. Throws
    // std::logic_error without a template, a world, or when the template
    // makes no element.
    T* InstantiateElement() {
        if (!_template) throw std::logic_error("ComponentPool: no template");
        engine::World* world = _parent ? &_parent->GetWorld() : engine::World::Current();
        if (!world) throw std::logic_error("ComponentPool: no world to build in");
        T* element = nullptr;
        world->Build([&] { element = _template(_parent); });
        if (!element) throw std::logic_error("ComponentPool: the template made no element");
        return element;
    }

protected:
    bool _toggleActive = true;
    Template _template;
    engine::SceneObject* _parent = nullptr;
};

}  // namespace trelvik
