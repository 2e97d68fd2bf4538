/*
 * Sets the shared reference to its object on creation and to null on destruction, both through one
 * helper; without an asset, neither does anything.
 */
#include "app/ui/layout/RectTransformReferenceSetter.h"

#include <exception>
#include <string>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/ExceptionInfo.h"

namespace trelvik {

void RectTransformReferenceSetter::Awake() {
    ComplexComponent::Awake();
    SetReference(&Object(), "[RectTransformReferenceSetter] Failed to set reference: ");
}

void RectTransformReferenceSetter::OnDestroy() {
    ComplexComponent::OnDestroy();
    SetReference(nullptr, "[RectTransformReferenceSetter] Failed to clear reference: ");
}

void RectTransformReferenceSetter::SetReference(engine::SceneObject* target, const char* failure) {
    if (!_rectTransformReference) return;
    try {
        _rectTransformReference->SetReference(target);
    } catch (...) {
        std::string message = failure + ExceptionInfo(std::current_exception()).message;
        UILogger::Log([message] { return message; }, LogSeverity::Error);
    }
}

}  // namespace trelvik
