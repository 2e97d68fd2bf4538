#include "app/scenes/AppUIStates.h"

namespace trelvik {

AppUIStates::AppUIStates(engine::World& /*world*/) {
    loading.openInstant = true;
    loading._screenName = "loading";

    home._screenName = "home";
}

}  // namespace trelvik
