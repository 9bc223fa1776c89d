#pragma once

#include <cstdint>

namespace Corvane {
namespace Menu {
namespace Se {

// The menus name their sounds by these ids, never by the sound system's numbers. -1 is "no
// sound" where an id is stored.
enum eID : int32_t {
  None = -1,
  Decide = 0,
  Select,
  Cancel,
  Close,
  Ng,
  OpenWindow,
  Equip,
  NumericalSelect,
  SkillSet,
  PageFeed,
  NaviMapStart,
  MonsterSet,
  Recovery,
  UseItem,
  ChangeCommandGroup,
  ItemGet,
  GestureIconSelect,
  CrestCouplingDemoStart,
  PageSwitching,
  MoneyClink,
  Num
};

// The sound number of an id; ids outside the table read its nearest end.
uint32_t getSeId(eID id);
// Nothing for None; with checkSame, nothing while that sound is still playing.
void playSe(eID id, bool checkSame = false);
// Changes the volume of that sound while it plays; the third argument is the sound front's.
void setVolume(eID id, float volume, int32_t third);
bool checkPlaySame(eID id);

void playDecide();
void playSelect();
void playCancel();
void playClose();
void playNG();
void playOpenWindow();
void playEquip();
void playNumericalSelect();
void playSkillSet();
void playPageFeed();
void playNaviMapStart();
void playMonsterSet();
void playRecovery();
void playUseItem();
void playChangeCommandGroup();
void playItemGet();
void playGestureIconSelect();
void playCrestCouplingDemoStart();
void playPageSwitching();
void playMoneyClink();

}  // namespace Se
}  // namespace Menu
}  // namespace Corvane
