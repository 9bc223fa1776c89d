/*
 * Turns menu sound ids into the sound system's numbers through one table and passes them to the
 * player that Main::SoundPlayer() returns. The player is fetched anew on each call and may be
 * null, in which case nothing happens and checkPlaySame answers false. The named play functions
 * share one unconditional helper, while playSe can also hold a sound back while it is still
 * playing.
 */
#include "Corvane/Menu/Se.h"

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace Corvane {
namespace Menu {
namespace Se {
namespace {

// Indexed by eID, so the order must follow the enum. Some ids share a number: Cancel and Close
// both read 16777934, Recovery and UseItem both 16777512. A check for one of such a pair therefore
// also answers for the other.
constexpr uint32_t kSeTable[Num] = {
    16777933, 16777936, 16777934, 16777934, 16777935, 16777938, 16777944, 16777945, 16777946, 16777937,
    16777954, 16777947, 16777512, 16777512, 16777953, 16777943, 16781343, 16781344, 16777951, 16781345,
};

// Starts the sound without asking whether it is already playing.
void play(eID id) {
  if (::SoundPlayer* player = Main::SoundPlayer()) player->sePlay(getSeId(id));
}

}  // namespace

uint32_t getSeId(eID id) {
  if (id < 0) return kSeTable[0];
  if (id >= Num) return kSeTable[Num - 1];
  return kSeTable[id];
}

void playSe(eID id, bool checkSame) {
  // Must come before getSeId, which would turn -1 into the number of Decide.
  if (id == None) return;
  ::SoundPlayer* player = Main::SoundPlayer();
  if (player == nullptr) return;
  const uint32_t number = getSeId(id);
  if (checkSame && player->checkPlaySame(number)) return;
  player->sePlay(number);
}

void setVolume(eID id, float volume, int32_t third) {
  ::SoundPlayer* player = Main::SoundPlayer();
  if (player == nullptr) return;
  const uint32_t number = getSeId(id);
  // A handle is looked up just for a sound that is playing, so a volume set before the sound
  // starts is dropped, not remembered.
  if (!player->checkPlaySame(number)) return;
  player->setVolume(player->getPlaySameHandle(number), volume, third);
}

bool checkPlaySame(eID id) {
  ::SoundPlayer* player = Main::SoundPlayer();
  return player != nullptr && player->checkPlaySame(getSeId(id));
}

void playDecide() { play(Decide); }
void playSelect() { play(Select); }
void playCancel() { play(Cancel); }
void playClose() { play(Close); }
void playNG() { play(Ng); }
void playOpenWindow() { play(OpenWindow); }
void playEquip() { play(Equip); }
void playNumericalSelect() { play(NumericalSelect); }
void playSkillSet() { play(SkillSet); }
void playPageFeed() { play(PageFeed); }
void playNaviMapStart() { play(NaviMapStart); }
void playMonsterSet() { play(MonsterSet); }
void playRecovery() { play(Recovery); }
void playUseItem() { play(UseItem); }
void playChangeCommandGroup() { play(ChangeCommandGroup); }
void playItemGet() { play(ItemGet); }
void playGestureIconSelect() { play(GestureIconSelect); }
void playCrestCouplingDemoStart() { play(CrestCouplingDemoStart); }
void playPageSwitching() { play(PageSwitching); }
void playMoneyClink() { play(MoneyClink); }

}  // namespace Se
}  // namespace Menu
}  // namespace Corvane
