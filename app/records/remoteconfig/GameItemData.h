#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/PlayItemData.h"

namespace trelvik {

// One of the maker's games in the catalogue.
class GameItemData : public PlayItemData {
public:
    std::string bundle_id;  // the Android package: the game's identity everywhere
    std::string bundle_id_ios;
    std::string link_store;
    std::string deeplink;  // base of the launch link, without query
    std::string game_key;  // prefix of the game's localisation keys
    std::string apple_app_id;
    std::string android_custom_store;
    std::string ios_custom_store;
    std::string one_link_id;
    int min_supported_version = 0;  // lowest version code that counts as a valid install

    const std::string& Id() const override { return bundle_id; }
    const std::string& LocalizationKeyPrefix() const override { return game_key; }

    bool operator==(const GameItemData&) const = default;

    friend void from_json(const nlohmann::json& j, GameItemData& record);
    friend void to_json(nlohmann::json& j, const GameItemData& record);
};

void from_json(const nlohmann::json& j, GameItemData& record);
void to_json(nlohmann::json& j, const GameItemData& record);

}  // namespace trelvik
