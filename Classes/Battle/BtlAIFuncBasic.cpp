#include "Battle/BtlAIFuncFill.h"

void BtlAIFunc_FillBasic(BtlAIActFuncTable& /*t*/) {}
