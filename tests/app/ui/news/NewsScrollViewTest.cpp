/*
 * Serves a news list through the fake remote config, has the view fill itself from it, and
 * compares the localization keys and image links of its child entries. Serve must run first in
 * each test, since it builds the view that UpdateView and Keys work on. UpdateView is then called
 * a second time to see what a refresh keeps and what a change of language replaces.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/localization/LocalizedText.h"
#include "app/ui/news/NewsEntry.h"
#include "app/ui/news/NewsScrollView.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/conditions/RemoteConfigFixture.h"

namespace trelvik {
namespace {

// Stands in for the entry prefab: the view calls it with the parent to fill. Both text references
// are wired here, because Keys reads them without a null check.
engine::Node* EntryTemplate(engine::Node* parent) {
    engine::Node* root = parent->CreateChild("Entry");
    auto& entry = root->AddComponent<NewsEntry>();
    const auto text = [root](const char* name) {
        engine::Node* node = root->CreateChild(name);
        node->AddComponent<engine::Text>();
        return engine::RefTo(&node->AddComponent<LocalizedText>());
    };
    entry._newsText = text("Text");
    entry._newsTicker = text("Ticker");
    return root;
}

class NewsScrollViewTest : public testing::RemoteConfigFixture {
protected:
    // The value is served before MakeReady, and the view is built last. Entry i gets the key
    // "game<i>" and the image "<i>.png", so a test can match one to the other.
    void Serve(int entries, int count) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < entries; ++i)
            list.push_back({{"image_link", "https://cdn.test/news/" + std::to_string(i) + ".png"},
                            {"game_key", "game" + std::to_string(i)}});
        kit->SetServedValue("news_data", nlohmann::json{{"entries_to_show_count", count}, {"entries", list}}.dump());
        MakeReady();
        world->Build([&] {
            engine::Node* node = world->CreateObject("News");
            news = &node->AddComponent<NewsScrollView>();
            news->_newsParent = node->SelfRef();
            news->_newsEntryTemplate = EntryTemplate;
        });
    }

    // The keys of the entries, text and ticker, in order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (auto* child : news->Object().Children()) {
            // A destroyed child can still be in the list, and must not count as an entry.
            if (child->IsDestroyed()) continue;
            auto* entry = child->GetComponent<NewsEntry>();
            keys.push_back(entry->_newsText->LocalizationKey() + " " + entry->_newsTicker->LocalizationKey() + " " +
                           entry->ImageLink);
        }
        return keys;
    }

    NewsScrollView* news = nullptr;
};

TEST_F(NewsScrollViewTest, FiveEntriesShowTheCountOfThemWithTheirKeysAndARefreshChangesNothing) {
    Serve(5, 3);
    news->UpdateView();
    const auto first = Keys();
    ASSERT_EQ(first.size(), 3u);
    std::set<std::string> games;
    for (const auto& key : first) {
        // "{game}_news_{v} {game}_news_ticker_{v} link" with one game and variant
        const auto game = key.substr(0, key.find("_news_"));
        // Skips the six characters of "_news_" and takes one, so variants must be a single
        // character.
        const auto v = key.substr(key.find("_news_") + 6, 1);
        EXPECT_EQ(key, game + "_news_" + v + " " + game + "_news_ticker_" + v + " https://cdn.test/news/" +
                           game.substr(4) + ".png");
        games.insert(game);
    }
    EXPECT_EQ(games.size(), 3u) << "three different entries";
    news->UpdateView();
    EXPECT_EQ(Keys(), first) << "the same entries all day, not added again";
}

TEST_F(NewsScrollViewTest, FewerEntriesThanTheCountShowThemAllAndARefreshDoesNotDuplicateThem) {
    Serve(2, 3);
    news->UpdateView();
    const auto first = Keys();
    ASSERT_EQ(first.size(), 2u);
    news->UpdateView();
    world->RunFrame();
    EXPECT_EQ(Keys(), first);
}

TEST_F(NewsScrollViewTest, ALanguageChangeRebuildsTheListAtTheNextUpdate) {
    Serve(5, 3);
    news->UpdateView();
    // A copy of the child pointers. They are only compared by address later, as the old entries
    // may be gone by then.
    const auto before = news->Object().Children();
    storage->storedCurrentLanguage.SetValue(SupportedLanguage::German);
    news->UpdateView();
    world->RunFrame();
    EXPECT_EQ(news->EntryCount(), 3);
    for (auto* child : news->Object().Children())
        for (auto* old : before) EXPECT_NE(child, old) << "every entry is new";
}

}  // namespace
}  // namespace trelvik
