#pragma once

#include <cstddef>

struct BTLMNS;
struct EQUIP_INFO;

// Equipment effects in battle. Most are traits merged into the monster's list; the family
// damage-up, the extra amount and the bonuses read the equipment record itself.
int Equip_GetStatusAtckToler(const BTLMNS* m);
bool Equip_CheckStatusAtck(const BTLMNS* attacker, const BTLMNS* target);
// The status id added by the status attack (0: none), its level change to levelOut.
int Equip_StatusAtck(BTLMNS* m, int rate, int* levelOut);
bool Equip_CheckDeathAtck(const BTLMNS* m);
bool Equip_DeathAtck(BTLMNS* m, int rate);
int Equip_Miracle(const BTLMNS* m, const int* damages, int n);
int Equip_TensionBurn(const BTLMNS* m, int tension);
int Equip_DamageUp(const EQUIP_INFO* equip, int damage, int family, bool metal, int* extraOut, int action);
int Equip_GetFeatAbilityBonus(int level, int ability, const EQUIP_INFO* equip);
int Equip_GetFeatSkillBonus(const EQUIP_INFO* equip, int points);
// The item's name followed by count grade marks, cut to the buffer's size.
unsigned char* Equip_GetItemName(unsigned char* buffer, size_t size, int item, int count);
