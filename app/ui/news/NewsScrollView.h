#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The home screen's news: entries_to_show_count entries of "news_data",
// chosen by the day of the month (the same all day), each with one of the
// three text variants of its game ("{game}_news_{v}" and
// "{game}_news_ticker_{v}"). While enabled it completes the list after every
// data refresh; a change of language rebuilds it at the next update.
class NewsScrollView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Node> _newsParent;
    // Builds one entry (a NewsEntry on its root) under the given parent.
    engine::Template _newsEntryTemplate;

    void Activate() override;
    void UpdateView();

    // The entries under the parent.
    int EntryCount() const;
    // The day seed: today's day of the month in UTC, 1 .. 31.
    static int TodaySeed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isDirty = false;
    engine::ScopedSubscription _dataChanged;
    engine::ScopedSubscription _languageChanged;
};

}  // namespace trelvik
