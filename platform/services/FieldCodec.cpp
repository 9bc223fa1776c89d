/*
 * Turns fields into one byte string and back, each name and value preceded by its length in four
 * bytes, high byte first. The name "a" with the value "bc" takes 4+1+4+2 = 11 bytes.
 */
#include "services/FieldCodec.h"

#include <cstdint>

namespace services {

namespace {

void putLength(std::string& out, std::size_t n) {
  const auto v = static_cast<uint32_t>(n);
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

bool chunk(const std::string& body, std::size_t& at, std::string& out, std::string& why) {
  // The caller keeps at within body, so this subtraction cannot wrap.
  if (body.size() - at < 4) {
    why = "cut length at byte " + std::to_string(at);
    return false;
  }
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) {
    n = (n << 8) | static_cast<uint8_t>(body[at + static_cast<std::size_t>(i)]);
  }
  at += 4;
  // Compared with what remains, since adding n to at could overflow where size_t has 32 bits.
  if (n > body.size() - at) {
    why = "length " + std::to_string(n) + " past the end at byte " + std::to_string(at);
    return false;
  }
  out.assign(body, at, n);
  at += n;
  return true;
}

}  // namespace

std::string encodeFields(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    putLength(out, name.size());
    out += name;
    putLength(out, value.size());
    out += value;
  }
  return out;
}

std::optional<Fields> decodeFields(const std::string& body, std::string& why) {
  Fields fields;
  std::size_t at = 0;
  while (at < body.size()) {
    // Tested before the next pair is read, so exactly kMaxFields fields still pass.
    if (fields.size() >= kMaxFields) {
      why = "more than " + std::to_string(kMaxFields) + " fields";
      return std::nullopt;
    }
    std::string name;
    std::string value;
    if (!chunk(body, at, name, why) || !chunk(body, at, value, why)) {
      return std::nullopt;
    }
    // A repeated name fails the whole body instead of one value silently winning.
    if (!fields.emplace(std::move(name), std::move(value)).second) {
      why = "a field named twice";
      return std::nullopt;
    }
  }
  return fields;
}

}  // namespace services
