// The tile of a game: its tap with and without the notifications pre-prompt,
// a tile reused while the pre-prompt is open, and the views that follow it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/earning/games/CoinSpeedViews.h"
#include "app/earning/games/GameEntryTextViews.h"
#include "app/earning/games/UI_GameEntryImage.h"
#include "tests/app/earning/games/GamesTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::IsEmpty;

// Adds one lazily made tile to the games fixture. The world owns the tile, so a test that resets
// or rebuilds the world has to set `tile` to null before it calls Tile() again.
class GameEntryTest : public GamesTest {
protected:
    // Makes the tile on the first call and returns the same one afterwards, so repeated SetData
    // calls act on a reused tile as they would in a pool.
    GameEntry& Tile() {
        if (!tile) tile = &AppGamesScreens::GameEntryTile(*world->CreateObject("List"), "Tile");
        return *tile;
    }
    // Looks through the clips requested so far in this fixture's audio, so it tells that the sound
    // was asked for, not how often or when.
    bool SoundAsked() const {
        for (const auto& clip : audio->RequestedClips())
            if (clip.id == "selection_sound") return true;
        return false;
    }
    // Needs a tile made by Tile() and a child of that name with a Text component; nothing here
    // checks for null.
    std::string TextOf(const char* child) const {
        return tile->Object().Find(child)->GetComponent<engine::Text>()->text;
    }
    GameEntry* tile = nullptr;
};

TEST_F(GameEntryTest, ATapOpensTheGameAtOnceOrAfterThePrePrompt) {
    struct Row {
        const char* what;
        TermsAndConditionsStatus consent;
        bool flagBefore;
        bool permitted;
        bool newFlow;
        bool prePrompt;
        bool flagAfter;
    };
    using C = TermsAndConditionsStatus;
    // The pre-prompt appears when four conditions meet: consent accepted, not shown before, not
    // yet permitted, and the new flow on. Each later row breaks one of them. The stored flag
    // becomes true by showing the pre-prompt, so the permitted and old-flow rows leave it false.
    const std::vector<Row> rows = {
        {"the first tap", C::Accepted, false, false, true, true, true},
        {"the pre-prompt was shown before", C::Accepted, true, false, true, false, true},
        {"notifications already permitted", C::Accepted, false, true, true, false, false},
        {"the old flow", C::Accepted, false, false, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildGames(row.consent);
        // The bridge is a singleton, so links opened by the previous row would otherwise be
        // counted in this one.
        engine::PlatformBridge::Instance().Reset();
        engine::PlatformBridge::Instance().SetInstalledPackages({{kPlimsa, 270}});
        // Reads the packages set just above, so the game counts as installed and a tap opens it.
        games->CheckAppsInstalled();
        storage->storedNotificationPopupOnInstallShown.SetValue(row.flagBefore);
        prePrompt->permitted = row.permitted;
        config->notification_popup_new_flow.value = row.newFlow;
        // The last row's world took its tile with it; the next Tile() call must make a new one.
        tile = nullptr;
        Tile().SetData(*LocalGamesSystem::FindGame(kPlimsa));
        Tile().OnGameButtonPressed();
        EXPECT_EQ(prePrompt->shown, row.prePrompt ? 1 : 0);
        // With the pre-prompt open, the link has to wait for its completion; without it, the link
        // opens during the tap.
        EXPECT_EQ(engine::PlatformBridge::Instance().OpenedLinks().size(), row.prePrompt ? 0u : 1u);
        EXPECT_EQ(storage->storedNotificationPopupOnInstallShown.Value(), row.flagAfter);
        EXPECT_TRUE(SoundAsked());
        // Completed in the rows without a pre-prompt too, where it must not open the game a second
        // time.
        prePrompt->Complete();
        EXPECT_EQ(engine::PlatformBridge::Instance().OpenedLinks().size(), 1u) << "opened once";
        world.reset();
    }
}

TEST_F(GameEntryTest, WithConsentRefusedATapOnlyAsksToConfirmTheRefusal) {
    BuildGames(TermsAndConditionsStatus::Declined);
    int confirmations = 0;
    // The second callback stands for the screen that confirms a refusal; counting its calls shows
    // that the tap was redirected there.
    consent->SetScreens({}, [&](ConsentManagementSystem&) { ++confirmations; });
    engine::PlatformBridge::Instance().SetInstalledPackages({{kPlimsa, 270}});
    games->CheckAppsInstalled();
    Tile().SetData(*LocalGamesSystem::FindGame(kPlimsa));
    Tile().OnGameButtonPressed();
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(prePrompt->shown, 0);
    EXPECT_FALSE(SoundAsked());
    EXPECT_THAT(engine::PlatformBridge::Instance().OpenedLinks(), IsEmpty());
    // The flag stays false, so a refused tap does not use up the one showing of the pre-prompt.
    EXPECT_FALSE(storage->storedNotificationPopupOnInstallShown.Value());
}

// The pre-prompt's completion has to carry the tapped game itself. Reading the tile at that point
// would give morvetta, or touch a destroyed object.
TEST_F(GameEntryTest, ATileReusedWhileThePrePromptIsOpenStillOpensTheTappedGame) {
    BuildGames();
    engine::PlatformBridge::Instance().SetInstalledPackages({{kPlimsa, 270}, {kMorvetta, 233}});
    games->CheckAppsInstalled();
    Tile().SetData(*LocalGamesSystem::FindGame(kPlimsa));
    Tile().OnGameButtonPressed();
    ASSERT_EQ(prePrompt->shown, 1);
    // A data refresh fills the pooled tile with another game, then the tile goes.
    Tile().SetData(*LocalGamesSystem::FindGame(kMorvetta));
    // From here `tile` points at a destroyed object, so the rest of the test must not call Tile().
    world->DestroyImmediate(&tile->Object());
    prePrompt->Complete();
    const auto links = engine::PlatformBridge::Instance().OpenedLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].package, kPlimsa);
    // The prefix is enough to show which game was opened; the query after it is left free.
    EXPECT_EQ(links[0].url.rfind("plimsa://play?", 0), 0u) << links[0].url;
}

