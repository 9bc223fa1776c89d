#pragma once

#include "Battle/ActionOrder.h"

// Names drawn with their icons in the older menus, and the icons that messages show through
// the macro value buffer.

// The family icon of a monster kind (12 + its family) and the icon of an item.
int GetMnsFamilyIcon(int kind);
int GetItemIcon(int item);

// E2 icon and the end code into the macro value buffer at offset; 2.
int SetMsgBufData_Icon(int icon, int offset);
int SetMsgBufData_MnsIcon(int kind, int offset);
int SetMsgBufData_ItemIcon(int item, int offset);
int SetMsgBufData_SexIcon(int sex, int offset);
// The action's icon for actions from 8 on (2); nothing and 0 below 8.
int SetMsgBufData_SkillIcon(int action, int offset);
