#pragma once

#include <optional>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/records/remoteconfig/PlayItemData.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// A tile of a games or offer-wall list: the play item it shows, and the event
// its child views (title, description, image, coin-speed badge) follow.
class AbstractPlayItemEntry : public ComplexComponent {
public:
    engine::Event<> OnUpdateView;

    // The item shown, or null before the first SetData.
    virtual const PlayItemData* BaseData() const = 0;
    virtual bool IsUpdate() const = 0;
    virtual void IsUpdate(bool isUpdate) = 0;

protected:
    void FireUpdateEvent() {
        if (OnUpdateView.ListenerCount() > 0) OnUpdateView.Raise();
    }
};

// The entry of one kind of play item.
template <typename T>
class PlayItemEntry : public AbstractPlayItemEntry {
public:
    // ---- designer data: what each platform shows (the iOS elements are
    // left as designed)
    std::vector<engine::Ref<engine::SceneObject>> _androidElements;
    std::vector<engine::Ref<engine::SceneObject>> _iosElements;

    const std::optional<T>& Data() const { return _data; }
    const PlayItemData* BaseData() const override { return _data ? &*_data : nullptr; }
    bool IsUpdate() const override { return _isUpdate; }
    void IsUpdate(bool isUpdate) override { _isUpdate = isUpdate; }

    // Shows the Android elements, keeps the item and tells the views.
    virtual void SetData(const T& data) {
        ShowAndroidElements();
        _data = data;
        FireUpdateEvent();
    }

protected:
    void ShowAndroidElements() {
        for (auto& element : _androidElements)
            if (auto* object = element.Get()) object->SetActive(true);
    }

    std::optional<T> _data;
    bool _isUpdate = false;
};

}  // namespace trelvik
