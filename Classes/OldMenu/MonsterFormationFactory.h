#pragma once

#include "OldMenu/MenuBase.h"

// The lower menus of the older formation screens and of the battle result, by id; null for
// any other id.
MenuLower* CreateFormationLower(eMENU_ID_L id);
