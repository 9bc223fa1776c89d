#pragma once

// The message texts, addressed by group, section and number, in the game's message code.

// The first byte of a message of a loaded group; null while the group is not loaded.
const unsigned char* GetMessageStartPoint(unsigned char group, unsigned char section, unsigned short number);
