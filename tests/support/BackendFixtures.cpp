/*
 * Finds the backend's JSON fixtures in the source tree and reads them as text or parsed JSON. The
 * path builds on __FILE__, so the sources must still be where they were compiled.
 */
#include "tests/support/BackendFixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace trelvik::testsupport {

std::string BackendFixturePath(std::string_view name) {
    // This file is tests/support/BackendFixtures.cpp; the fixtures are in tests/data/backend.
    const auto tests = std::filesystem::path(__FILE__).parent_path().parent_path();
    return (tests / "data" / "backend" / std::string(name)).string();
}

std::string ReadBackendFixture(std::string_view name) {
    const auto path = BackendFixturePath(name);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty buffer sets the stream's fail bit, so an empty file counts as unreadable
    // too.
    if (!file || !(text << file.rdbuf())) {
        ADD_FAILURE() << "cannot read the backend fixture " << path;
        return {};
    }
    return text.str();
}

nlohmann::json ReadBackendFixtureJson(std::string_view name) {
    return nlohmann::json::parse(ReadBackendFixture(name));
}

}  // namespace trelvik::testsupport
