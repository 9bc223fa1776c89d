#include "Tarno/Field/FieldKey.h"

#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/EnmyKind.h"
#include "Tarno/Field/FieldMap.h"

namespace {

// The first map of each scenario world index.
constexpr const char* kScenarioMaps[] = {"MAA01", "AWA01", "BWA01", "CWA01", "DWA01", "EDA01", "FTA01", "GDA01"};

const char* specialMap(int id) {
  if (id == 0) return "KAA01";
  if (id == 1) return "KAA02";
  if (id >= 2 && id <= 9) return "KAA05";
  if (id == 10) return "MAA43";
  if (id == 11) return "KAA06";
  return nullptr;
}

}  // namespace

Corvane::Field::EndContentsKeyCalculator* FieldKey::GetEndContentsKeyCalculator() const {
  return IsEndContentsKey() ? dynamic_cast<Corvane::Field::EndContentsKeyCalculator*>(m_calculator.get()) : nullptr;
}

void FieldKey::CreateEndContentsKeyCalculator() {
  if (!IsEndContentsKey()) return;
  auto calculator = std::make_unique<Corvane::Field::EndContentsKeyCalculator>();
  calculator->Init(&m_key, false, nullptr);
  m_calculator = std::move(calculator);
}

int FieldKey::GetUseMapId() const {
  switch (m_key.type) {
    case 1: {
      const unsigned world = m_key.scenario.world_id;
      return world < sizeof(kScenarioMaps) / sizeof(kScenarioMaps[0]) ? FieldMap::GetMapId(kScenarioMaps[world]) : -1;
    }
    case 2: {
      const char* map = specialMap(m_key.special.special_key_id);
      return map != nullptr ? FieldMap::GetMapId(map) : -1;
    }
    case 3:
      return FieldMap::GetMapId(EnmyKind_GetDataSize(m_key.network.symbol_enemy_kind) > 1 ? "KAA03" : "KAA04");
    case 5: {
      const Corvane::Field::EndContentsKeyCalculator* calculator = GetEndContentsKeyCalculator();
      return calculator != nullptr ? calculator->GetUseMapId() : -1;
    }
    default:
      // The custom world's map is its calculator's, which does not name one yet.
      return -1;
  }
}

void FieldKey::UpdateEndContentsKey(int stageCount, int state) {
  Corvane::Field::EndContentsKeyCalculator* calculator = GetEndContentsKeyCalculator();
  if (calculator == nullptr) return;
  Corvane::Field::EndContentsKeyCalculator::KeyDataUpdate(&m_key, stageCount, state);
  calculator->UpdateKeyInfo(stageCount, state);
}
