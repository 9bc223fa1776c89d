// Any sequence of the game's requests, from three accounts, with any fields: the first byte
// of each request picks the account and the path, the rest is a field body.
//
// The store is made once, on an in-memory database that a connection of the target's own
// shares, and every input empties each of its tables first: making the schema anew was three
// quarters of an input's time.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "services/Catalogue.h"
#include "services/FieldCodec.h"
#include "services/Store.h"

namespace {

constexpr const char* kDatabase = "file:catalogue-fuzz?mode=memory&cache=shared";

struct Kept {
  services::Store store{kDatabase};
  sqlite3* own = nullptr;
  std::string empty;  // a DELETE for each table the store made

  Kept() {
    if (sqlite3_open_v2(kDatabase, &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) std::abort();
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(own, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr) !=
        SQLITE_OK) {
      std::abort();
    }
    while (sqlite3_step(tables) == SQLITE_ROW) {
      empty += std::string("DELETE FROM \"") + reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)) + "\";";
    }
    sqlite3_finalize(tables);
  }
};

}  // namespace

// Before any database is opened: the store's name is a URI.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sqlite3_config(SQLITE_CONFIG_URI, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Kept* const kept = new Kept();  // kept for the process
  if (sqlite3_exec(kept->own, kept->empty.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  services::Store& store = kept->store;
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
