#pragma once

// The golden JSON answers of the backend, shared by the app's tests and the
// development backend's: tests/data/backend/<name>.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace trelvik::testsupport {

// The folder of the backend fixtures in the source tree.
std::string BackendFixturePath(std::string_view name);
// The fixture's text; fails the test (and returns "") when it cannot be read.
std::string ReadBackendFixture(std::string_view name);
nlohmann::json ReadBackendFixtureJson(std::string_view name);

}  // namespace trelvik::testsupport
