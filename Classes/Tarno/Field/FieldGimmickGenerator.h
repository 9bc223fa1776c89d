#pragma once

#include <memory>
#include <vector>

#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldTask.h"

// The generator of the map's gimmicks; until they exist it keeps every level operation's
// default and holds the gimmicks the scripts arrange.
class FieldGimmickGenerator : public FieldTask {
public:
  // The field the arranged gimmicks stand in; not owned.
  void SetScene(FieldObjectScene* scene) { m_scene = scene; }

  // Creates and places a gimmick of the definition; none for a definition below 0.
  FieldGimmick* ArrangeCreate(int definition, int resource, const Vop::Mobile::Vector3& position, float direction,
                              bool /*flag*/) {
    if (definition < 0) return nullptr;
    auto made = std::make_unique<FieldGimmick>(definition);
    made->setScene(m_scene);
    made->init(resource);
    made->setActive(true);
    made->initPos(position, true);
    made->setDir(direction);
    m_gimmicks.push_back(std::move(made));
    return m_gimmicks.back().get();
  }
  void DemoSetVisibleGimmickType(int type, bool on) {
    for (const auto& g : m_gimmicks) {
      if (g->GetDefinition() == type) g->setDisp(on);
    }
  }
  void SetAnimationGimmickType(int definition, int status) {
    for (const auto& g : m_gimmicks) {
      if (g->GetDefinition() == definition) g->SetAnimationStatus(status);
    }
  }
  const std::vector<std::unique_ptr<FieldGimmick>>& GetGimmicks() const { return m_gimmicks; }

private:
  FieldObjectScene* m_scene = nullptr;
  std::vector<std::unique_ptr<FieldGimmick>> m_gimmicks;
};
