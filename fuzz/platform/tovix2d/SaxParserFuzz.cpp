#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tovix2d/platform/SAXParser.h"

namespace {
// Touches every byte the parser hands out, so that a read outside the input is caught.
class Reader : public tovix2d::SAXDelegator {
public:
  void startElement(void*, const char* name, const char** atts) override {
    sum += std::strlen(name);
    for (std::size_t i = 0; atts[i] && atts[i + 1]; i += 2) sum += std::strlen(atts[i]) + std::strlen(atts[i + 1]);
  }
  void endElement(void*, const char* name) override { sum += std::strlen(name); }
  void textHandler(void*, const char* s, std::size_t len) override {
    for (std::size_t i = 0; i < len; ++i) sum += static_cast<unsigned char>(s[i]);
  }
  std::size_t sum = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes: nothing past it may be read.
  std::vector<char> bytes(data, data + size);
  Reader reader;
  tovix2d::SAXParser parser;
  parser.setDelegator(&reader);
  parser.parse(bytes.data(), bytes.size());
  return static_cast<int>(reader.sum & 0);
}
