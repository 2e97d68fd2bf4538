#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace trelvik::storage {

// What stored items need of the storage system and the preference store,
// kept apart from StorageSystem so the item templates do not depend on it.

// The storage system exists and has finished Initialize.
bool IsInitialized();
// The storage cipher exists (it is made at the start of Initialize).
bool HasCipher();
std::string Encrypt(std::string_view plainText);
std::string Decrypt(std::string_view encrypted);

// The current world's preference store; reads give "" and writes do nothing
// when there is none.
std::string ReadPref(std::string_view key);
void WritePref(std::string_view key, std::string_view value);

}  // namespace trelvik::storage
