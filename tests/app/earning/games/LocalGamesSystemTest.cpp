// The maker's games: recording installs, the played list, the launch link,
// the way to the store and a failing package scan.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/earning/games/GamesTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

using Apps = std::vector<engine::InstalledApp>;

// A count of 12 gives game0 to game11, all at version 1 and all matching the maker's com.halvoric.
std::vector<engine::InstalledApp> MakerPackages(int count) {
    Apps apps;
    for (int i = 0; i < count; ++i) apps.push_back({"com.halvoric.game" + std::to_string(i), 1});
    return apps;
}

// The milestone follows the total after the scan, stored and new together. A total of 2 gives
// game_install_2 and 3 gives game_install_3, while 4 gives none. Twelve at once give
// game_install_10 alone, without the smaller milestones on the way.
TEST_F(GamesTest, InstallsAreRecordedOnceWithTheMilestoneOfTheirCount) {
    struct Row {
        const char* what;
        std::vector<std::string> storedBefore;
        Apps scan;
        std::vector<std::string> installEvents;
        std::vector<std::string> milestones;
        std::vector<std::string> storedAfter;
    };
    // Three of these five count. com.Halvoric.z fails on its capital letter and com.other.app has
    // no matching part, while org.com.halvoric.y passes because the match may sit anywhere in the
    // name.
    const Apps mixed = {{kPlimsa, 270},
                        {"com.quessel.x", 1},
                        {"com.other.app", 5},
                        {"com.Halvoric.z", 1},
                        {"org.com.halvoric.y", 3}};
    // Listed in scan order, because the install events and the stored list are both compared in
    // order.
    const std::vector<std::string> makers = {kPlimsa, "com.quessel.x", "org.com.halvoric.y"};
    std::vector<std::string> twelve;
    for (const auto& app : MakerPackages(12)) twelve.push_back(app.packageName);
    const std::vector<Row> rows = {
        {"first scan, a case-sensitive substring match", {}, mixed, makers, {"game_install_3"}, makers},
        {"the same scan again", makers, mixed, {}, {}, makers},
        {"twelve at once", {}, MakerPackages(12), twelve, {"game_install_10"}, twelve},
        {"one new beside a known one", {"a.com.halvoric"}, {{"a.com.halvoric", 1}, {"b.com.halvoric", 1}},
         {"b.com.halvoric"}, {"game_install_2"}, {"a.com.halvoric", "b.com.halvoric"}},
        {"a long stored list", {"a", "b", "c"}, {{"d.com.quessel", 1}}, {"d.com.quessel"}, {},
         {"a", "b", "c", "d.com.quessel"}},
    };
    // One world serves all the rows, so each row has to overwrite the stored list, the packages
    // and the events left by the one before.
    BuildGames();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The stored list decides what is new: a package already in it is neither reported nor
        // added again.
        storage->storedInstalledGames.SetValue(ListString{row.storedBefore});
        engine::PlatformBridge::Instance().SetInstalledPackages(row.scan);
        events.clear();
        games->CheckAppsInstalled();
        std::vector<std::string> installs;
        std::vector<std::string> milestones;
        for (const auto& [name, values] : events) {
            // The first parameter is the bundle id. An event without parameters would make at()
            // throw and fail the test.
            if (name == "game_install") installs.push_back(values.at(0).second);
            // rfind with position 0 is a prefix test. The trailing underscore keeps the plain
            // game_install event out of the milestones.
            if (name.rfind("game_install_", 0) == 0) milestones.push_back(name);
        }
        EXPECT_EQ(installs, row.installEvents);
        EXPECT_EQ(milestones, row.milestones);
        EXPECT_EQ(storage->storedInstalledGames.Value().list, row.storedAfter);
        // The list in memory mirrors the current scan, not the stored history. Scanning the same
        // packages again reports no install yet still holds three, and the row with a, b and c
        // stored holds just the one package scanned.
        EXPECT_EQ(games->halvoricAppsInstalled.size(), static_cast<std::size_t>(std::count_if(
                                                           row.scan.begin(), row.scan.end(), [](const auto& app) {
                                                               return InstalledGamesUtility::IsMakerPackage(app.packageName);
                                                           })));
    }
}

