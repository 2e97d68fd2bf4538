#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik::test {

// Reads `text` the way the remote-configuration items do: records, and lists and maps
// of them, through RecordJson's rules.
template <class T>
T ParseRecord(const std::string& text) {
    T value{};
    RecordJson::Read(nlohmann::json::parse(text), value);
    return value;
}

// Writes the record and reads it back; a member written under a name the reader
// does not know comes back as its default and fails the comparison.
template <class T>
T RoundTrip(const T& record) {
    nlohmann::json j = record;
    return nlohmann::json::parse(j.dump()).get<T>();
}

// The message of the RecordParseError that reading `text` as T throws; "" when it reads.
template <class T>
std::string ParseErrorOf(const std::string& text) {
    try {
        (void)ParseRecord<T>(text);
    } catch (const RecordParseError& e) {
        return e.what();
    }
    return "";
}

}  // namespace trelvik::test
