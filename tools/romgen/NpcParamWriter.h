#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes "Npc/npc_param_setting.nut": the float array "NpcParameter" with the walk speed of
// NPC n at entry 2n and its size at 2n + 1, one NPC a line. NPCs without a row get 0, 0.
class NpcParamWriter {
 public:
  static constexpr int kLastNpcNo = 147;

  struct Row {
    int npcNo = 0;
    float walkSpeed = 0.0f;
    float size = 0.0f;
  };

  // Numbers outside 0-147 and a number given twice are refused (std::invalid_argument).
  void add(const Row& row);
  std::string text() const;

 private:
  std::vector<Row> m_rows;
};

}  // namespace romgen
