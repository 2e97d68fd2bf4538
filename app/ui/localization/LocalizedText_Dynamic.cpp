/*
 * Shows a translated template filled with values that code supplies. The setters change the
 * argument list and then call ApplyLocalization, which refreshes the cached template if needed and
 * writes the text. Between Activate and Deactivate, the server's data changes lead to the same
 * call.
 */
#include "app/ui/localization/LocalizedText_Dynamic.h"

#include <charconv>
#include <stdexcept>

#include "app/backend/Server.h"
#include "app/core/utils/CultureInfo.h"

namespace trelvik {

void LocalizedText_Dynamic::Activate() {
    LocalizedText::Activate();
    ApplyLocalization();
    if (auto* server = Server::Instance())
        _dataChanged = server->OnDataChanged.SubscribeScoped([this] { ApplyLocalization(); });
}

void LocalizedText_Dynamic::Deactivate() {
    LocalizedText::Deactivate();
    _dataChanged.Reset();
}

void LocalizedText_Dynamic::ApplyLocalization() {
    // Before the string table is ready the template would be the raw key.
    if (!LocalizationActivation::IsReady()) return;
    // This comparison has to come before LocalizationApplied, which records the current language
    // at the end. Recording it first would hide a language change and keep the template of the old
    // language.
    const bool languageChanged = _localization.LastLanguageApplied() != LocalizationActivation::CurrentLanguage();
    // An empty template counts as not read yet, so a key with an empty translation is looked up
    // again on each call.
    if (languageChanged || _cachedKeySignature != _localizationKey || _cachedTemplate.empty()) {
        _cachedTemplate = LocalizationSystem::Localize(_localizationKey, _textCase);
        _cachedKeySignature = _localizationKey;
    }
    // With no arguments the template skips formatting: "{0} coins" is shown with its placeholder,
    // and no missing argument is logged.
    if (_formatArgs.empty()) {
        SetText(_cachedTemplate);
    } else {
        std::vector<std::string> args;
        args.reserve(_formatArgs.size());
        for (const auto& value : _formatArgs) args.push_back(ArgText(value));
        SetText(FormatOrTemplate(_localizationKey, _cachedTemplate, args));
    }
    LocalizationApplied();
}

void LocalizedText_Dynamic::SetFormatArgs(std::optional<std::vector<FormatArg>> values) {
    _formatArgs = values ? std::move(*values) : std::vector<FormatArg>{};
    ApplyLocalization();
}

void LocalizedText_Dynamic::SetFormatArg(int index, FormatArg value) {
    if (index < 0) throw std::out_of_range("index must not be negative: " + std::to_string(index));
    const auto at = static_cast<std::size_t>(index);
    // With one value stored, index 3 resizes the list to 4; entries 1 and 2 become std::monostate,
    // which ArgText turns into empty text.
    if (at >= _formatArgs.size()) _formatArgs.resize(at + 1);
    _formatArgs[at] = std::move(value);
    ApplyLocalization();
}

void LocalizedText_Dynamic::ClearFormatArgs() {
    _formatArgs.clear();
    ApplyLocalization();
}

std::string LocalizedText_Dynamic::ArgText(const FormatArg& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        // to_chars writes the shortest digits that read back as the same double, which fit easily
        // in 64 characters. It uses a point whatever the locale, so the point is then replaced by
        // the culture's separator: 2.5 becomes "2,5" where that is a comma.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        std::string text(buffer, error == std::errc() ? end : buffer);
        const auto dot = text.find('.');
        if (dot != std::string::npos) text.replace(dot, 1, CultureInfo::Current().numberDecimalSeparator);
        return text;
    }
    return {};
}

}  // namespace trelvik
