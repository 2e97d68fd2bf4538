/*
 * Checks which texts become links and that a click hands the right address to the platform bridge.
 * The rule is tested alone through a static function with a table of texts. The fixture then
 * clicks real buttons in a world and reads back the addresses the bridge has recorded. The bridge
 * is one shared instance, so its record has to be cleared around each of these tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/widgets/UIButton_ClickableURLText.h"
#include "app/ui/widgets/UI_OpenLinkButton.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace trelvik::testing {
namespace {

// One row of the table: the input text and the link expected from it.
struct LinkCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters and
    // digits.
    std::string name;
    std::string text;
    // Empty when the text must not be opened at all, which differs from an empty link.
    std::optional<std::string> opened;
};

class ClickableUrlRuleTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ClickableUrlRuleTest, OpensOnlyHttpsLinks) {
    EXPECT_EQ(UIButton_ClickableURLText::LinkOf(GetParam().text), GetParam().opened);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickableUrlRuleTest,
    ::testing::Values(
        LinkCase{"NoSchemeGetsHttps",                 "trelvik.example/help",          "https://trelvik.example/help"},
        LinkCase{"HttpsStaysAsItIs",                  "https://trelvik.example/help",  "https://trelvik.example/help"},
        LinkCase{"UpperCaseHttpsIsHttps",             "HTTPS://trelvik.example",       "HTTPS://trelvik.example"},
        LinkCase{"AHostWithAPortIsNoScheme",          "trelvik.example:8443/help",     "https://trelvik.example:8443/help"},
        LinkCase{"AHostWithAPortAlone",               "localhost:8443",                "https://localhost:8443"},
        LinkCase{"HttpsLaterInTheTextDoesNotCount",   "intent://x#Intent;S.u=https://trelvik.example;end", std::nullopt},
        LinkCase{"Http",                              "http://trelvik.example",        std::nullopt},
        LinkCase{"JavaScript",                        "javascript:alert('https://x')", std::nullopt},
        LinkCase{"Intent",                            "intent:#Intent;end",            std::nullopt},
        LinkCase{"MailTo",                            "mailto:help@trelvik.example",   std::nullopt},
        LinkCase{"HttpsWithoutSlashes",               "https:trelvik.example",         std::nullopt}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });
// clang-format on

class LinkButtonsTest : public ::testing::Test {
protected:
    // Addresses opened by an earlier test in the same process would otherwise be counted here.
    void SetUp() override { engine::PlatformBridge::Instance().Reset(); }
    void TearDown() override { engine::PlatformBridge::Instance().Reset(); }

    // Hands out a copy of the record, so a later click does not change a list already fetched.
    static std::vector<std::string> Opened() { return engine::PlatformBridge::Instance().OpenedUrls(); }

    engine::World world;
};

TEST_F(LinkButtonsTest, AClickableTextOpensItsTextAsAnHttpsLinkAndNothingElse) {
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
    world.Build([&] {
        engine::SceneObject* node = world.CreateObject("Link");
        button = &node->AddComponent<engine::Button>();
        label = &node->CreateChild("Label")->AddComponent<engine::Text>();
        node->AddComponent<UIButton_ClickableURLText>();
    });
    // Set after the world is built, so the button has to read its label at the time of the click
    // and not once at start-up.
    label->text = "trelvik.example/terms";
    button->onClick.Raise();
    label->text = "javascript:alert(1)";
    button->onClick.Raise();
    // Comparing the whole list covers both clicks: the first added one entry and the refused one
    // added nothing.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://trelvik.example/terms"}));
}

TEST_F(LinkButtonsTest, AnOpenLinkButtonOpensItsLinkWithThePhone) {
    engine::Button* button = nullptr;
    world.Build([&] {
        engine::SceneObject* node = world.CreateObject("Link");
        button = &node->AddComponent<engine::Button>();
        // This link comes from the component's field, so no label is needed.
        node->AddComponent<UI_OpenLinkButton>()._link = "https://trelvik.example/faq";
    });
    button->onClick.Raise();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://trelvik.example/faq"}));
}

}  // namespace
}  // namespace trelvik::testing
