// The remote-configuration values fed thousands of hostile variants of the
// values the service really serves: every item ends in a value or a clear
// error, and so does the service's own reading of a served file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "tests/app/core/remoteconfig/RemoteConfigSystemTestSupport.h"
#include "tests/support/HostileInputs.h"

namespace trelvik::test {
namespace {

using testsupport::HostileInputs;

// The shipped served values as the service serves them: key to value text.
std::map<std::string, std::string> ServedTexts() {
    const engine::Assets assets;  // the app's assets next to the test program
    const auto text = assets.LoadText("remote_config_served.json");
    EXPECT_TRUE(text.has_value());
    const auto served = nlohmann::json::parse(text.value_or("{}"));
    std::map<std::string, std::string> texts;
    for (auto it = served.begin(); it != served.end(); ++it)
        texts[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return texts;
}

void ExpectValueOrClearError(RemoteConfigItemBase& item, const std::string& text) {
    try {
        item.LoadFromString(text);
    } catch (const std::exception& e) {
        EXPECT_FALSE(std::string(e.what()).empty()) << item.ConfigName();
    }
}

TEST_F(RemoteConfigSystemTest, EveryItemReadsHostileVariantsOfItsServedValueToAValueOrAnError) {
    auto& s = MakeSystem();
    const auto served = ServedTexts();
    std::size_t inputs = 0;
    for (auto* item : s.AllItems()) {
        auto text = served.find(item->ConfigName());
        ASSERT_NE(text, served.end()) << item->ConfigName();
        // Plain texts and numbers have few shapes: fewer variants do.
        const bool structured = text->second.find_first_of("[{") != std::string::npos;
        for (const auto& variant : HostileInputs::Mutations(text->second, structured ? 120 : 20)) {
            ExpectValueOrClearError(*item, variant);
            ++inputs;
        }
    }
    for (auto* item : s.AllItems()) {
        if (served.at(item->ConfigName()).find_first_of("[{") == std::string::npos) continue;
        for (const auto& variant : HostileInputs::FixedJsonCases()) ExpectValueOrClearError(*item, variant);
    }
    EXPECT_GT(inputs, 2000u);
}

TEST_F(RemoteConfigSystemTest, AValueNestedPastTheLimitIsRefusedAndTheItemKeepsItsValue) {
    auto& s = MakeSystem();
    s.ad_system_config.LoadFromString(R"({"min_time_between_ads": 42})");
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        s.ad_system_config.LoadFromString(deep);
        ADD_FAILURE() << "read";
    } catch (const RecordParseError& e) {
        EXPECT_EQ(std::string(e.what()), "the JSON text is nested deeper than 256 levels");
    }
    ASSERT_TRUE(s.ad_system_config.value.has_value());
    EXPECT_FLOAT_EQ(s.ad_system_config.value->min_time_between_ads, 42.0f);
}

TEST(HostileServedValuesTest, TheServiceRefusesServedValuesNestedPastTheLimit) {
    kits::SimulatedRemoteConfigKit kit;
    kit.SetServedValue("kept", "1");
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');

    nlohmann::json values = nlohmann::json::object();
    values["config"] = nlohmann::json::parse(deep);
    try {
        kit.SetServedValuesFromJson(values);
        ADD_FAILURE() << "taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "served values refused: the JSON text is nested deeper than 256 levels");
    }

    const auto file = std::filesystem::path(::testing::TempDir()) / "hostile_served_values.json";
    std::ofstream(file) << "{\"config\":" << deep << "}";
    try {
        kit.LoadServedValuesFromFile(file);
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
    EXPECT_EQ(kit.ServedValues(), (std::map<std::string, std::string>{{"kept", "1"}})) << "nothing taken";

    // Just within the limit a value is taken as its JSON text.
    values["config"] = nlohmann::json::parse(std::string(255, '[') + std::string(255, ']'));
    EXPECT_NO_THROW(kit.SetServedValuesFromJson(values));
    EXPECT_EQ(kit.ServedValues().at("config").size(), 510u);
}

}  // namespace
}  // namespace trelvik::test
