#pragma once

#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

class ViewEgg;

// The ritual's moments as actor sequences on the egg view, and the egg models of eggs and
// offered monsters.
namespace DirectionFunc {

using Cross::Egg::InfoUtil::EGG_KIND;
using Cross::Egg::InfoUtil::OfferingData;

int EggModelIdOf(EGG_KIND kind);
int EggModelIdOfMonsterKind(unsigned kind, bool hidden);
int EggModelIdOfMonsterType(unsigned type, bool hidden);
// The high four bits of byte 14 of the kind's record.
unsigned MonsterTypeOfKind(unsigned kind);
inline unsigned CharacterSideOf(unsigned n) { return n & 1u; }
void initEggModel(ViewEgg& view, int set);

void stageStart(ViewEgg& view, EGG_KIND kind);
void startChangeEgg(ViewEgg& view, EGG_KIND from, EGG_KIND to);
void startChangeEgg(ViewEgg& view, EGG_KIND from, unsigned kind, bool hidden);
void startResultStart(ViewEgg& view, const OfferingData& offerings);
void startReturnCloud(ViewEgg& view, int side, EGG_KIND kind, const OfferingData& offerings, unsigned monsterKind,
                      bool hidden, bool flag, bool withEggs);
void startChangingToRoulette(ViewEgg& view, int offering, const OfferingData& offerings, int start);
void startRouletteResult_0(ViewEgg& view, const OfferingData& offerings, int selected);
void startRouletteResult_1(ViewEgg& view, const OfferingData& offerings, int selected);
void startRouletteResult_2(ViewEgg& view, const OfferingData& offerings, int selected);
void startHatch(ViewEgg& view);

}  // namespace DirectionFunc
}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
