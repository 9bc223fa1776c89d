#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The area-model resources in use, counted per key (model name, area, level, bank).
class AreaModelResMap {
public:
  explicit AreaModelResMap(int slots);

  void Clear();
  void SetCurrent(const char* key, int area, int lod, bool bank);
  // True when the current key took a free slot (load it now); false when it was already held
  // (counted once more) or no slot is free.
  bool CheckAndUpdate();
  bool Register();
  // True when the last count of the current key went (release the resource).
  bool CheckAndRelease();
  int GetRegisterIndex() const;
  int GetFreeRegisterIndex() const;
  void SetResId(int id);
  int GetResId() const;
  void SetSetupResource(bool on);
  bool IsSetupResource() const;
  bool IsHeld(int slot) const { return slot >= 0 && slot < static_cast<int>(m_slots.size()) && m_slots[static_cast<std::size_t>(slot)].count > 0; }

private:
  struct Key {
    std::string name;
    int area = -1;
    int lod = 0;
    bool bank = false;
    bool operator==(const Key& o) const { return name == o.name && area == o.area && lod == o.lod && bank == o.bank; }
  };
  struct Slot {
    Key key;
    bool setup = false;
    int resId = -1;
    int count = 0;
  };
  void Take(int index);

  std::vector<Slot> m_slots;
  Key m_current;
};