TEST_F(GamesTest, ARankedInstallCarriesItsRankAndState) {
    BuildGames();
    auto status = StatusAnswer();
    // The braces build an array with one object in it. State 0 is reported as "hyper" in the
    // install event.
    status["game_ranks"] = {{{"bundle_id", kPlimsa}, {"rank", 3}, {"state", 0}, {"app_type", 0}}};
    // The ranks arrive in the same answer that sets off the scan, and the install event already
    // carries them, so they have to be applied before the scan reports.
    InstallAndAnswer({{kPlimsa, 270}}, status);
    EXPECT_THAT(EventParameters("game_install"),
                ElementsAre(Pair("bundle_id", kPlimsa), Pair("game_rank", "3"), Pair("game_state", "hyper")));
}

// Checks which installed games are listed and in what order. Refused consent empties the list, an
// outdated game is left out, and the rest are sorted by last play or by rank, with the catalogue
// order settling games that have neither.
TEST_F(GamesTest, ThePlayedListIsFilteredAndOrdered) {
    struct Row {
        const char* what;
        TermsAndConditionsStatus consent;
        bool bySpeed;
        std::map<std::string, std::int32_t> played;
        nlohmann::json ranks;          // null: no status answer at all
        // Null leaves the key out of the answer altogether.
        nlohmann::json suppressed;     // "suppress_if_installed"
        std::map<std::string, bool> suppressionEnabled;
        std::vector<std::string> expected;
    };
    const auto rank = [](const std::string& id, int value) {
        return nlohmann::json{{"bundle_id", id}, {"rank", value}, {"state", 1}, {"app_type", 0}};
    };
    using C = TermsAndConditionsStatus;
    // By recency, morvetta played at 200 comes before plimsa at 100, and quill without a timestamp
    // goes last. By speed, rank 1 comes before rank 5 and the unranked morvetta follows.
    // Suppression takes both the answer naming the game and its switch set to true; a false or
    // absent switch leaves the game listed.
    const std::vector<Row> rows = {
        {"consent refused", C::Declined, false, {}, nullptr, nullptr, {}, {}},
        {"by recency, ravelin outdated", C::Accepted, false, {{kMorvetta, 200}, {kPlimsa, 100}}, nullptr, nullptr,
         {}, {kMorvetta, kPlimsa, kQuill}},
        {"undecided consent lists them", C::Unkown, false, {}, nullptr, nullptr, {}, {kPlimsa, kMorvetta, kQuill}},
        {"by speed without an answer: by order", C::Accepted, true, {}, nullptr, nullptr, {},
         {kPlimsa, kMorvetta, kQuill}},
        {"by speed, the unranked last", C::Accepted, true, {}, nlohmann::json::array({rank(kQuill, 1), rank(kPlimsa, 5)}),
         nullptr, {}, {kQuill, kPlimsa, kMorvetta}},
        {"suppressed and enabled", C::Accepted, false, {}, nlohmann::json::array(), nlohmann::json::array({kPlimsa}),
         {{kPlimsa, true}}, {kMorvetta, kQuill}},
        {"suppressed, not enabled", C::Accepted, false, {}, nlohmann::json::array(), nlohmann::json::array({kPlimsa}),
         {{kPlimsa, false}}, {kPlimsa, kMorvetta, kQuill}},
        {"suppressed, no switches", C::Accepted, false, {}, nlohmann::json::array(), nlohmann::json::array({kPlimsa}),
         {}, {kPlimsa, kMorvetta, kQuill}},
    };
    // The scan order differs from the catalogue order on purpose, so a list merely copied from the
    // scan would not pass. Ravelin at 150 is below its required 200.
    const Apps installed = {{kRavelin, 150}, {kPlimsa, 270}, {kMorvetta, 233}, {kQuill, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildGames(row.consent);
        // Set after BuildGames, which turns the sorting by speed off.
        config->sort_played_games_by_earning_speed.value = row.bySpeed;
        config->suppression_enabled.value = row.suppressionEnabled;
        // Written in every row, even when empty, so that no row is sorted by the timestamps of an
        // earlier one.
        storage->storedPlayedGamesTimestamps.SetValue(DictionaryStringInt{row.played});
        // Without ranks the scan is called directly, so no status answer exists. An empty array of
        // ranks is a different case: an answer arrives but ranks nothing.
        if (row.ranks.is_null()) {
            engine::PlatformBridge::Instance().SetInstalledPackages(installed);
            games->CheckAppsInstalled();
        } else {
            auto status = StatusAnswer();
            status["game_ranks"] = row.ranks;
            if (!row.suppressed.is_null()) status["suppress_if_installed"] = row.suppressed;
            InstallAndAnswer(installed, status);
        }
        EXPECT_EQ(Bundles(games->PlayedGames()), row.expected);
        // Ravelin counts as installed and as an update at the same time, whatever the consent.
        // Being missing from the played list therefore does not mean being missing from the phone.
        EXPECT_TRUE(games->IsGameInstalled(*LocalGamesSystem::FindGame(kRavelin)));
        EXPECT_TRUE(games->IsUpdate(*LocalGamesSystem::FindGame(kRavelin)));
        // The world goes before the next row builds its own; the fixture's pointers are invalid
        // until then.
        world.reset();
    }
}

// Recording an install depends on the package name alone, so it works without a catalogue. Listing
// and finding games need the catalogue's entries and come back empty.
TEST_F(GamesTest, AMissingCatalogueListsNothingAndFindsNoGame) {
    BuildGames();
    config->gaming_apps_data.value.reset();
    engine::PlatformBridge::Instance().SetInstalledPackages({{kPlimsa, 270}});
    games->CheckAppsInstalled();
    EXPECT_THAT(games->PlayedGames(), IsEmpty());
    EXPECT_FALSE(LocalGamesSystem::FindGame(kPlimsa).has_value());
    EXPECT_THAT(storage->storedInstalledGames.Value().list, ElementsAre(kPlimsa)) << "recorded all the same";
}

TEST_F(GamesTest, TheLaunchLinkCarriesTheEnvironmentAndGoesToTheGamesOwnPackage) {
    BuildGames();
    auto status = StatusAnswer("u-42");
    // The server is ten minutes ahead of the device.
    status["server_time"] = "2026-03-01T12:10:00.0000000Z";
    status["game_ranks"] = {{{"bundle_id", kPlimsa}, {"rank", 2}, {"state", 1}, {"app_type", 0}}};
    InstallAndAnswer({{kPlimsa, 270}}, status);
    // The scan has already logged an install event, which is not part of the launch.
    events.clear();
    // The last argument says whether the game is an update. An installed, current game opens
    // directly, without the popup.
    games->OpenStoreOrGame(*LocalGamesSystem::FindGame(kPlimsa), false, false);

    const auto links = engine::PlatformBridge::Instance().OpenedLinks();
    // Fatal, because the lines below index the first link.
    ASSERT_EQ(links.size(), 1u);
    const std::string prefix =
        "plimsa://play?deep_link_sub1=https://collector.test/collect&deep_link_sub2=https://api.test/v1"
        "&deep_link_sub3=staging&deep_link_sub4=True&deep_link_sub5=u-42&deep_link_sub6=";
    ASSERT_EQ(links[0].url.substr(0, prefix.size()), prefix) << links[0].url;
    // The timestamp is the link's last parameter, so what follows the prefix is the bare number.
    // The fatal prefix check above guarantees the text is long enough to cut.
    const long long sent = std::stoll(links[0].url.substr(prefix.size()));
    // 1772366400 is noon on the device's clock. The server's answer says 12:10, so the link has to
    // carry 600 seconds more; the tolerance of 5 covers the time that passes during the test.
    EXPECT_NEAR(sent, 1772366400 + 600, 5) << "the server's time";
    // Naming the package sends the link to this game even if another app handles the same scheme.
    EXPECT_EQ(links[0].package, kPlimsa);
    EXPECT_THAT(EventParameters("game_launch"),
                ElementsAre(Pair("bundle_id", kPlimsa), Pair("game_rank", "2"), Pair("game_state", "fast")));
    // The played list is sorted by these timestamps, and they stay on the device's clock without
    // the 600 seconds.
    EXPECT_NEAR(storage->storedPlayedGamesTimestamps.Value().dict.at(kPlimsa), 1772366400, 5) << "the device's time";
    EXPECT_EQ(games->LastClickedGame->bundle_id, kPlimsa);
}

TEST_F(GamesTest, InProductionTheLaunchLinkSaysSo) {
    // Must be set before BuildGames, so the environment is already there when the app becomes
    // ready.
    remoteConfig["trelvik_environment_data"] =
        nlohmann::json{{"api_endpoint", kApi}, {"collector_endpoint", kCollector}, {"environment_key", "production"}}
            .dump();
    BuildGames();
    // The fourth parameter turns to False in production, where staging sends True. The closing
    // ampersand makes the check cover the whole value.
    EXPECT_THAT(LocalGamesSystem::LaunchLink(*LocalGamesSystem::FindGame(kPlimsa)),
                ::testing::HasSubstr("&deep_link_sub3=production&deep_link_sub4=False&"));
}

// Follows the whole way from opening a game to the popup, the tap on its button and the store
// page. Consent decides whether the attribution kit takes part: accepted goes through it, while
// undecided and refused both open the store page without it.
TEST_F(GamesTest, MissingOrOutdatedGamesGoThroughTheInstallPopupToTheStore) {
    struct Row {
        const char* what;
        Apps installed;
        std::string game;
        TermsAndConditionsStatus consent;
        bool attributed;
        const char* buttonEvent;
    };
    using C = TermsAndConditionsStatus;
    // The order matters: the first row is the one expected to send the funnel step.
    const std::vector<Row> rows = {
        {"outdated, consent given", {{kRavelin, 150}}, kRavelin, C::Accepted, true, "update_button_clicked"},
        {"missing, consent undecided", {}, kPlimsa, C::Unkown, false, "install_button_clicked"},
        {"missing, consent refused", {}, kPlimsa, C::Declined, false, "install_button_clicked"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildGames(row.consent);
        // The bridge is shared between worlds, so links opened in an earlier row would otherwise
        // be counted here. The reset has to come before the packages are set.
        engine::PlatformBridge::Instance().Reset();
        // A fresh kit starts with no store requests, which lets the row expect exactly one.
        attribution = std::make_shared<kits::AttributionKit>();
        kits::Registry::Attribution.Install(attribution);
        engine::PlatformBridge::Instance().SetInstalledPackages(row.installed);
        games->CheckAppsInstalled();
        const GameItemData game = *LocalGamesSystem::FindGame(row.game);
        const bool isUpdate = games->IsUpdate(game);
        // Emptied so that the count of 1 below can come from this opening alone.
        storage->storedPlayedGamesTimestamps.SetValue({});
        events.clear();
        games->OpenStoreOrGame(game, false, isUpdate);
        // Gives the popup time to become the active state.
        world->RunFor(0.5);

        auto& popup = AppUIStates::Of(*world).installGame;
        ASSERT_EQ(ui->ActiveState(), &popup);
        EXPECT_EQ(InstallPopupController::IsUpdate, isUpdate);
        EXPECT_EQ(InstallPopupController::SelectedGameItemData->bundle_id, row.game);
        EXPECT_TRUE(engine::PlatformBridge::Instance().OpenedLinks().empty()) << "no game opened";
        // The game counts as played from the moment it is opened here, although so far just the
        // popup has appeared.
        EXPECT_EQ(storage->storedPlayedGamesTimestamps.Value().dict.count(row.game), 1u);
        // The funnel step goes out once over the installation's life.
        if (&row == &rows.front())
            EXPECT_THAT(EventParameters("funnel_event"), Contains(Pair("step", "install_button_tapped")));
        else
            EXPECT_THAT(EventParameters("funnel_event"), IsEmpty());

        auto* controller = world->FindFirst<InstallPopupController>();
        ASSERT_NE(controller, nullptr);
        auto* install = controller->GetUIStateData().Content()->Find("InstallButton");
        ASSERT_NE(install, nullptr);
        // Taps the node through the event system instead of calling the controller, so the button
        // must really be reachable. The node that took the click has to be the button itself.
        ASSERT_EQ(engine::EventSystem::Current(*world)->TapNode(*install).clicked, install);
        world->RunFor(1);
        EXPECT_THAT(EventParameters(row.buttonEvent),
                    ElementsAre(Pair("bundle_id", row.game), Pair("success", "true"), Pair("error_message", "")));
        EXPECT_NE(ui->ActiveState(), &popup) << "the popup closed";
        // Store pages are recorded under OpenedUrls, whereas launched games are recorded under
        // OpenedLinks.
        const auto links = engine::PlatformBridge::Instance().OpenedUrls();
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0], "https://play.google.com/store/apps/details?id=" + row.game);
        if (row.attributed) {
            ASSERT_EQ(attribution->OpenStoreRequests().size(), 1u);
            const auto& request = attribution->OpenStoreRequests()[0];
            EXPECT_EQ(request.appId, row.game);
            EXPECT_EQ(request.campaign, "trelvik");
            // Copied into a map for lookup by key. Reading a missing key with [] yields an empty
            // string, so the parameters whose values depend on the device are checked with count.
            std::map<std::string, std::string> parameters(request.parameters.begin(), request.parameters.end());
            EXPECT_EQ(parameters["pid"], "af_cross_promotion");
            EXPECT_EQ(parameters["c"], "trelvik");
            EXPECT_EQ(parameters.count("af_model"), 1u);
            EXPECT_EQ(parameters.count("af_os_version"), 1u);
            EXPECT_EQ(parameters.count("af_dp"), 0u);
        } else {
            EXPECT_THAT(attribution->OpenStoreRequests(), IsEmpty());
        }
        world.reset();
    }
}

