#include "tools/devbackend/DevBackendOptions.h"

namespace devbackend {

trelvik::AdSpecialOfferConfig DevEconomy::DefaultAdSpecialOffer() {
    trelvik::AdSpecialOfferConfig config;
    config.enabled = true;
    config.entries = {
        {"trelvik", 0, 100, 5, 600, 30},
        {"trelvik", 3, 150, 8, 600, 30},
        {"ad_fallback", 0, 150, 10, 300, 10},
        {"restricted", 0, 20, 3, 1800, 60},
    };
    return config;
}

}  // namespace devbackend
