#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kits {

// A pre-bid response or error, as the second ad network hands it to the
// mediation kit (an opaque token for the app).
struct PreBidResponse {
    std::string slotId;
    std::string token;
};
struct PreBidError {
    int code = 0;
    std::string message;
};

// The second ad network's pre-bid kit: initialised once with its app id; a
// video request for a slot answers with a response or an error, on any
// thread (the app hands it to the main thread).
class PreBidKit {
public:
    using SuccessCallback = std::function<void(const PreBidResponse&)>;
    using FailureCallback = std::function<void(const PreBidError&)>;

    virtual ~PreBidKit() = default;
    virtual void Initialize(std::string appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetMraidPolicy(std::string policy) = 0;
    virtual void SetMraidSupportedVersions(std::vector<std::string> versions) = 0;
    // The mediation network that will use the bids.
    virtual void SetAdNetworkInfo(std::string network) = 0;
    virtual void SetUseGeoLocation(bool use) = 0;
    virtual void LoadVideoAd(int width, int height, std::string slotId, SuccessCallback onSuccess,
                             FailureCallback onFailure) = 0;
};

// The simulated pre-bid kit: records what the app asked and answers every
// video request with a response (the default) or the error it was told, on
// the main thread after a delay.
class SimulatedPreBidKit : public PreBidKit {
public:
    void Initialize(std::string appId) override;
    bool IsInitialized() const override;
    void SetMraidPolicy(std::string policy) override;
    void SetMraidSupportedVersions(std::vector<std::string> versions) override;
    void SetAdNetworkInfo(std::string network) override;
    void SetUseGeoLocation(bool use) override;
    void LoadVideoAd(int width, int height, std::string slotId, SuccessCallback onSuccess,
                     FailureCallback onFailure) override;

    // ---- how it answers
    void AnswerWith(double delaySeconds = 0.2);
    void FailWith(PreBidError error, double delaySeconds = 0.2);

    // ---- what was asked
    struct VideoRequest {
        int width = 0;
        int height = 0;
        std::string slotId;
    };
    std::string AppId() const;
    std::string MraidPolicy() const;
    std::vector<std::string> MraidVersions() const;
    std::string AdNetwork() const;
    bool UsesGeoLocation() const;
    std::vector<VideoRequest> VideoRequests() const;

private:
    mutable std::mutex _mutex;
    bool _initialized = false;
    std::string _appId;
    std::string _mraidPolicy;
    std::vector<std::string> _mraidVersions;
    std::string _network;
    bool _geoLocation = false;
    std::vector<VideoRequest> _requests;
    bool _fail = false;
    PreBidError _error;
    double _delay = 0.2;
};

}  // namespace kits
