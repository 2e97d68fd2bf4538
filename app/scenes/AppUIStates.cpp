#include "app/scenes/AppUIStates.h"

namespace trelvik {

AppUIStates::AppUIStates(engine::World& /*world*/) {
    loading.openInstant = true;
    loading._screenName = "loading";

    home._screenName = "home";
    ban._screenName = "ban";
    restricted._screenName = "restricted";
    restrictedRegion._screenName = "restricted_region";
    noInternet._screenName = "no_internet";
    serverError._screenName = "server_error";
}

}  // namespace trelvik
