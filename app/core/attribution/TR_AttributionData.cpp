/*
 * Turns a conversion answer into a flat record, and that record into JSON for storage, a parameter
 * list and a line of text. Two sets of key names meet here: the answer's own, read by
 * FromConversionData, and the stored ones, which to_json and from_json share and which must stay
 * equal in both. Reading an answer is lenient and turns numbers and other values into text, while
 * reading a stored record raises on a value that is neither text nor null.
 */
#include "app/core/attribution/TR_AttributionData.h"

#include "app/core/utils/UnicodeCase.h"
#include "kits/KitRegistry.h"

namespace trelvik {
namespace {

std::string ToLowerCase(const std::string& text) { return UnicodeCase::ToLower(text); }

// The conversion answer's value under `key` as text; empty when missing or null.
std::optional<std::string> ConversionValue(const nlohmann::json& data, const char* key) {
    // An answer that is null, an array or a plain value counts as having no keys, so
    // FromConversionData returns the default record for it.
    if (!data.is_object()) return std::nullopt;
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    // A text is taken directly because dump() would put quotes around it. The number 42 becomes
    // the text 42, and an empty text counts as present.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Leaves the field alone when the name is absent, so the caller must put the default in first. A
// number or an object raises a type error here, unlike in ConversionValue.
void ReadText(const nlohmann::json::object_t& object, const char* name, std::string& field) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    field = it->second.is_null() ? std::string() : it->second.get<std::string>();
}

// Keeps null apart from the empty text, which ReadText merges: null clears the field, while an
// empty text gives a field that holds one.
void ReadOptionalText(const nlohmann::json::object_t& object, const char* name, std::optional<std::string>& field) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    field = it->second.is_null() ? std::nullopt : std::optional<std::string>(it->second.get<std::string>());
}

// Both arms are json because the conditional operator needs one common type.
nlohmann::json OptionalToJson(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

// The names differ from the stored ones: network goes out as af_media_source and install_time as
// af_install_time.
TR_AttributionData::Parameters TR_AttributionData::GetParameters() const {
    return {
        {"af_media_source", network},
        {"af_campaign", campaign},
        {"af_siteid", siteid},
        {"af_adset", af_adset},
        {"af_ad", af_ad},
        {"af_channel", af_channel},
        {"af_install_time", install_time},
        {"deep_link_sub1", deep_link_sub1},
        {"deep_link_sub2", deep_link_sub2},
        {"deep_link_sub3", deep_link_sub3},
        {"deep_link_sub4", deep_link_sub4},
        {"deep_link_sub5", deep_link_sub5},
    };
}

std::string TR_AttributionData::ToString() const {
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    return "[AttributionData]: network:" + network + ", campaign:" + campaign + ", site_id: " + siteid +
           ", af_adset: " + text(af_adset) + ", af_ad: " + text(af_ad) + ", af_channel: " + text(af_channel) +
           ", install_time: " + text(install_time);
}

// An empty network makes no call, so it never overwrites a value set before.
void TR_AttributionData::SetAttributionUserProperties() const {
    if (!network.empty()) kits::Registry::Analytics()->SetUserProperty("af_media_source", network);
}

TR_AttributionData TR_AttributionData::FromConversionData(const nlohmann::json& conversionData) {
    TR_AttributionData data;
    // Lower-casing makes texts that differ only in case compare equal: Spring_Sale and SPRING_SALE
    // both end as spring_sale.
    if (auto value = ConversionValue(conversionData, "media_source")) data.network = ToLowerCase(std::move(*value));
    if (auto value = ConversionValue(conversionData, "campaign")) data.campaign = ToLowerCase(std::move(*value));
    if (auto value = ConversionValue(conversionData, "af_siteid")) data.siteid = ToLowerCase(std::move(*value));
    // The whole optional moves in here, so an empty text in the answer is stored as an empty text
    // and not as null.
    if (auto value = ConversionValue(conversionData, "af_adset")) data.af_adset = std::move(value);
    if (auto value = ConversionValue(conversionData, "af_ad")) data.af_ad = std::move(value);
    if (auto value = ConversionValue(conversionData, "af_channel")) data.af_channel = std::move(value);
    if (auto value = ConversionValue(conversionData, "install_time")) data.install_time = std::move(value);
    if (auto value = ConversionValue(conversionData, "deep_link_sub1")) data.deep_link_sub1 = std::move(*value);
    if (auto value = ConversionValue(conversionData, "deep_link_sub2")) data.deep_link_sub2 = std::move(*value);
    if (auto value = ConversionValue(conversionData, "deep_link_sub3")) data.deep_link_sub3 = std::move(*value);
    if (auto value = ConversionValue(conversionData, "deep_link_sub4")) data.deep_link_sub4 = std::move(*value);
    if (auto value = ConversionValue(conversionData, "deep_link_sub5")) data.deep_link_sub5 = std::move(*value);
    return data;
}

void to_json(nlohmann::json& j, const TR_AttributionData& value) {
    // A brace list of pairs that each begin with a text becomes a JSON object, not an array.
    j = nlohmann::json{
        {"network", value.network},
        {"campaign", value.campaign},
        {"siteid", value.siteid},
        {"af_adset", OptionalToJson(value.af_adset)},
        {"af_ad", OptionalToJson(value.af_ad)},
        {"af_channel", OptionalToJson(value.af_channel)},
        {"install_time", OptionalToJson(value.install_time)},
        {"deep_link_sub1", value.deep_link_sub1},
        {"deep_link_sub2", value.deep_link_sub2},
        {"deep_link_sub3", value.deep_link_sub3},
        {"deep_link_sub4", value.deep_link_sub4},
        {"deep_link_sub5", value.deep_link_sub5},
    };
}

void from_json(const nlohmann::json& j, TR_AttributionData& value) {
    // Resetting first drops what the caller's record held, so a name absent from the JSON ends at
    // its default and not at an old value.
    value = TR_AttributionData{};
    if (j.is_null()) return;
    const auto& object = j.get_ref<const nlohmann::json::object_t&>();  // raises on a non-object
    ReadText(object, "network", value.network);
    ReadText(object, "campaign", value.campaign);
    ReadText(object, "siteid", value.siteid);
    ReadOptionalText(object, "af_adset", value.af_adset);
    ReadOptionalText(object, "af_ad", value.af_ad);
    ReadOptionalText(object, "af_channel", value.af_channel);
    ReadOptionalText(object, "install_time", value.install_time);
    ReadText(object, "deep_link_sub1", value.deep_link_sub1);
    ReadText(object, "deep_link_sub2", value.deep_link_sub2);
    ReadText(object, "deep_link_sub3", value.deep_link_sub3);
    ReadText(object, "deep_link_sub4", value.deep_link_sub4);
    ReadText(object, "deep_link_sub5", value.deep_link_sub5);
}

}  // namespace trelvik
