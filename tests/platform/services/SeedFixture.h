#pragma once

// A small invented catalogue for the loopback service, written by the data builder's writer.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "romgen/MasterProfileWriter.h"
#include "romgen/ServiceSeedWriter.h"
#include "TempFolder.h"

namespace seedfixture {

using W = romgen::ServiceSeedWriter;
using M = romgen::MasterProfileWriter;

// A master holding only its name: an empty party passes every record check.
inline M::Profile master(const std::string& name) {
  M::Profile p;
  p.name = name;
  p.comment = name + " says hello";
  return p;
}

// The seeded masters in seed order, each with its party rank as the client asks (1-8).
inline std::vector<std::pair<std::string, uint32_t>> masters() {
  return {{"Ada", 1}, {"Bo", 1}, {"Cy", 1}, {"Di", 3}, {"Ed", 8}, {"Fay", 2}};
}
constexpr uint64_t kOfficialId = 5001;
constexpr uint32_t kOfficialAvatar = 10003;
constexpr uint64_t kEntryCount = 70000;

// The seed files, by name.
inline std::map<std::string, std::string> files() {
  const auto n = [](long long v) { return W::number(v); };
  return {
      {"config.csv", W::csv({{W::text("pro"), n(1), n(3), n(0), n(4), n(0), n(1), n(0), n(1)}})},
      {"marriage_meeting.csv",
       W::csv({{W::text("Pebblet"), n(12), n(3), n(1), n(24), n(180), n(60), n(95), n(110), n(70), n(55), n(4), n(9),
                n(0), n(0), n(0), n(20), n(5), n(0), n(0), n(0)}})},
      {"shop.csv", W::csv({{n(3)}, {n(42)}})},
      {"ranking.csv", W::csv({{n(1), W::text("moon"), W::text("Tarrow"), n(1480)},
                              {n(2), W::text(""), W::text("Ilsebet"), n(1325)},
                              {n(3), W::text("slow"), W::text("Corm"), n(900)}})},
      {"present_condition.csv",
       W::csv({{W::text("gift-1"), n(0), n(0), n(0)}, {W::text("gift-2"), n(1), n(2), n(10)}})},
      {"present.csv", W::csv({{W::text("gift-1"), n(3), n(5), W::text("Welcome"), W::text("Five tonics.")},
                              {W::text("gift-2"), n(17), n(1), W::text("Arena"), W::text("Ten wins.")}})},
      {"notice.csv", W::csv({{n(1767225600), n(1798761600), W::text("Season"), W::text("Opens."), W::text("11")},
                             {n(1767225600), n(1798761600), W::text("Hours"), W::text("Tuesdays."), W::text("03")}})},
      {"master.bin", [] {
         std::vector<W::RankedMaster> ranked;
         for (const auto& [name, rank] : masters()) ranked.emplace_back(rank, M::bytes(master(name)));
         return W::masters(ranked);
       }()},
      {"npc_master.bin", W::officialMasters(kEntryCount, {M::bytes(M::Official{kOfficialId, kOfficialAvatar, 44,
                                                                              master("Warden")})})},
  };
}

// A fresh folder of this process's own holding the files; removed by the holder's end.
struct Folder {
  std::filesystem::path path;
  Folder(const std::string& name, const std::map<std::string, std::string>& content)
      : path(corvane_test::makeTempFolder("seeds-" + name)) {
    for (const auto& [file, text] : content) std::ofstream(path / file, std::ios::binary) << text;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string string() const { return path.string(); }
};

}  // namespace seedfixture
