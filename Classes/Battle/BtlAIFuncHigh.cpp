#include "Battle/BtlAIFuncFill.h"

void BtlAIFunc_FillHigh(BtlAIActFuncTable& /*t*/) {}
