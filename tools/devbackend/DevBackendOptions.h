#pragma once

// How a development backend is set up: where it listens, its scenario, its
// key and data folder, and the economy it applies.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/backend/encryption/EnvelopeCipher.h"
#include "app/records/backend/AdMilestoneCoinMultipliers.h"
#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "tools/devbackend/Scenario.h"

namespace devbackend {

// What the backend pays and allows. The backend alone decides the coins a
// milestone is worth; the amount a client names in its record is only checked
// against it.
struct DevEconomy {
    // Money value of one coin, in the user's currency ("USD").
    double moneyPerCoin = 0.00001;
    std::int32_t startBalance = 0;
    std::int32_t coinGoal = 100000;
    std::int32_t coinGoalBonus = 10000;
    bool coinGoalEnabled = true;
    float cashoutFrequencyHours = 24.0f;
    float cashoutMax = 100.0f;
    // A new payout is "pending" this long, then "success" (or earlier through SettlePayout).
    std::chrono::seconds payoutSettleTime{60};

    // Coins of each milestone except the ad special offer's, by milestone id
    // (the interstitial placements' "<placement>_ad_watched" among them). A
    // milestone not listed credits nothing.
    std::map<std::string, std::int32_t> milestoneCoins = {
        {"app_resume_ad_watched", 50},
        {"interstitial_ad_watched", 30},
        // The placements of the app's served "interstitial_placements".
        {"install_game_to_home_ad_watched", 1},
        {"cashout_data_to_home_ad_watched", 2},
    };
    // The least time between two credited interstitial milestones of a user
    // (the served "min_time_between_ads"); a second one within it credits nothing.
    std::chrono::duration<double> minTimeBetweenAds{60.0};
    // The ad special offer ("ad_special_offer_watched"): its coins and limits per
    // user type and active period, the same record the app's remote configuration
    // carries (by default the app's served one; the runner hands over what it serves).
    trelvik::AdSpecialOfferConfig adSpecialOffer = DefaultAdSpecialOffer();
    // Sent in every status answer, and applied by the backend to the milestone of the same name.
    trelvik::AdMilestoneCoinMultipliers milestoneMultipliers{1.0f, 1.0f};

    // The money safe.
    std::int32_t moneySafeKeysToOpen = 3;
    float moneySafeEarnings = 0.5f;
    std::chrono::hours moneySafeRelock{24};

    // What the PayPal sign-in answers report.
    std::int32_t paypalAccountsCount = 1;
    std::int32_t paypalMaxAccounts = 3;

    // What the face-check answers report: the accounts the face is known
    // with, and the most allowed.
    std::int32_t faceAccountsCount = 1;
    std::int32_t faceMaxAccounts = 3;

    static trelvik::AdSpecialOfferConfig DefaultAdSpecialOffer();
};

struct DevBackendOptions {
    // 0: any free port.
    int port = 0;
    // The scenario of every user without one of their own.
    Scenario scenario = Scenario::Normal;
    // The data folder: the key pair (generated at first start) and, with
    // keepState, the users. Empty: nothing is kept on disk, and a key pair is
    // generated for the run unless one is given below.
    std::filesystem::path dataDir;
    // The key pair to use instead of the data folder's (tests share one per process).
    std::optional<trelvik::BackendPrivateKey> privateKey;
    // Keep the users in <dataDir>/state.json across restarts (needs a data folder).
    bool keepState = false;
    DevEconomy economy;
    // How long the "slow" scenario holds every answer: past the client's 20-second time-out.
    std::chrono::milliseconds slowAnswerDelay{25000};
    // The threads that serve connections (each holds one connection while it
    // lasts), so a few slow or stalled clients leave the others served.
    int workers = 64;
    // How long one read or one write on a connection may wait before the
    // connection is closed.
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000};
    // The key the ping endpoint expects in "Api-Key".
    std::string pingKey = "9f1c2e7a4b8d06f35a1e9c7b2d4f6a8e0c3b5d7f9a1e2c4b6d8f0a2c4e6b8d0f";
    // The backend's clock (must be safe to call from any thread); none: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;
    // One line per request and per warning; never a payload or a secret. None: quiet.
    std::function<void(const std::string&)> log;
};

}  // namespace devbackend
