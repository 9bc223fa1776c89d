#pragma once

// The custom-monster slot being made and whether making it again uses an orb.
namespace CustomUtil {

// Event number 120: 0 or 1.
int GetMakeCustomMonsterNum();
void SetMakeCustomMonsterNum(int num);
// False during a new game's set-up; otherwise true when the slot being made already holds a
// custom monster (event flag 946 for slot 0, 947 for slot 1), false for another slot value.
bool GetUseOrb();

}  // namespace CustomUtil
