// Any response field's bytes through responseBodyString.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Qen/Interface/CustomizeRequest.h"

namespace {

// A request whose response field is the input.
class FixedResponse : public Qen::CustomizeRequest {
public:
  explicit FixedResponse(std::vector<int8_t> bytes) : m_bytes(std::move(bytes)) {}
  int addRequestBody(const char*, const void*, int, bool) override { return 0; }
  int sendAndReceive(const char*) override { return 0; }
  // Ignores the field name and replaces whatever out held, so the caller gets the input's bytes,
  // zero bytes included, for any field.
  int responseBody(const char*, std::vector<int8_t>& out) override {
    out = m_bytes;
    return 0;
  }

private:
  std::vector<int8_t> m_bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<int8_t> bytes(size);
  if (size > 0) std::memcpy(bytes.data(), data, size);
  FixedResponse request(bytes);
  // Starts non-empty so that stale text is caught: for an empty body the expected length is 0, and
  // a leftover "old" would trap.
  std::string text = "old";
  if (request.responseBodyString("Body", text) != 0) __builtin_trap();
  // The text must stop at the first zero byte: 41 42 00 43 gives an expected length of 2, while
  // input without a zero is expected whole. The size check keeps memchr off an empty input's
  // pointer.
  const void* zero = size > 0 ? std::memchr(data, 0, size) : nullptr;
  const std::size_t expected = zero != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - data) : size;
  if (text.size() != expected || (expected > 0 && std::memcmp(text.data(), data, expected) != 0)) __builtin_trap();
  return 0;
}
