#include "app/ui/lists/UI_BulletList.h"

#include <algorithm>

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/ui/lists/BulletTextScanner.h"

namespace trelvik {

std::string UI_BulletList::ActiveLocalizationKey() const {
    if (_resolver && !_resolver->ActiveKey().empty()) return _resolver->ActiveKey();
    return _localizationKey;
}

void UI_BulletList::Awake() {
    if (auto* layout = _layoutGroup.Get()) layout->spacing = _verticalSpacing;
    UI_GenericList::Awake();
}

void UI_BulletList::Start() {
    UI_GenericList::Start();
    if (!_hasConditionOverrides) return;
    _resolver.emplace();
    _onActiveKeyChanged = _resolver->OnActiveKeyChanged.SubscribeScoped([this] { InstantiateListItems(); });
    _resolver->Initialize(Object().Name(), _localizationKey, _localizationKeyPairs);
}

void UI_BulletList::OnDestroy() {
    _onActiveKeyChanged.Reset();
    if (_resolver) _resolver->Dispose();
    _resolver.reset();
    UI_GenericList::OnDestroy();
}

SupportedLanguage UI_BulletList::CurrentLanguage() {
    auto* storage = StorageSystem::Instance();
    return storage ? storage->storedCurrentLanguage.Value() : SupportedLanguage::English;
}

bool UI_BulletList::NeedsUpdateIntantiatedItems() { return _lastLanguageApplied != CurrentLanguage(); }

std::vector<BulletPointData> UI_BulletList::GetData() {
    std::vector<BulletPointData> records;
    const std::string key = ActiveLocalizationKey();
    if (key.empty()) return records;
    _lastLanguageApplied = CurrentLanguage();
    std::string text = LocalizationSystem::Localize(key);
    if (NeedsParameterization()) {
        if (auto formatted = StringFormat::TryFormat(text, GetParameters())) text = std::move(*formatted);
    }
    const std::vector<std::string> texts = BulletTextScanner::Extract(text);
    for (const auto& bulletText : texts) {
        BulletPointData record;
        record.Order = static_cast<int>(std::find(texts.begin(), texts.end(), bulletText) - texts.begin());
        record.Text = bulletText;
        record.FontSize = _fontSize;
        record.Spacing = _horizontalSpacing;
        record.TextColor = _textColor;
        record.BulletPointColor = _bulletPointColor;
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace trelvik
