// Damage traits whose rules are not in FeatBtl.cpp yet: each answers as if no trait applied.
#include "Battle/FeatBtl.h"

int FeatBtl_TolerBreak(BTLMNS* /*attacker*/, int /*action*/, int /*kind1*/, int kind2, int grade1, int grade2) {
  return kind2 > 0 && grade2 < grade1 ? grade2 : grade1;
}

int FeatBtl_DamageGood(const FEAT* /*attackerFeat*/, int /*action*/, int damage) { return damage; }

int FeatBtl_DamageSizeKiller(BTLMNS* /*attacker*/, BTLMNS* /*target*/, int damage) { return damage; }

int FeatBtl_DamageGamble(BTLMNS* /*target*/, int /*action*/, int damage) { return damage; }