TEST_F(GameEntryTest, TheTitleIsTheKeyedTextTheNameOrTheUpdateNotice) {
    struct Row {
        const char* what;
        std::string bundle;
        std::string gameKey;
        std::string title;
        std::string description;
    };
    // A key found in the string table wins over the game's name, and a missing or empty key falls
    // back to the name. An outdated install replaces the title with the update notice, while the
    // description still names the game.
    const std::vector<Row> rows = {
        {"no key", kPlimsa, "", "plimsa", "Play plimsa"},
        {"a key the table lacks", kPlimsa, "plimsa_missing", "plimsa", "Play plimsa"},
        {"a key the table has", kPlimsa, "install_game", "Install a game", "Play plimsa"},
        {"an outdated install", kRavelin, "", "Update available", "Play ravelin"},
    };
    BuildGames();
    LoadStrings();
    // Version 150 is too old for ravelin, which makes its row the update case; plimsa is not
    // installed at all.
    engine::PlatformBridge::Instance().SetInstalledPackages({{kRavelin, 150}});
    games->CheckAppsInstalled();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A copy, so that writing game_key does not alter the catalogue for the rows that follow.
        GameItemData game = *LocalGamesSystem::FindGame(row.bundle);
        game.game_key = row.gameKey;
        Tile().SetData(game);
        EXPECT_EQ(Tile().IsUpdate(), row.bundle == kRavelin);
        EXPECT_EQ(TextOf("Title"), row.title);
        EXPECT_EQ(TextOf("Description"), row.description);
    }
}

TEST_F(GameEntryTest, TheBadgeShowsTheRankedStateAndHidesWithoutARank) {
    struct Row {
        const char* what;
        nlohmann::json ranks;  // null: no status answer
        bool shown;
        std::vector<bool> icons;
        std::string sprite;
        std::string text;
    };
    // A status answer's rank list with plimsa as its one entry, so that a row differs from the
    // next in the state alone.
    const auto ranked = [](int state) {
        return nlohmann::json::array({{{"bundle_id", kPlimsa}, {"rank", 1}, {"state", state}, {"app_type", 0}}});
    };
    // States 0, 1 and 2 light three, two and one icons, each with its own sprite and text. State
    // 99 lights two icons but uses the hyper sprite and text. A rank for quill does not count for
    // plimsa, so that badge stays hidden, as it does when no status answer came.
    const std::vector<Row> rows = {
        {"hyper", ranked(0), true, {true, true, true}, "coin_speed_hyper", "Hyper speed"},
        {"fast", ranked(1), true, {true, true, false}, "coin_speed_fast", "Fast"},
        {"slow", ranked(2), true, {true, false, false}, "coin_speed_slow", "Slow"},
        {"none", ranked(99), true, {true, true, false}, "coin_speed_hyper", "Hyper speed"},
        {"another game ranked", nlohmann::json::array({{{"bundle_id", kQuill}, {"rank", 1}, {"state", 0}}}), false,
         {}, "", ""},
        {"no ranks", nullptr, false, {}, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildGames();
        LoadStrings();
        // A null skips the answer altogether, which differs from answering with an empty rank
        // list.
        if (!row.ranks.is_null()) {
            auto status = StatusAnswer();
            status["game_ranks"] = row.ranks;
            InstallAndAnswer({}, status);
        }
        tile = nullptr;
        Tile().SetData(*LocalGamesSystem::FindGame(kPlimsa));
        engine::Node* badge = tile->Object().Find("CoinSpeed/Badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->ActiveSelf(), row.shown);
        // The contents of a hidden badge are left unchecked, which is why those rows have empty
        // expectations.
        if (row.shown) {
            const char* names[] = {"Dollar1", "Dollar2", "Dollar3"};
            for (int i = 0; i < 3; ++i) {
                engine::Node* icon = badge->Find(names[i]);
                EXPECT_EQ(icon->ActiveSelf(), row.icons[i]) << names[i];
                EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, row.sprite);
            }
            EXPECT_EQ(badge->Find("Speed")->GetComponent<engine::Text>()->text, row.text);
        }
        world.reset();
    }
}

// LinkOf is static and needs just the game's data, so neither a tile nor a call to BuildGames is
// required.
TEST_F(GameEntryTest, EachImageTypeTakesItsLinkAndNeverTheNotificationOne) {
    const GameItemData game = Game(kPlimsa, "plimsa", 1);
    EXPECT_EQ(UI_GameEntryImage::LinkOf(game, ImageType::KeepPlaying), game.link_keep_playing_image);
    EXPECT_EQ(UI_GameEntryImage::LinkOf(game, ImageType::Trending), game.link_trending_image);
    EXPECT_EQ(UI_GameEntryImage::LinkOf(game, ImageType::ExploreMore), game.link_explore_more_image);
    EXPECT_EQ(UI_GameEntryImage::LinkOf(game, ImageType::Hyper), game.link_hyper_image);
    EXPECT_EQ(UI_GameEntryImage::LinkOf(game, ImageType::WideFormat), game.link_wide_format_image);
}

}  // namespace
}  // namespace trelvik::testing
