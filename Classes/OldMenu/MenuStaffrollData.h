#pragma once

#include <cstddef>
#include <memory>

namespace Vop {
class ConstRes;
}

// The staff-roll names: the script array "StaffName" of "rom:/data/Menu/staffName.nut", pairs
// of a name and a colour type.
class MenuStaffrollData {
public:
  MenuStaffrollData();
  ~MenuStaffrollData();
  MenuStaffrollData(const MenuStaffrollData&) = delete;
  MenuStaffrollData& operator=(const MenuStaffrollData&) = delete;

  // A file that cannot be read or compiled leaves no names.
  void ReadStuffNameFile();
  // The same from bytes already read.
  bool ReadStuffName(const void* bytes, std::size_t size);
  int GetNameNum() const { return m_count; }
  // "" and 0 for a name outside the table.
  const char* GetStaffName(int i) const;
  int GetNameColorType(int i) const;

private:
  int m_count = 0;
  std::unique_ptr<Vop::ConstRes> m_table;
};
