#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// One news entry: a picture (see NewsEntryImage), a localized text and a
// localized ticker line.
class NewsEntry : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<LocalizedText> _newsText;
    engine::Ref<LocalizedText> _newsTicker;

    std::string ImageLink;
    // Raised after every SetData.
    engine::Event<> OnUpdateView;

    void SetData(const std::string& imageLink, const std::string& newsKey, const std::string& titleKey);
};

}  // namespace trelvik
