#pragma once

#include <vector>

#include "app/core/utils/ComponentPool.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// A container that shows one pooled item component per record. It
// regenerates only when its screen opens and the concrete list says its items
// are stale; the order of the records is the items' sibling order. A static
// list has its items placed by hand: it never makes, clears or moves them.
template <class TComponent, class TData>
class UI_GenericList : public UIBehaviourComponent {
public:
    // ---- designer data
    typename ComponentPool<TComponent>::Template _itemTemplate;
    engine::SceneObject* content = nullptr;
    bool _staticList = false;

    void Activate() override {
        UIBehaviourComponent::Activate();
        if (NeedsUpdateIntantiatedItems()) InstantiateListItems();
    }

    virtual void InstantiateListItems() {
        if (_staticList) return;
        Clear();
        for (TData& record : GetData()) {
            TComponent* item = _componentPool.Get();
            _instantiatedItems.push_back(item);
            item->SetData(record);
            item->Object().SetSiblingIndex(record.Order);
        }
    }

    virtual void Clear() {
        if (_staticList) return;
        for (TComponent* item : _instantiatedItems) _componentPool.Release(item);
        _instantiatedItems.clear();
    }

protected:
    // The pool is ready before the base may activate the list (its screen
    // already open).
    void Awake() override {
        if (!_staticList) {
            _componentPool.SetTemplate(_itemTemplate).SetParent(content).SetToggleActive(true);
            _componentPool.SetResetElementsWhenInstantiated(true).SetAmount(5);
            _componentPool.SetExtendAmount(5);
            _componentPool.Initialize();
            _instantiatedItems.clear();
        }
        ComplexComponent::Awake();
    }

    virtual bool NeedsUpdateIntantiatedItems() = 0;
    virtual std::vector<TData> GetData() = 0;

    // The items shown now, in record order.
    const std::vector<TComponent*>& InstantiatedItems() const { return _instantiatedItems; }
    ComponentPool<TComponent>& ItemPool() { return _componentPool; }

private:
    ComponentPool<TComponent> _componentPool;
    std::vector<TComponent*> _instantiatedItems;
};

}  // namespace trelvik
