#pragma once

#include <vector>

// Small player functions shared by the field and the menus: the partner figure's outfits and
// healing or checking the whole party.
class PlayerUtil {
 public:
  // Appends 0, then every owned outfit 0-20 in outfit order.
  static void GetClothesList(std::vector<int>& out);
  static int GetClothes();
  static void SubPlayerClothesRandom();
  static int GetTrophyClothesCount();
  static void RecoverAll();
  // 1 when a party or standby monster lacks HP or MP.
  static int IsDamagePartyAll();
};
