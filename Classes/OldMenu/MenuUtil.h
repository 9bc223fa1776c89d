#pragma once

#include <cstdint>

#include "Battle/ActionOrder.h"

struct BTLMNS;
struct EQUIP_INFO;
struct MONSTER_INFO;
class MenuLower;
class MenuManager;
class MenuUpper;
using eMENU_ID_U = int;
using eMENU_ID_L = int;
namespace tirro {
class LayoutBase;
}

// Utility functions of the older menus. Texts for drawing are UTF-16 ended by a 0 unit; message
// texts are message code ended by E3 1B.
namespace MenuUtil {

// Units of the name buffers that the builders without a capacity fill (terminator included).
constexpr unsigned kNameUnits = 32;

// Type icons of monsters: types 1 to 8 have one, any other type none (0).
char16_t GetMonsterTypeIcon(int uid);
char16_t GetMonsterTypeIconByKind(short kind);
char16_t GetMonsterTypeIconByType(short type);

// Names with icons into out (capacity units, terminator included). They answer the units
// before the terminator, or 0 when they wrote nothing: a name that does not fit whole is not
// written at all.
unsigned MakeMonsterNameTypeIcon(const unsigned char* name, short kind, char16_t* out, unsigned capacity);
unsigned MakeMonsterNameTypeIcon(int uid, char16_t* out, unsigned capacity);
unsigned MakeMonsterNameTypeIcon(const BTLMNS* monster, char16_t* out, unsigned capacity);
unsigned MakeMonsterKindNameTypeIcon(const BTLMNS* monster, char16_t* out, unsigned capacity);
unsigned MakeMonsterFullNameTypeIcon(short kind, int form, char16_t* out, unsigned capacity);
unsigned MakeMonsterNameTypeAssignIcon(int uid, char16_t* out, unsigned capacity);
unsigned MakeMonsterNameTypeAssignIcon(char16_t* out, unsigned capacity, const unsigned char* name, int assignment,
                                       short type);

// These fill buffers of kNameUnits units; a longer name is cut at a whole character.
void MakeItemName(int item, char16_t* out);
void MakeItemNameWithoutIcon(int item, char16_t* out);
void MakeEquipName(const EQUIP_INFO& equip, char16_t* out, bool icon);
void MakeEquipName(unsigned uid, char16_t* out, bool icon);
void GetIconActionName(unsigned action, char16_t* out);

const unsigned char* GetEquipEffectName(int effect);
const unsigned char* GetEquipHelpStr(int item);
// The lowest digits of value that fit, most significant first, in the small digit glyphs.
void GetNumStrOfLittleCharacter(char16_t* out, int capacity, int value);

// Shows the monster on the status upper menu (the current one, else the one about to open).
bool UpdateStatusMenu(MenuManager* manager, unsigned uid);
bool UpdateStatusMenuFromInfo(MenuManager* manager, MONSTER_INFO* info);
bool IsMenuStatus(MenuUpper* menu);
void OpenEquipHelpWindow(MenuLower* menu, const EQUIP_INFO& equip);
void OpenEquipHelpWindow(MenuLower* menu, unsigned uid);

bool CheckEquip(const MONSTER_INFO* monster, unsigned char weaponClass);

// The entries of a skill as lines of message text; false when out is missing, the skill is
// unknown or the lines do not fit in capacity bytes (the lines that fit stay).
bool MakeSkillNameList(unsigned short skill, int maxLines, unsigned char* out, unsigned long capacity);

bool CheckDangerHp(int hp, int maxHp);

// Stops the menu BGM with a fade of 8 frames.
void BgmStop();
bool LoadWait();
int CurrentTime();

struct TextBoxInfo;
struct TextBoxNumInfo;
bool SetTextBoxFromTable(tirro::LayoutBase* layout, const TextBoxInfo* table, unsigned long count);
bool SetTextBoxNumFromTable(tirro::LayoutBase* layout, const TextBoxNumInfo* table, unsigned long count);

// Fades of the upper and lower screens: in to transparent black, out to opaque black, over 10
// frames. A screen without a fade counts as ended.
void FadeInUpper();
void FadeInLower();
void FadeInAll();
void FadeOutUpper();
void FadeOutLower();
void FadeOutAll();
bool IsFadeEndUpper();
bool IsFadeEndLower();
bool IsFadeEndAll();

bool IsFuture(uint16_t y1, uint8_t m1, uint8_t d1, uint16_t y2, uint8_t m2, uint8_t d2);
bool IsDateEqual(uint16_t y1, uint8_t m1, uint8_t d1, uint16_t y2, uint8_t m2, uint8_t d2);
bool IsValidDate(uint16_t y, uint8_t m, uint8_t d);

// A cursor over entries laid out in pages: position = page x rowsPerPage + row.
namespace BarSelect {
void OnUp(int& row, int& page, int total, int pages, int rowsPerPage);
void OnDown(int& row, int& page, int total, int pages, int rowsPerPage);
void OnLeft(int& row, int& page, int total, int pages, int rowsPerPage);
void OnRight(int& row, int& page, int total, int pages, int rowsPerPage);
}  // namespace BarSelect

}  // namespace MenuUtil

namespace MenuCast {
namespace Internal {
// The current menus of the old menu manager; null without a manager.
MenuUpper* GetUpperMenu();
MenuLower* GetLowerMenu();
bool CheckMenuID(MenuUpper* menu, eMENU_ID_U id);
bool CheckMenuID(MenuLower* menu, eMENU_ID_L id);
}  // namespace Internal
}  // namespace MenuCast
