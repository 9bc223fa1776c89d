// Any sequence of the game's requests, from three accounts, with any fields: the first byte
// of each request picks the account and the path, the rest is a field body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/Catalogue.h"
#include "services/FieldCodec.h"
#include "services/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::Store store(":memory:");
  const char* accounts[] = {"FCA", "FCB", "FCC"};
  for (const char* a : accounts) store.addUser(a, std::string("credential-") + a);
  int64_t clock = 1700000000;
  services::Catalogue catalogue([&clock] { return clock++; });
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Requests are separated by 0xFE bytes.
  std::size_t at = 0;
  while (at < input.size()) {
    std::size_t end = input.find('\xfe', at);
    if (end == std::string::npos) end = input.size();
    const std::string one = input.substr(at, end - at);
    at = end + 1;
    if (one.empty()) continue;
    const unsigned pick = static_cast<unsigned char>(one[0]);
    const auto& paths = services::Catalogue::paths();
    const std::string& path = paths[(pick >> 2) % paths.size()];
    std::string why;
    const auto fields = services::decodeFields(one.substr(1), why);
    if (!fields) continue;
    services::Fields out;
    const std::string me = accounts[pick % 3];
    services::RequestContext context{me, store};
    catalogue.handle(path, *fields, out, context);
    auto ids = out.find("Message-Id");
    if (ids != out.end() && ids->second.find(std::string(1, '\0')) != std::string::npos) __builtin_trap();
  }
  return 0;
}
