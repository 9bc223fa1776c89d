#pragma once

#include <cstdint>
#include <optional>

namespace TimeUtility {

// Whether two epoch times fall on the same calendar day: shifted by offset seconds and taken
// as UTC when an offset is given, else as local time. Empty when a time does not convert.
std::optional<bool> isSameDay(std::uint64_t t1, std::uint64_t t2, std::optional<int> offset = std::nullopt);

}  // namespace TimeUtility
