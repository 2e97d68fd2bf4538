#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/elements/ComponentGetters.h"

namespace trelvik {

// A component with cached access to one related engine component, fetched
// when the object is created (after the creation hook) and again whenever
// the cache is empty. The getter strategy defaults to the owner's own object.
template <typename TComponent, typename TGetter = SimpleComponentGetter>
class ComponentGetter : public ComplexComponent {
public:
    TComponent* Component() { return _component.Get(*this); }

protected:
    void Awake() override {
        ComplexComponent::Awake();
        _component.Get(*this);
    }

    Cached<TComponent, TGetter> _component;
};

// The same with two components, each with its own strategy.
template <typename T1Component, typename T2Component, typename T1Getter = SimpleComponentGetter,
          typename T2Getter = SimpleComponentGetter>
class ComponentGetter_T2 : public ComplexComponent {
public:
    T1Component* Component1() { return _component1.Get(*this); }
    T2Component* Component2() { return _component2.Get(*this); }

protected:
    void Awake() override {
        ComplexComponent::Awake();
        _component1.Get(*this);
        _component2.Get(*this);
    }

    Cached<T1Component, T1Getter> _component1;
    Cached<T2Component, T2Getter> _component2;
};

// The same with three components.
template <typename T1Component, typename T2Component, typename T3Component,
          typename T1Getter = SimpleComponentGetter, typename T2Getter = SimpleComponentGetter,
          typename T3Getter = SimpleComponentGetter>
class ComponentGetter_T3 : public ComplexComponent {
public:
    T1Component* Component1() { return _component1.Get(*this); }
    T2Component* Component2() { return _component2.Get(*this); }
    T3Component* Component3() { return _component3.Get(*this); }

protected:
    void Awake() override {
        ComplexComponent::Awake();
        _component1.Get(*this);
        _component2.Get(*this);
        _component3.Get(*this);
    }

    Cached<T1Component, T1Getter> _component1;
    Cached<T2Component, T2Getter> _component2;
    Cached<T3Component, T3Getter> _component3;
};

}  // namespace trelvik
