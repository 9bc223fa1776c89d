#include "Battle/BtlAIFuncFill.h"

void BtlAIFunc_FillStatus(BtlAIActFuncTable& /*t*/) {}
