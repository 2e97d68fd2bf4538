#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/records/remoteconfig/BannersData.h"
#include "app/records/remoteconfig/HomeScreenSortingList.h"
#include "app/records/remoteconfig/InGameMessageData.h"
#include "app/records/remoteconfig/IOSSkinSettings.h"
#include "app/records/remoteconfig/NewsData.h"
#include "app/records/remoteconfig/GameAppsData.h"
#include "tests/app/records/remoteconfig/RecordTestSupport.h"

namespace trelvik {
namespace {

using test::ParseErrorOf;
using test::ParseRecord;
using test::RoundTrip;

constexpr const char* kHomeScreenSorting = R"({
  "tasks_and_safe_section": {"min_sorting_score": 1, "max_sorting_score": 1, "enabled": true},
  "referral_placement": {"min_sorting_score": 8.5, "max_sorting_score": 9.5, "enabled": true},
  "offerwall_placement": {"min_sorting_score": 2, "max_sorting_score": 20, "enabled": false},
  "ads_placement": {"min_sorting_score": 3, "max_sorting_score": 3, "enabled": true},
  "played_games_placement": {"min_sorting_score": 0, "max_sorting_score": 100, "enabled": true},
  "trending_games_placement": {"min_sorting_score": 4, "max_sorting_score": 50, "enabled": true},
  "explore_more_placement": {"min_sorting_score": 5, "max_sorting_score": 60, "enabled": true},
  "news_placement": {"min_sorting_score": 7, "max_sorting_score": 7, "enabled": true}
})";

constexpr const char* kGamingAppsData = R"({
  "gameApps": [
    {
      "app_name": "Tile Harbour",
      "app_description": "Match tiles, fill the harbour.",
      "link_keep_playing_image": "https://cdn.example.com/games/tile/keep.png",
      "link_trending_image": "https://cdn.example.com/games/tile/trend.png",
      "link_explore_more_image": "https://cdn.example.com/games/tile/explore.png",
      "link_notification_image": "https://cdn.example.com/games/tile/notify.png",
      "link_hyper_image": "https://cdn.example.com/games/tile/hyper.png",
      "link_wide_format_image": "https://cdn.example.com/games/tile/wide.png",
      "order": 2,
      "unlock_after_days": 1,
      "bundle_id": "com.halvoric.tileharbour",
      "bundle_id_ios": "com.halvoric.tileharbour.ios",
      "link_store": "https://play.example.com/store/apps/details?id=com.halvoric.tileharbour",
      "deeplink": "tileharbour://open",
      "game_key": "tile_harbour",
      "apple_app_id": "1600000001",
      "android_custom_store": "trelvik_csl",
      "ios_custom_store": "trelvik_cpp",
      "one_link_id": "Ab1c",
      "min_supported_version": 140,
      "release_notes": "ignored"
    },
    {"app_name": "Word Lanes", "bundle_id": "com.quessel.wordlanes", "game_key": "", "order": 1}
  ]
})";

constexpr const char* kBannerSettings = R"({
  "enabled": true,
  "banners": [
    {
      "id": "spring_boost",
      "show_timer": true,
      "show_title_background": true,
      "show_subtitle_background": false,
      "show_timer_background": false,
      "timer_background_color_hex": "#1E1E1E",
      "title_background_color_hex": "#FFCC00",
      "subtitle_background_color_hex": "#00000080",
      "start_timestamp": 1767225600,
      "end_timestamp": 4102444800,
      "image": "https://cdn.example.com/banners/spring.png",
      "texts": {
        "English": {"home_title": "Spring boost", "home_body": "Double coins", "info_title": "Spring",
                    "info_subtitle": "All week", "info_body": "Play any game.", "info_button": "Play"},
        "Hugarian": {"home_title": "Tavaszi bonusz"}
      },
      "priority": 4
    },
    {"id": "plain", "end_timestamp": 1000}
  ]
})";

constexpr const char* kInGameMessage = R"({
  "active": true,
  "show_at_every_launch": false,
  "show_on_cashout_screen": true,
  "id": 17,
  "title": {"English": "Maintenance", "German": "Wartung"},
  "message": {"English": "Payouts pause tonight.", "German": "Auszahlungen pausieren heute Nacht."},
  "url": {"English": "https://status.example.com/en"},
  "primary_button_text": {"English": "OK", "Hugarian": "Rendben"},
  "secondary_button_text": {"English": "More"},
  "audience": "all"
})";