// The kit is asked first because BuildGames accepts consent by default. When it gives no link, the
// plain store page is the fallback: nothing is open at 4.5 seconds, and at 5.5 the page is.
TEST_F(GamesTest, WithoutAStoreLinkFromTheKitTheStorePageOpensAfterFiveSeconds) {
    BuildGames();
    attribution->WithholdStoreLinks();
    // Called directly, so the popup and its delays do not shift the five seconds.
    games->InstallGameAndroid(*LocalGamesSystem::FindGame(kPlimsa), false);
    world->RunFor(4.5);
    EXPECT_TRUE(engine::PlatformBridge::Instance().OpenedUrls().empty());
    world->RunFor(1);
    EXPECT_THAT(engine::PlatformBridge::Instance().OpenedUrls(),
                ElementsAre("https://play.google.com/store/apps/details?id=" + kPlimsa));
}

TEST_F(GamesTest, AFailingScanKeepsTheLastGoodOneAndTheStatusAnswer) {
    BuildGames();
    InstallAndAnswer({{kPlimsa, 270}});
    ASSERT_THAT(games->halvoricAppsInstalled, ElementsAre(InstalledAppData{kPlimsa, 270}));
    events.clear();
    // The packages change along with the failure. If the scan still got through, version 300 or
    // morvetta would show up in the checks below.
    engine::PlatformBridge::Instance().SetInstalledPackages({{kPlimsa, 300}, {kMorvetta, 233}});
    engine::PlatformBridge::Instance().SetFailure(engine::PlatformBridge::Service::PackageManager,
                                                  "package manager has died");
    // Drops the first status request, so the one counted below is the one sent during the failure.
    http->ClearRequests();
    RouteStatus(StatusAnswer("user-9"));
    RequestStatus();

    // The new user id shows that this second answer was applied, not the first one left standing.
    EXPECT_EQ(ids->TrelvikUserIdText(), "user-9") << "the answer applied";
    ASSERT_TRUE(server->ResponseCheckStatus().has_value());
    const auto sent = RequestsTo(Api("/user/check_status"));
    ASSERT_EQ(sent.size(), 1u);
    const auto payload = Payload(sent[0]);
    // The request still reports version 270 from the last good scan, rather than an empty list
    // that would read as the game being removed.
    EXPECT_EQ(payload["installed_games"], nlohmann::json::parse(R"([{"bundle_id":"com.halvoric.plimsa","version":270}])"));
    EXPECT_TRUE(payload.contains("available_games")) << payload.dump();
    EXPECT_THAT(games->halvoricAppsInstalled, ElementsAre(InstalledAppData{kPlimsa, 270}));
    // Morvetta was never seen by a working scan, so it is neither reported nor stored.
    EXPECT_THAT(EventNames(), Not(Contains("game_install")));
    EXPECT_THAT(storage->storedInstalledGames.Value().list, ElementsAre(kPlimsa));
}

}  // namespace
}  // namespace trelvik::testing
