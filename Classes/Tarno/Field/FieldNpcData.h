#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Vop {
class ConstRes;
}

// The NPC parameter table "rom:/data/Npc/npc_param_setting.nut": one float array "NpcParameter"
// with the walk speed of NPC n at entry 2n and its size at 2n + 1.
class FieldNpcData {
public:
  static constexpr const char* kPath = "rom:/data/Npc/npc_param_setting.nut";
  static constexpr const char* kArray = "NpcParameter";
  static constexpr int kLastNpcNo = 147;

  struct Setting {
    float walkSpeed = 0.0f;
    float size = 0.0f;
  };

  FieldNpcData();
  ~FieldNpcData();
  FieldNpcData(const FieldNpcData&) = delete;
  FieldNpcData& operator=(const FieldNpcData&) = delete;

  // Reads the file; a file that does not load leaves the table unloaded (and says why on the
  // error stream).
  void ReadNpcParamFile();
  // Loads the table from text; false (with the reason) for text that does not run or has no
  // "NpcParameter" array.
  bool Load(const void* text, std::size_t size, std::string* error = nullptr);
  bool IsLoaded() const;
  // Missing entries, and every entry of an unloaded table, answer 0.
  Setting GetNpcSettingParam(int npcNo) const;

private:
  std::unique_ptr<Vop::ConstRes> m_table;
};
