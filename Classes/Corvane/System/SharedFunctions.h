#pragma once

struct MONSTER_INFO;

// Small game-wide functions over kept monsters that many screens share.
namespace Corvane {

// Shown with the unknown icon: a neo-rank monster before the neo breeding is unlocked, or a
// crested one before event flag 1270; false for null.
bool isUnknownIcon(const MONSTER_INFO* monster);
inline bool isValidMonsterUid(unsigned int uid) { return uid != 0; }

}  // namespace Corvane
