#include <cstddef>
#include <cstdint>

#include "OldMenu/MenuStaffrollData.h"

// "staffName.nut" bytes as the staff roll reads them, and every name and colour they give.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  MenuStaffrollData staff;
  staff.ReadStuffName(data, size);
  volatile std::size_t total = 0;
  for (int i = -1; i <= staff.GetNameNum(); ++i) {
    for (const char* p = staff.GetStaffName(i); *p != '\0'; ++p) total = total + 1;
    total = total + static_cast<std::size_t>(staff.GetNameColorType(i) & 1);
  }
  return 0;
}
