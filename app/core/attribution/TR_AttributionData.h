#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// Where the install came from, as the attribution kit's conversion answer tells
// it; kept in the preference store as JSON. The four optional members are null
// until an answer carries them and travel as JSON null.
struct TR_AttributionData {
    std::string network;
    std::string campaign;
    std::string siteid;
    std::optional<std::string> af_adset;
    std::optional<std::string> af_ad;
    std::optional<std::string> af_channel;
    std::optional<std::string> install_time;
    std::string deep_link_sub1;
    std::string deep_link_sub2;
    std::string deep_link_sub3;
    std::string deep_link_sub4;
    std::string deep_link_sub5;

    // Ordered parameter list (a null member keeps its null value).
    using Parameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // "af_media_source", "af_campaign", "af_siteid", "af_adset", "af_ad",
    // "af_channel", "af_install_time", "deep_link_sub1" ... "deep_link_sub5".
    Parameters GetParameters() const;

    // "[AttributionData]: network:..., campaign:..., site_id: ..., af_adset: ...,
    // af_ad: ..., af_channel: ..., install_time: ..."; a null member prints empty.
    std::string ToString() const;

    // Sets the analytics user property "af_media_source" to the network when
    // it is not empty.
    void SetAttributionUserProperties() const;

    // Builds the record from the conversion answer's key/value object: a missing
    // or null key keeps the member's default; texts are taken as they are, other
    // values as their JSON text. "media_source", "campaign" and "af_siteid" are
    // lower-cased.
    static TR_AttributionData FromConversionData(const nlohmann::json& conversionData);

    bool operator==(const TR_AttributionData&) const = default;
};

void to_json(nlohmann::json& j, const TR_AttributionData& value);
// A missing member keeps its default; null reads as the empty text for the
// plain members and as null for the optional ones. A null document reads as a
// new empty record. Other shapes raise nlohmann::json::exception.
void from_json(const nlohmann::json& j, TR_AttributionData& value);

}  // namespace trelvik
