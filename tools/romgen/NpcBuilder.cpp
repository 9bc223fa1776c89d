// "Npc/npc_param_setting.nut" from data/sample/npc/npc_param.csv: one NPC a row,
// "npc,walk_speed,size".
#include <stdexcept>
#include <string>

#include "romgen/Builders.h"
#include "romgen/CsvSource.h"
#include "romgen/NpcParamWriter.h"

namespace romgen {

namespace fs = std::filesystem;

// Rows go through the writer, which also refuses bad numbers, and the output is written after
// every row has passed, so a faulty source stops before writeFile.
void buildNpc(const fs::path& source, const fs::path& out) {
  const fs::path file = source / "npc" / "npc_param.csv";
  NpcParamWriter writer;
  for (const auto& [line, fields] : csv::readRows(file)) {
    const std::string where = file.string() + ":" + std::to_string(line);
    if (fields.size() != 3) throw std::runtime_error(where + ": wants npc,walk_speed,size");
    try {
      std::size_t used = 0;
      const int npc = std::stoi(fields[0], &used);
      // stoi and stof stop at the first character they cannot use, so "12abc" would read as 12;
      // comparing the consumed length refuses it.
      if (used != fields[0].size()) throw std::invalid_argument("npc");
      const float speed = std::stof(fields[1], &used);
      if (used != fields[1].size()) throw std::invalid_argument("walk_speed");
      const float size = std::stof(fields[2], &used);
      if (used != fields[2].size()) throw std::invalid_argument("size");
      writer.add({npc, speed, size});
    } catch (const std::exception& e) {
      // Conversion errors and the writer's refusals alike gain the file and line here.
      throw std::runtime_error(where + ": " + e.what());
    }
  }
  writeFile(out / "Npc" / "npc_param_setting.nut", writer.text());
}

}  // namespace romgen
