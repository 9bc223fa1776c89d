#pragma once

#include <cstddef>

struct MONSTER_INFO;
struct MONSTER_SKILL;
struct OPTIONAL_FEAT;

// Small breeding functions shared by the rule engine, the breeding screens and other parts of
// the game. None keeps state.
namespace CouplingUtil {

// Event flag 1250 unlocks the neo breeding (plus values up to 100, step-1 children).
bool UnLockCheckNeoCoupling();
bool IsNeoMonster(const MONSTER_INFO* monster);
// Neither parent is a custom monster.
bool CheckRebirthCoupling(const MONSTER_INFO* a, const MONSTER_INFO* b);
// Sets the companion record of a new child; false when no kept monster has the uid.
bool ChildMonsterFirstContact(unsigned int uid);

// Message text of a kind's type icon and name, or of an item's icon and name, into out of
// `capacity` bytes, ended by E3 1B; a name that does not fit is cut at a whole code. False for
// a null out, a buffer too small for icon and end code, or an item outside 0-1023.
bool GetMonsTypeIconNameByKind_U8(short kind, unsigned char* out, std::size_t capacity);
bool GetItemIconNameByID_U8(int itemId, unsigned char* out, std::size_t capacity);

// Kept for the screens of the older layout library: they compose the text and write nothing.
bool SetTextMonsName(void* layout, const char* pane, unsigned char* buffer, int kind);
bool SetTextItemIconName(void* layout, const char* pane, int itemId);
bool SetNum2Str(void* layout, const char* pane, int n);
bool SetTextPaneStringByWCHR(void* layout, const char* pane, const char16_t* text);
bool CheckArgumentPointer(const void* p, const char* name);

namespace Skill {
// 0 neither, 1 only the first, 2 only the second, 3 both parents hold the skill (six slots each).
int CheckParentHaveSkill(const MONSTER_SKILL* first, const MONSTER_SKILL* second, int skillId);
// Skills a child may inherit: size class + 3 (size traits count), at most limit.
int TakeOverSkillNum(int kind, const OPTIONAL_FEAT* traits, int limit);
bool SetParentsSexIconSkill(void* layout, const char* pane, const char16_t* text, int flags);
}  // namespace Skill

namespace SE {
void Decide();
void Cancel();
void Unavailable();
void FeedBarPage();
void OpneFloatingWindow();
}  // namespace SE

namespace OMIAI {
// Event flag 2041: the marriage meeting is done.
void OmiaiResult(int done);
}  // namespace OMIAI

namespace DEMERIT {
// Gives a monster demerit traits when its traits are too strong; true when their power sum is
// above 0.
bool CheckDemerit(MONSTER_INFO* info);
}  // namespace DEMERIT

}  // namespace CouplingUtil
