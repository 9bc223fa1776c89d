#pragma once

// The icon characters of the message font.

// The UTF-16 unit that draws icon n with the game font; 0 when there is none.
char16_t GetIconUtf16(unsigned short icon);
