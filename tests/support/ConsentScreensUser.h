#pragma once

// The tests that boot the app answer its consent screens with the runner's
// simulated user (tools/trelvik/ConsentScreensUser.h).

#include "tools/trelvik/ConsentScreensUser.h"

namespace trelvik::testing {

using ConsentScreensUser = tools::ConsentScreensUser;

}  // namespace trelvik::testing