constexpr const char* kIOSSkinSettings = R"({
  "use_android_texts": true, "disable_feedback": false, "disable_news": true,
  "keep_history_button_active": false, "history_as_cashout": true, "show_feedback_button": false,
  "sliding_balance_show_cashout_container": true, "show_redeem_button_in_profile": false,
  "theme": "dark"
})";

constexpr const char* kNewsData = R"({
  "entries_to_show_count": 2,
  "entries": [
    {"image_link": "https://cdn.example.com/news/tile.png", "game_key": "tile_harbour"},
    {"image_link": "https://cdn.example.com/news/words.png", "game_key": "word_lanes", "weight": 2},
    {"game_key": "brick_city"}
  ]
})";

TEST(HomeScreenSortingListRecord, GoldenFixtureKeepsAbsentPlacementsAbsent) {
    const auto list = ParseRecord<HomeScreenSortingList>(kHomeScreenSorting);
    ASSERT_TRUE(list.tasks_and_safe_section);
    EXPECT_FLOAT_EQ(list.tasks_and_safe_section->min_sorting_score, 1.0f);
    EXPECT_TRUE(list.tasks_and_safe_section->enabled);
    ASSERT_TRUE(list.referral_placement);
    EXPECT_FLOAT_EQ(list.referral_placement->min_sorting_score, 8.5f);
    EXPECT_FLOAT_EQ(list.referral_placement->max_sorting_score, 9.5f);
    ASSERT_TRUE(list.offerwall_placement);
    EXPECT_FALSE(list.offerwall_placement->enabled);
    ASSERT_TRUE(list.ads_placement);
    ASSERT_TRUE(list.played_games_placement);
    EXPECT_FLOAT_EQ(list.played_games_placement->max_sorting_score, 100.0f);
    ASSERT_TRUE(list.trending_games_placement);
    ASSERT_TRUE(list.explore_more_placement);
    EXPECT_FLOAT_EQ(list.explore_more_placement->min_sorting_score, 5.0f);
    EXPECT_FALSE(list.hyper_games_placement.has_value());
    EXPECT_EQ(RoundTrip(list), list);
}

TEST(HomeScreenSortingListRecord, NullPlacementIsAbsentAndEmptyPlacementIsDisabled) {
    const auto list = ParseRecord<HomeScreenSortingList>(R"({"ads_placement": null, "referral_placement": {}})");
    EXPECT_FALSE(list.ads_placement.has_value());
    ASSERT_TRUE(list.referral_placement.has_value());
    EXPECT_FALSE(list.referral_placement->enabled);
}

TEST(HomeScreenSortingSelectPlacement, NoneUntilTheConfigurationIsReadyAndHoldsAList) {
    const auto list = ParseRecord<HomeScreenSortingList>(kHomeScreenSorting);
    const HomeScreenSortingList::PlacementSelector ads = [](const HomeScreenSortingList& l) { return l.ads_placement; };
    const HomeScreenSortingList::PlacementSelector hyper = [](const HomeScreenSortingList& l) {
        return l.hyper_games_placement;
    };

    EXPECT_FALSE(HomeScreenSortingList::SelectPlacement(false, &list, ads).has_value());
    EXPECT_FALSE(HomeScreenSortingList::SelectPlacement(true, nullptr, ads).has_value());
    EXPECT_FALSE(HomeScreenSortingList::SelectPlacement(true, &list, nullptr).has_value());
    EXPECT_FALSE(HomeScreenSortingList::SelectPlacement(true, &list, hyper).has_value());
    const auto placement = HomeScreenSortingList::SelectPlacement(true, &list, ads);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(*placement, *list.ads_placement);
}

