#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ui/localization/LocalizedText.h"

namespace trelvik {

// The translation of the designer's key used as a template for values set by
// code ({0}, {1}, ...), written under the device's culture. The template is
// read again only when the language or the key changed. While on screen the
// text also refreshes on every data update of the backend client.
class LocalizedText_Dynamic : public LocalizedText {
public:
    // A value for a placeholder; std::monostate is a null value (written as
    // nothing).
    using FormatArg = std::variant<std::monostate, std::string, std::int64_t, double>;

    void Activate() override;
    void Deactivate() override;
    void ApplyLocalization() override;

    // No list counts as an empty one.
    void SetFormatArgs(std::optional<std::vector<FormatArg>> values);
    // Grows the list to index + 1 when needed (the gap holds null values);
    // a negative index throws std::out_of_range naming "index".
    void SetFormatArg(int index, FormatArg value);
    void ClearFormatArgs();

    const std::vector<FormatArg>& FormatArgs() const { return _formatArgs; }

    // A value as text under the current culture (CultureInfo::Current).
    static std::string ArgText(const FormatArg& value);

private:
    std::string _cachedTemplate;
    std::string _cachedKeySignature;
    std::vector<FormatArg> _formatArgs;
    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
