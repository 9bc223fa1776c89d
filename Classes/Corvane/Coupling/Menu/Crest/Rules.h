#pragma once

#include <vector>

struct MONSTER_INFO;

// What a crest does to the monster that bears it: its bonus traits, and up to three of the
// monster's own traits replaced by their strengthened (SP) forms, trait t becoming t + 500.
namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

constexpr int kSpOffset = 500;
constexpr int kSpSlots = 3;

// The monster's traits (no equipment) that can be strengthened, as base ids, in list order;
// repeats stay.
std::vector<int> getSelectMonsterListNoSpFeat(const MONSTER_INFO& monster);
// How many traits the player chooses for the crest: its upgrade count, at most the different
// candidates.
int calcCanSelectFeatNum(const MONSTER_INFO& monster, unsigned crest);

struct Preview {
  std::vector<int> feats;         // the traits the monster would have, without equipment
  std::vector<int> strengthened;  // base ids of the SP traits among them, in list order
};
// The monster as it would be with the crest and the chosen traits (the first three count).
Preview makePreview(const MONSTER_INFO& monster, unsigned crest, const std::vector<int>& chosen);

// Puts the crest on the kept monster of that uid: the strengthened traits of its preview, the
// rise of its maxima added to HP and MP, one crest taken from the bag, the use counted. False,
// with nothing changed, when the monster is not kept, the item is not a crest or none is left.
bool applyCrest(unsigned uid, unsigned crest, const std::vector<int>& strengthened);

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
