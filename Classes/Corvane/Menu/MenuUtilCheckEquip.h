#pragma once

struct MONSTER_INFO;

// Of the older menus' utilities, the weapon check the monster widgets use.
namespace MenuUtil {

// The kind may wear the weapon type, or the monster's traits include "any weapon" (27).
bool CheckEquip(const MONSTER_INFO* monster, unsigned char weaponKind);

}  // namespace MenuUtil
