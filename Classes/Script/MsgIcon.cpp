/*
 * Icons share the character table: icon n is entry 391 + n, so sex 1 reads entry 431.
 */
#include "Script/MsgIcon.h"

#include "Script/ResponseTbl.h"

char16_t GetCodeData_Utf16(unsigned index) { return index < kResponseTblSize - 1 ? ResponseTbl_utf16[index] : 0; }

char16_t GetIconUtf16(unsigned short icon) { return GetCodeData_Utf16(391u + icon); }

char16_t GetIconUtf16_sex(unsigned short sex) { return GetIconUtf16(static_cast<unsigned short>(39 + sex)); }
