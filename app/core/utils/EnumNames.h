#pragma once

#include <optional>
#include <string_view>

namespace trelvik {

// Names of an enumeration's members, for the enumerations that are read from
// texts (stored values, remote configuration, the string table). Specialise
// it next to the enumeration:
//
//   template <> struct EnumNames<Colour> {
//       static constexpr std::string_view TypeName = "Colour";
//       static std::optional<Colour> Parse(std::string_view name);  // exact, case-sensitive
//   };
template <class T>
struct EnumNames;

}  // namespace trelvik