TEST(GameAppsDataRecord, GoldenFixtureReadsTheCatalogueInOrder) {
    const auto apps = ParseRecord<GameAppsData>(kGamingAppsData);
    ASSERT_EQ(apps.gameApps.size(), 2u);
    const GameItemData& game = apps.gameApps[0];
    EXPECT_EQ(game.app_name, "Tile Harbour");
    EXPECT_EQ(game.app_description, "Match tiles, fill the harbour.");
    EXPECT_EQ(game.link_keep_playing_image, "https://cdn.example.com/games/tile/keep.png");
    EXPECT_EQ(game.link_trending_image, "https://cdn.example.com/games/tile/trend.png");
    EXPECT_EQ(game.link_explore_more_image, "https://cdn.example.com/games/tile/explore.png");
    EXPECT_EQ(game.link_notification_image, "https://cdn.example.com/games/tile/notify.png");
    EXPECT_EQ(game.link_hyper_image, "https://cdn.example.com/games/tile/hyper.png");
    EXPECT_EQ(game.link_wide_format_image, "https://cdn.example.com/games/tile/wide.png");
    EXPECT_EQ(game.order, 2);
    EXPECT_EQ(game.unlock_after_days, 1);
    EXPECT_EQ(game.Id(), "com.halvoric.tileharbour");
    EXPECT_EQ(game.bundle_id_ios, "com.halvoric.tileharbour.ios");
    EXPECT_EQ(game.link_store, "https://play.example.com/store/apps/details?id=com.halvoric.tileharbour");
    EXPECT_EQ(game.deeplink, "tileharbour://open");
    EXPECT_EQ(game.LocalizationKeyPrefix(), "tile_harbour");
    EXPECT_EQ(game.apple_app_id, "1600000001");
    EXPECT_EQ(game.android_custom_store, "trelvik_csl");
    EXPECT_EQ(game.ios_custom_store, "trelvik_cpp");
    EXPECT_EQ(game.one_link_id, "Ab1c");
    EXPECT_EQ(game.min_supported_version, 140);

    const GameItemData& sparse = apps.gameApps[1];
    EXPECT_EQ(sparse.Id(), "com.quessel.wordlanes");
    EXPECT_EQ(sparse.LocalizationKeyPrefix(), "");
    EXPECT_EQ(sparse.min_supported_version, 0);
    EXPECT_EQ(sparse.link_hyper_image, "");
    EXPECT_EQ(RoundTrip(apps), apps);
}

TEST(GameAppsDataRecord, PlayItemViewGivesTheGamesIdentity) {
    const auto apps = ParseRecord<GameAppsData>(kGamingAppsData);
    const PlayItemData& item = apps.gameApps[0];
    EXPECT_EQ(item.Id(), "com.halvoric.tileharbour");
    EXPECT_EQ(item.LocalizationKeyPrefix(), "tile_harbour");
}

TEST(GameAppsDataRecord, WrongTypeInOneGameNamesIt) {
    EXPECT_EQ(ParseErrorOf<GameAppsData>(R"({"gameApps": [{"bundle_id": "a"}, {"min_supported_version": "12"}]})"),
              "gameApps[1].min_supported_version: expected integer, got string");
    EXPECT_EQ(ParseErrorOf<GameAppsData>(R"({"gameApps": {"bundle_id": "a"}})"), "gameApps: expected array, got object");
}

TEST(BannersDataRecord, GoldenFixtureReadsBannersAndTheirTexts) {
    const auto data = ParseRecord<BannersData>(kBannerSettings);
    EXPECT_TRUE(data.enabled);
    ASSERT_EQ(data.banners.size(), 2u);
    const BannerItem& banner = data.banners[0];
    EXPECT_EQ(banner.id, "spring_boost");
    EXPECT_TRUE(banner.show_timer);
    EXPECT_TRUE(banner.show_title_background);
    EXPECT_FALSE(banner.show_subtitle_background);
    EXPECT_FALSE(banner.show_timer_background);
    EXPECT_EQ(banner.timer_background_color_hex, "#1E1E1E");
    EXPECT_EQ(banner.title_background_color_hex, "#FFCC00");
    EXPECT_EQ(banner.subtitle_background_color_hex, "#00000080");
    EXPECT_EQ(banner.start_timestamp, 1767225600);
    EXPECT_EQ(banner.end_timestamp, 4102444800);  // beyond 32 bits
    EXPECT_EQ(banner.image, "https://cdn.example.com/banners/spring.png");
    ASSERT_EQ(banner.texts.count("English"), 1u);
    const BannerTexts& english = banner.texts.at("English");
    EXPECT_EQ(english.home_title, "Spring boost");
    EXPECT_EQ(english.home_body, "Double coins");
    EXPECT_EQ(english.info_title, "Spring");
    EXPECT_EQ(english.info_subtitle, "All week");
    EXPECT_EQ(english.info_body, "Play any game.");
    EXPECT_EQ(english.info_button, "Play");
    ASSERT_EQ(banner.texts.count("Hungarian"), 1u);
    EXPECT_EQ(banner.texts.at("Hungarian").home_title, "Tavaszi bonusz");
    EXPECT_EQ(banner.texts.count("Hugarian"), 0u);
    EXPECT_EQ(RoundTrip(data), data);
}

TEST(BannersDataRecord, BannerWithoutTimerBackgroundMemberShowsIt) {
    const auto data = ParseRecord<BannersData>(kBannerSettings);
    EXPECT_TRUE(data.banners[1].show_timer_background);
    EXPECT_TRUE(ParseRecord<BannerItem>(R"({"show_timer_background": null})").show_timer_background);
    EXPECT_TRUE(BannerItem{}.show_timer_background);
}

