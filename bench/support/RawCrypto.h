#pragma once

// The references of the envelope benchmarks: AES-256-GCM straight through
// OpenSSL, and payloads of a chosen size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace benchsupport {

using RawKey = std::array<std::uint8_t, 32>;

// nonce | ciphertext | tag of the bytes.
std::string RawGcmSeal(std::string_view plain, const RawKey& key);
// The plain bytes of RawGcmSeal's output; empty when it does not open.
std::string RawGcmOpen(std::string_view sealed, const RawKey& key);

// A JSON object of about `bytes` bytes when dumped: a list of small events,
// each with an id, a name, an amount and an e-mail address.
nlohmann::json PayloadOfSize(std::size_t bytes);

}  // namespace benchsupport
