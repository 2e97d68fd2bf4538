#pragma once

#include <concepts>
#include <deque>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/lists/ScrollElementBase.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// A long vertical list that keeps alive only the elements whose rows meet the
// viewport, making and releasing them as the content scrolls. Rows hang from
// the content's top: an element's top lies at −y below it (y its anchored
// vertical position) and its bottom at −y + its height; the window runs from
// s to s + the viewport height, s being the content's anchored vertical
// position. The subclass owns rows, pool and data: GetElement(i) places
// element i at its row, CalculateContentHeight covers all rows. It calls
// Initialize when its data is set; until then the view does nothing.
template <class T>
    requires std::derived_from<T, ScrollElementBase>
class VerticalRecyclerView : public UIBehaviourComponent {
public:
    // A bound on the elements made or released by one refresh, so a subclass
    // whose geometry never covers the window cannot hold it for ever.
    static constexpr int kMaxChangesPerRefresh = 1001;

    void Initialize() {
        _contentHeight = CalculateContentHeight();
        if (auto* content = Content()) content->Rect().sizeDelta.y = _contentHeight;
        _initialized = true;
        for (T* element : _elements) ReleaseElement(element);
        _elements.clear();
        SetStartPosition();
    }

    void Deactivate() override {
        UIBehaviourComponent::Deactivate();
        if (auto* scroll = _scrollRect.Get()) scroll->velocity = {};
    }

    // The live elements, top to bottom.
    const std::deque<T*>& Elements() const { return _elements; }
    bool IsInitialized() const { return _initialized; }

protected:
    void Awake() override {
        _scrollRect = engine::RefTo(Object().template GetComponent<engine::ScrollRect>());
        _elements.clear();
        if (auto* scroll = _scrollRect.Get())
            _onScroll = scroll->onValueChanged.SubscribeScoped([this](engine::Vector2) { OnScroll(); });
        ComplexComponent::Awake();
    }

    void OnDestroy() override {
        _onScroll.Reset();
        ComplexComponent::OnDestroy();
    }

    void Start() override {
        UIBehaviourComponent::Start();
        _viewportHeight = GetViewportHeight();
    }

    virtual float CalculateContentHeight() = 0;
    // The height of the scroll view's viewport.
    virtual float GetViewportHeight() {
        auto* scroll = _scrollRect.Get();
        return scroll ? engine::RectUtility::Size(*scroll->Viewport()).y : 0.f;
    }
    // An element from the subclass's pool, with its index, data and position set.
    virtual T* GetElement(int index) = 0;
    virtual void ReleaseElement(T* element) = 0;
    virtual bool IsIndexValid(int index) = 0;

    engine::SceneObject* Content() const {
        auto* scroll = _scrollRect.Get();
        return scroll ? scroll->Content() : nullptr;
    }

    void SetStartPosition() {
        if (auto* content = Content()) content->Rect().anchoredPosition = {0, 0};
        CheckUpdateElements();
    }

    void OnScroll() {
        if (_initialized) CheckUpdateElements();
    }

    void CheckUpdateElements() {
        auto* content = Content();
        if (!content) return;
        if (_viewportHeight <= 0) _viewportHeight = GetViewportHeight();
        const float s = content->Rect().anchoredPosition.y;
        const float windowBottom = s + _viewportHeight;
        int changes = 0;

        // The end: add rows below while the last one ends above the window's
        // bottom; drop the last while it starts below it.
        while (changes < kMaxChangesPerRefresh) {
            if (_elements.empty() || Bottom(*_elements.back()) < windowBottom) {
                int next = _elements.empty() ? 0 : _elements.back()->Index + 1;
                if (!IsIndexValid(next)) break;
                _elements.push_back(GetElement(next));
            } else if (windowBottom < Top(*_elements.back())) {
                ReleaseElement(_elements.back());
                _elements.pop_back();
            } else {
                break;
            }
            ++changes;
        }
        // The start: add rows above while the first one starts below the
        // window's top; drop the first while it ends above it.
        while (changes < kMaxChangesPerRefresh) {
            if (_elements.empty() || s < Top(*_elements.front())) {
                int previous = _elements.empty() ? 0 : _elements.front()->Index - 1;
                if (!IsIndexValid(previous)) break;
                _elements.push_front(GetElement(previous));
            } else if (s - Height(*_elements.front()) > Top(*_elements.front())) {
                ReleaseElement(_elements.front());
                _elements.pop_front();
            } else {
                break;
            }
            ++changes;
        }
    }

    engine::Ref<engine::ScrollRect> _scrollRect;
    std::deque<T*> _elements;
    float _contentHeight = 0;
    bool _initialized = false;
    float _viewportHeight = 0;

private:
    static float Top(const T& element) { return -element.Object().Rect().anchoredPosition.y; }
    static float Height(const T& element) { return engine::RectUtility::Size(element.Object()).y; }
    static float Bottom(const T& element) { return Top(element) + Height(element); }

    engine::ScopedSubscription _onScroll;
};

}  // namespace trelvik
