#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/utils/SupportedLanguage.h"
#include "app/ui/conditions/ConditionLocalizationResolver.h"
#include "app/ui/lists/BulletPointData.h"
#include "app/ui/lists/UI_BulletPointBase.h"
#include "app/ui/lists/UI_GenericList.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/LayoutGroup.h"

namespace trelvik {

// A list of the bullet points of one translated text (see
// BulletTextScanner). It regenerates when its screen opens after the stored
// language changed, and at once when conditions choose another key.
// Subclasses may fill placeholders of the text.
class UI_BulletList : public UI_GenericList<UI_BulletPointBase, BulletPointData> {
public:
    // ---- designer data
    engine::Ref<engine::VerticalLayoutGroup> _layoutGroup;
    float _verticalSpacing = 0;
    float _horizontalSpacing = 0;
    int _fontSize = 36;
    engine::Color _bulletPointColor = engine::Color::White();
    engine::Color _textColor = engine::Color::White();
    std::string _localizationKey;
    bool _hasConditionOverrides = false;
    std::vector<ConditionLocalizationKeyPair> _localizationKeyPairs;

    // The key the conditions chose when they chose one, else the designer's.
    std::string ActiveLocalizationKey() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool NeedsUpdateIntantiatedItems() override;
    std::vector<BulletPointData> GetData() override;

    virtual bool NeedsParameterization() const { return false; }
    virtual std::vector<std::string> GetParameters() const { return {}; }

private:
    static SupportedLanguage CurrentLanguage();

    // Unknown until the first generation, so the first activation always fills the list.
    SupportedLanguage _lastLanguageApplied = SupportedLanguage::Unknown;
    std::optional<ConditionLocalizationResolver> _resolver;
    engine::ScopedSubscription _onActiveKeyChanged;
};

}  // namespace trelvik
