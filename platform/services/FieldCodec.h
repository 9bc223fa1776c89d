#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace services {

// A request's or reply's named fields. Both sides write and read one form: per field a 32-bit
// big-endian name length, the name, a 32-bit value length and the value's bytes.
using Fields = std::map<std::string, std::string>;

constexpr std::size_t kMaxFields = 1024;

std::string encodeFields(const Fields& fields);

// The fields of a body, or nothing with the reason in why: a length past the end, a cut
// length, a repeated name or more than kMaxFields fields.
std::optional<Fields> decodeFields(const std::string& body, std::string& why);

}  // namespace services
