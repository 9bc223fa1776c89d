#include "GameData/WiFiDatUtil.h"

namespace WiFiDatUtil {

bool IsValid_WiFiStoredMonster(const SynGameWiFiStoredMonster* monster) {
  if (monster == nullptr) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(monster);
  for (int i = 0; i < 16; ++i) {
    if (bytes[i] != 0) return true;
  }
  return false;
}

}  // namespace WiFiDatUtil
