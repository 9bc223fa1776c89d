// The custom key's prize monster skills: beside the result screen, since the skill set-up is
// the battle's.
#include "Battle/BtlDlvrUtil.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"

namespace {

// Shared by rank 4 and everything below it; ranks 5 and 6 have lists of their own, and kMainHigh
// takes over from rank 7.
constexpr unsigned short kMainLow[] = {142, 145, 148, 151};
constexpr unsigned short kMainFive[] = {143, 146, 149, 152};
constexpr unsigned short kMainSix[] = {144, 147, 150, 153};
constexpr unsigned short kMainHigh[] = {179, 180, 181, 182, 177, 178};
constexpr unsigned short kExtraLow[] = {154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168,
                                        169, 170, 171, 172, 173, 174, 175, 176, 233, 234, 235, 236, 243, 296};
constexpr unsigned short kExtraHigh[] = {183, 184, 185, 186, 260, 261, 129, 130, 237, 131, 132, 133, 134, 135, 136};
static_assert(sizeof(kExtraLow) / sizeof(kExtraLow[0]) == 29, "29 extra skills up to rank 7");
static_assert(sizeof(kExtraHigh) / sizeof(kExtraHigh[0]) == 15, "15 extra skills from rank 8");

// The length comes from the array's type, so the draw follows the list when it is resized. An
// index outside the list falls back to the first entry.
template <std::size_t N>
unsigned short pick(const unsigned short (&list)[N]) {
  const int i = SynRnd_GetRand(static_cast<int>(N));
  return list[i >= 0 && i < static_cast<int>(N) ? i : 0];
}

}  // namespace

void FieldCustomKeyCalculator::SetUpSkillPrizeMonster(MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  const int r = GetRank(monster->kind);
  unsigned short main;
  if (r <= 4) {
    main = pick(kMainLow);
  } else if (r == 5) {
    main = pick(kMainFive);
  } else if (r == 6) {
    main = pick(kMainSix);
  } else {
    main = pick(kMainHigh);
  }
  unsigned short extra = 0;
  // The extra skill changes list one rank later than the main one: a rank 7 monster has its main
  // from kMainHigh but its extra from kExtraLow. A roll of 25 or more leaves extra at 0 and skips
  // the second pick.
  if (Vop::Random::RandInt(100) <= 24) extra = r <= 7 ? pick(kExtraLow) : pick(kExtraHigh);
  BtlDlvrUtil::SetupMonsterSkill(monster, monster->skill[0].id, main, extra, 0, 0, 0);
}
