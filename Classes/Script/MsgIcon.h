#pragma once

// The characters and icon glyphs of the message font by table entry.

// Entry i of the character table; 0 beyond it.
char16_t GetCodeData_Utf16(unsigned index);
// Icon n (entry 391 + n); 0 beyond the table.
char16_t GetIconUtf16(unsigned short icon);
// The sex icon s (icon 39 + s).
char16_t GetIconUtf16_sex(unsigned short sex);