TEST(BannersDataRecord, ExpiresWhenTheEndIsAtOrBeforeNow) {
    BannerItem banner;
    banner.end_timestamp = 1'800'000'000;
    EXPECT_FALSE(banner.IsExpired(1'799'999'999));
    EXPECT_TRUE(banner.IsExpired(1'800'000'000));
    EXPECT_TRUE(banner.IsExpired(1'800'000'001));
}

TEST(InGameMessageDataRecord, GoldenFixtureReadsLanguageKeyedTexts) {
    const auto message = ParseRecord<InGameMessageData>(kInGameMessage);
    EXPECT_TRUE(message.active);
    EXPECT_FALSE(message.show_at_every_launch);
    EXPECT_TRUE(message.show_on_cashout_screen);
    EXPECT_EQ(message.id, 17);
    EXPECT_EQ(message.title, (LanguageMap<std::string>{{"English", "Maintenance"}, {"German", "Wartung"}}));
    EXPECT_EQ(message.message.at("German"), "Auszahlungen pausieren heute Nacht.");
    EXPECT_EQ(message.url, (LanguageMap<std::string>{{"English", "https://status.example.com/en"}}));
    EXPECT_EQ(message.primary_button_text, (LanguageMap<std::string>{{"English", "OK"}, {"Hungarian", "Rendben"}}));
    EXPECT_EQ(message.secondary_button_text.at("English"), "More");
    EXPECT_EQ(RoundTrip(message), message);
}

TEST(IOSSkinSettingsRecord, GoldenFixtureReadsEveryFlag) {
    const auto settings = ParseRecord<IOSSkinSettings>(kIOSSkinSettings);
    EXPECT_TRUE(IOSSkinSettings::UseAndroidTexts(&settings));
    EXPECT_FALSE(IOSSkinSettings::DisableFeedback(&settings));
    EXPECT_TRUE(IOSSkinSettings::DisableNews(&settings));
    EXPECT_FALSE(IOSSkinSettings::KeepHistoryButtonActive(&settings));
    EXPECT_TRUE(IOSSkinSettings::HistoryAsCashout(&settings));
    EXPECT_FALSE(IOSSkinSettings::ShowFeedbackButton(&settings));
    EXPECT_TRUE(IOSSkinSettings::SlidingBalanceShowCashoutContainer(&settings));
    EXPECT_FALSE(IOSSkinSettings::ShowRedeemButtonInProfile(&settings));
    EXPECT_EQ(RoundTrip(settings), settings);
}

TEST(IOSSkinSettingsRecord, EveryFlagIsFalseWithoutSettings) {
    IOSSkinSettings allOn{true, true, true, true, true, true, true, true};
    using Flag = bool (*)(const IOSSkinSettings*);
    const Flag flags[] = {
        IOSSkinSettings::UseAndroidTexts,         IOSSkinSettings::DisableFeedback,
        IOSSkinSettings::DisableNews,             IOSSkinSettings::KeepHistoryButtonActive,
        IOSSkinSettings::HistoryAsCashout,        IOSSkinSettings::ShowFeedbackButton,
        IOSSkinSettings::SlidingBalanceShowCashoutContainer, IOSSkinSettings::ShowRedeemButtonInProfile,
    };
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        EXPECT_FALSE(flags[i](nullptr)) << "flag " << i;
        EXPECT_TRUE(flags[i](&allOn)) << "flag " << i;
    }
}

TEST(NewsDataRecord, GoldenFixtureReadsEntries) {
    const auto news = ParseRecord<NewsData>(kNewsData);
    EXPECT_EQ(news.entries_to_show_count, 2);
    ASSERT_EQ(news.entries.size(), 3u);
    EXPECT_EQ(news.entries[0].image_link, "https://cdn.example.com/news/tile.png");
    EXPECT_EQ(news.entries[0].game_key, "tile_harbour");
    EXPECT_EQ(news.entries[1].game_key, "word_lanes");
    EXPECT_EQ(news.entries[2].image_link, "");
    EXPECT_EQ(RoundTrip(news), news);
}

TEST(NewsDataRecord, ShowsThreeEntriesByDefault) {
    EXPECT_EQ(ParseRecord<NewsData>("{}").entries_to_show_count, 3);
    EXPECT_EQ(ParseRecord<NewsData>(R"({"entries_to_show_count": null})").entries_to_show_count, 3);
}

}  // namespace
}  // namespace trelvik
