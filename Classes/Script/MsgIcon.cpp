#include "Script/MsgIcon.h"

// The character table is game data that nothing loads here: no icon character.
char16_t GetIconUtf16(unsigned short /*icon*/) { return 0; }
