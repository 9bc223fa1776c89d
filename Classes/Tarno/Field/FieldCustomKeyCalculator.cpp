#include "Tarno/Field/FieldCustomKeyCalculator.h"

FieldCustomKeyCalculator::FieldCustomKeyCalculator(int /*type*/) {}

// The world generation belongs to the key quests; until it decides an area, none is decided.
void FieldCustomKeyCalculator::Init(const KEY_INFO* /*key*/, bool /*freeMode*/) { m_areaId = -1; }

void FieldCustomKeyCalculator::NameInit(const KEY_INFO* key, bool freeMode) { Init(key, freeMode); }

int FieldCustomKeyCalculator::GetUseAreaDataId() const { return m_areaId; }
