#include "app/ui/localization/LocalizedImageBase.h"

#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void LocalizedImageBase::SetUIBehaviour(UIBehaviour* behaviour) {
    _uiBehaviour = engine::RefTo(behaviour);
}

void LocalizedImageBase::Activate() {
    _localization.Activate([this] { ApplyLocalization(); });
}

void LocalizedImageBase::Deactivate() {
    _localization.Deactivate();
}

void LocalizedImageBase::SetImage(std::string name) {
    if (auto* image = Component()) image->sprite = std::move(name);
}

}  // namespace trelvik
