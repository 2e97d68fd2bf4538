#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace kits {

// One connect as the app made it: plain, or with an app token and options.
struct OfferwallConnectCall {
    bool plain = true;
    std::string appToken;
    std::map<std::string, std::string> options;
};

// A placement of the offer-wall kit: content is requested, becomes ready and
// is shown.
struct OfferwallPlacement {
    std::string name;
    bool contentReady = false;
    int contentRequests = 0;
    int shows = 0;
};

// The simulated offer-wall kit. It records what the app asked and answers at
// once by default; tests and the runner hold its connect or its content and
// let them through later. Called and raising on the main thread.
class OfferwallKit {
public:
    static constexpr const char* kUserIdOption = "TJC_OPTION_USER_ID";

    virtual ~OfferwallKit() = default;

    // ---- what the app calls
    void Connect();
    void Connect(const std::string& appToken, const std::map<std::string, std::string>& options);
    bool IsConnected() const { return _connected; }
    void SetCustomParameter(const std::string& text) { _customParameter = text; }
    std::shared_ptr<OfferwallPlacement> CreatePlacement(const std::string& name);
    bool IsContentReady(const OfferwallPlacement& placement) const { return placement.contentReady; }
    void RequestContent(OfferwallPlacement& placement);
    void ShowContent(OfferwallPlacement& placement);

    engine::Event<> OnConnectSuccess;
    engine::Event<const std::string&> OnContentShown;      // the placement's name
    engine::Event<const std::string&> OnContentDismissed;  // the placement's name

    // ---- scripting
    // While held, connects and content requests wait for Release.
    void HoldConnect(bool hold) { _holdConnect = hold; }
    void HoldContent(bool hold) { _holdContent = hold; }
    // Lets a held connect succeed and held content become ready.
    void Release();
    // The user leaves the wall that is shown (the device's back inside it).
    // False when no wall is shown.
    bool Dismiss();

    // ---- what was asked
    const std::vector<OfferwallConnectCall>& Connects() const { return _connects; }
    const std::string& CustomParameter() const { return _customParameter; }
    const std::vector<std::shared_ptr<OfferwallPlacement>>& Placements() const { return _placements; }
    // The placement whose content is on screen, or null.
    const OfferwallPlacement* Showing() const { return _showing.get(); }
    int TotalShows() const { return _totalShows; }

private:
    void Connected();

    bool _connected = false;
    bool _connectPending = false;
    bool _holdConnect = false;
    bool _holdContent = false;
    std::string _customParameter;
    std::vector<OfferwallConnectCall> _connects;
    std::vector<std::shared_ptr<OfferwallPlacement>> _placements;
    std::shared_ptr<OfferwallPlacement> _showing;
    int _totalShows = 0;
};

// The simulated survey kit: initialised with an app token and a user id, it
// launches its wall when asked. Nothing comes back.
class SurveyKit {
public:
    struct InitCall {
        std::string appToken;
        std::string userId;
    };

    virtual ~SurveyKit() = default;
    void Init(const std::string& appToken, const std::string& userId) { _inits.push_back({appToken, userId}); }
    void LaunchOfferwall() { ++_launches; }

    const std::vector<InitCall>& Inits() const { return _inits; }
    int Launches() const { return _launches; }

private:
    std::vector<InitCall> _inits;
    int _launches = 0;
};

}  // namespace kits
