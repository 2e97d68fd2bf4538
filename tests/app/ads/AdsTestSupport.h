/*
 * Prepares an ads system whose mediation, pre-bid, attribution and server sides are simulated, and
 * records what it emits. SetUp installs new kits, sets the remote configuration texts and
 * subscribes to events and log lines; BuildAds then builds the world and scripts the server's
 * answers. A test can set kit outcomes before BuildAds, then calls Initialize itself, runs frames
 * and reads the recorded vectors through the helpers. TearDown ends the subscriptions before the
 * base class takes down the rest.
 */
#pragma once

// The ads system over the scripted transport, with the simulated mediation
// and pre-bid kits, the analytics events and the "Ads" log lines recorded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ads/TR_AdsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/logging/LogUtils.h"
#include "kits/admediation/SimulatedAdMediationKit.h"
#include "kits/attribution/AttributionKit.h"
#include "kits/prebid/PreBidKit.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {

// One ad unit per format. Tests name these ids, as AdRevenueTest does with "rew-1", so a change
// here must be made there too.
inline const char* const kUnits = R"({"interstitial_units":[{"android_applovin":"int-1","refresh_cycle":[5]}],
                               "rewarded_units":[{"android_applovin":"rew-1","refresh_cycle":[5]}]})";

// One analytics event with the game time it was logged at.
struct AdEvent {
    std::string name;
    double time = 0;
    TR_AnalyticsSystem::Parameters parameters;

    // The text of a parameter ("" when absent).
    std::string Text(const std::string& parameter) const {
        for (const auto& p : parameters)
            if (p.parameterName() == parameter) return p.ValueText();
        return "";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& p : parameters) names.push_back(p.parameterName());
        return names;
    }
};

class AdsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // The registry is shared by the whole process, so SetUp replaces the kits each time and
        // their records start from nothing.
        kit = std::make_shared<kits::SimulatedAdMediationKit>();
        kits::Registry::AdMediation.Install(kit);
        prebid = std::make_shared<kits::SimulatedPreBidKit>();
        kits::Registry::PreBid.Install(prebid);
        attribution = std::make_shared<kits::AttributionKit>();
        kits::Registry::Attribution.Install(attribution);
        remoteConfig["ad_system_config"] = R"({"request_balance_delay": 2.0})";
        remoteConfig["ad_units_data"] = kUnits;
        // Cleared because a test may call TearDown and SetUp again in its own body to start over.
        adsLines.clear();
        events.clear();
        logged.clear();
        eventsLogged = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                std::string line = name;
                for (const auto& parameter : parameters)
                    line += " " + parameter.parameterName() + "=" + std::visit(
                                [](const auto& value) {
                                    // The generic lambda formats whichever alternative the variant
                                    // holds. A stream writes six significant digits by default, so
                                    // a double 0.0125 stays 0.0125 but 1234567.0 becomes
                                    // 1.23457e+06.
                                    std::ostringstream text;
                                    text << value;
                                    return text.str();
                                },
                                parameter.parameterValue());
                events.push_back(line);
                // An event logged with no world in place gets time 0.
                logged.push_back({name, world ? world->Time() : 0.0, parameters});
            });
        logging = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "Ads") adsLines.push_back(record.GetMessage());
        });
    }
    void TearDown() override {
        // Ended first, so that nothing logged while the base class tears down reaches the recorded
        // vectors.
        logging = {};
        eventsLogged = {};
        ServerTest::TearDown();
    }

    void BuildAds() {
        BuildReady([this](engine::World& w) {
            ads = &w.CreateObject("TR_AdsSystem")->AddComponent<TR_AdsSystem>();
            w.CreateObject("TR_AppsFlyerSystem")->AddComponent<TR_AppsFlyerSystem>();
        });
        ads = TR_AdsSystem::Instance();
        RouteStatus(StatusAnswer());
        RouteBalance(BalanceAnswer());
        RoutePayouts();
        // Answers are looked up when a request arrives, so a test may fill collectorAnswers after
        // BuildAds too. With {500, 0} the first post gets 500, the second times out and the third
        // gets 200.
        http->On(engine::HttpMethod::Post, kCollector).ReplyWith([this](const engine::HttpRequest&) {
            const int status = collectorAnswers.empty() ? 200 : collectorAnswers.front();
            if (!collectorAnswers.empty()) collectorAnswers.erase(collectorAnswers.begin());
            if (status == 0) return engine::HttpResponse::Failure(engine::HttpError::Timeout);
            return engine::HttpResponse::FromStatus(status, R"({"status":"ok"})");
        });
    }

    // Matches a whole line, not a part of one. The loop variable hides the member logged, which
    // holds analytics events.
    bool Logged(const std::string& line) const {
        for (const auto& logged : adsLines)
            if (logged == line) return true;
        return false;
    }

    std::vector<std::string> CollectorRequestIds() const {
        std::vector<std::string> ids;
        // at() throws when a payload has no request_id, so such a record is not silently left out.
        for (const auto& request : RequestsTo(kCollector)) ids.push_back(Payload(request).at("request_id"));
        return ids;
    }

    // The events of that name, in order.
    std::vector<AdEvent> Events(const std::string& name) const {
        std::vector<AdEvent> found;
        for (const auto& event : logged)
            if (event.name == name) found.push_back(event);
        return found;
    }
    std::size_t Count(const std::string& name) const { return Events(name).size(); }
    // The attribution events' names, in order.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> names;
        for (const auto& event : attribution->Events()) names.push_back(event.name);
        return names;
    }

    std::shared_ptr<kits::SimulatedAdMediationKit> kit;
    std::shared_ptr<kits::AttributionKit> attribution;
    std::vector<AdEvent> logged;
    std::shared_ptr<kits::SimulatedPreBidKit> prebid;
    // Not owned here: the component lives in the world that BuildAds makes.
    TR_AdsSystem* ads = nullptr;
    // The collector's answers in turn (0: a time-out); then 200.
    std::vector<int> collectorAnswers;
    std::vector<std::string> adsLines;
    // "name param=value ..." of each analytics event.
    std::vector<std::string> events;
    // Declared last, hence destroyed first: the handlers write to the vectors above and must end
    // before them.
    engine::ScopedSubscription logging, eventsLogged;
};

}  // namespace trelvik::testing
