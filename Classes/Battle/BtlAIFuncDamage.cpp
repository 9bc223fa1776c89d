#include "Battle/BtlAIFuncFill.h"

void BtlAIFunc_FillDamage(BtlAIActFuncTable& /*t*/) {}
