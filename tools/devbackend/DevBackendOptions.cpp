#include "tools/devbackend/DevBackendOptions.h"

namespace devbackend {

// The app's served "ad_special_offer_config" (assets/remote_config_served.json),
// so that what the app shows is what the backend pays.
trelvik::AdSpecialOfferConfig DevEconomy::DefaultAdSpecialOffer() {
    trelvik::AdSpecialOfferConfig config;
    config.enabled = true;
    config.entries = {
        {"trelvik", 0, 50, 5, 3600, 30},
        {"trelvik", 7, 80, 8, 3600, 30},
    };
    return config;
}

}  // namespace devbackend
