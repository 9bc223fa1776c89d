#include <vector>

#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMonsterGenerator.h"

// The generator is a task of the stage, so every link looks it up when called: the item points
// and the masters are set up by the stage and the area before and after the generator's map.
void FieldMain::ConnectMonsterLinks() {
  if (FieldItemGenerator* items = GetItemGen()) {
    FieldItemGenerator::Links links = items->GetLinks();
    links.addItemMonster = [this](int single, int flag, const Vop::Mobile::Vector3& pos, float rotDeg) {
      if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->AddItemMonsterList(pos, rotDeg, single, flag);
    };
    links.encountKeyGroupId = [this](int kind) {
      const FieldMonsterGenerator* gen = GetMonsterGen();
      return gen != nullptr ? gen->GetEncountKeyGroupID(kind) : -1;
    };
    items->SetLinks(links);
  }
  if (FieldForeignMasterGenerator* masters = GetMasterGen()) {
    FieldForeignMasterGenerator::Context& ctx = masters->GetContext();
    // No monster is placed within the circle around a master.
    ctx.addProhibitedArea = [this](const Vop::Mobile::Vector3& pos, float radius) {
      FieldMonsterGenerator* gen = GetMonsterGen();
      return gen != nullptr ? gen->AddProhibitedArea(pos, static_cast<int>(radius)) : -1;
    };
    ctx.eraseProhibitedArea = [this](int handle) {
      if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->EraseProhibitedArea(handle);
    };
    ctx.readEnemyParams = [this](const std::vector<int>& enemies) {
      FieldMonsterGenerator* gen = GetMonsterGen();
      FieldEncountData* tables = gen != nullptr ? gen->GetEncountData() : nullptr;
      if (tables != nullptr) tables->ReadEnemyParamData(std::vector<int32_t>(enemies.begin(), enemies.end()));
    };
  }
}
