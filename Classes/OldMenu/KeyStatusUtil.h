#pragma once

struct KEY_INFO;
class FieldCustomKeyCalculator;
class FieldNetworkKeyCalculator;

// The texts that describe a key on its detail page and in the key detail messages, all from
// message group 21. The UTF-16 outputs hold kAnalysisBufferUnits units.
namespace KeyStatusUtil {

enum QUEST_KEY_MACRO_ADDMSG { ADDMSG_NONE = 0, ADDMSG_PRIZE = 1, ADDMSG_PRIZE_NAME = 2 };

const unsigned char* GetStage();
// Null for a type outside 1 to 5.
const unsigned char* GetStatusExplain(const KEY_INFO* key);
// Null, and nothing written, when the key has no status text.
char16_t* MakeStatusExplain(const KEY_INFO* key, char16_t* out);
// Custom and end-contents keys only; null for the others.
char16_t* MakeFieldExplain(const KEY_INFO* key, char16_t* out);

// The quest's target (macro text 0), its count (number macro 0) and its prize text (macro
// text 32).
void InitCustomKeyMacros(const FieldCustomKeyCalculator& calculator, QUEST_KEY_MACRO_ADDMSG add, bool icon);
void InitNetworkKeyMacros(const FieldNetworkKeyCalculator& calculator, QUEST_KEY_MACRO_ADDMSG add, bool icon);

}  // namespace KeyStatusUtil
