/*
 * Answers game state queries from field code by storing functions in g_gameDataHooks. The key
 * hooks build a fresh calculator for each call, so nothing carries over from one key to the next.
 */
#include "Tarno/Field/FieldGameDataHooks.h"

#include "GameData/GameDataHooks.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"

namespace {

// The calculator of the key names.
constexpr int kNameCalculatorType = 3;

}  // namespace

void ConnectFieldGameDataHooks() {
  g_gameDataHooks.areaEnteredFlag = [](const char* mapCode) {
    return FieldMap::GetAreaEnteredFlg(FieldMap::GetMapId(mapCode));
  };
  g_gameDataHooks.habitatName = FieldMapDefs::GetHabitatName;
  g_gameDataHooks.networkKeyPrizeKind = [](const KEY_INFO* key) {
    FieldNetworkKeyCalculator calculator;
    calculator.Init(key);
    return calculator.GetRarePrizeMonsterKindId();
  };
  g_gameDataHooks.customKeyArea = [](const KEY_INFO* key, bool nameOnly) {
    FieldCustomKeyCalculator calculator(kNameCalculatorType);
    // Either initialiser has to run before the area is read; nameOnly picks the one for names, and
    // both paths share the same getter below.
    if (nameOnly) {
      calculator.NameInit(key, false);
    } else {
      calculator.Init(key, false);
    }
    return calculator.GetUseAreaDataId();
  };
  g_gameDataHooks.fieldKeyInUse = [] { return FieldKeyPlayStatus::Current().IsUse(); };
}
