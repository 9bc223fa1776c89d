#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldTask.h"
#include "Tarno/Field/FieldTeraControllerBase.h"

class FieldTeraMonsterData;

// The field task of the giant monsters: the data of the current map and the one controller
// its key selects, run once a frame, with a small read-only view of the giant monster.
class FieldTeraManager : public FieldTask {
public:
  // What the manager asks of the field besides the controllers' services.
  struct Links {
    std::function<const char*()> mapKey;
    // A key world runs / its key is a scenario key.
    std::function<bool()> keyInUse;
    std::function<bool()> scenarioKey;
    // Both stop states of the field controller are non-zero: the field runs.
    std::function<bool()> running;
    // Fills the services' object manager, gimmick generator and placement data of the map.
    std::function<void(FieldTeraServices&)> refresh;
  };

  FieldTeraManager();
  ~FieldTeraManager() override;

  Links& links() { return m_links; }
  FieldTeraServices& services() { return m_services; }

  bool InitStage() override { return true; }
  bool InitMap() override;
  bool InitFloor() override { return true; }
  bool InitArea() override;
  void ExitStage() override {}
  void ExitMap() override;
  void ExitFloor() override {}
  void ExitArea() override;

  void Update();
  bool ReturnScene(int kind);

  static int GetTeraMapID(const char* mapKey);
  static bool IsTeraNaviMap(const char* mapKey) { return GetTeraMapID(mapKey) == 2; }
  bool CreateTeraController(int id);
  // For the field's own tests: a controller of the caller's making.
  void SetController(std::unique_ptr<FieldTeraControllerBase> controller);

  int GetTeraAppearPoint() const { return m_controller ? m_controller->GetAppearPoint() : -1; }
  Vop::Mobile::Vector3 GetNaviPos() const;
  Vop::Mobile::Vector3 GetTeraPos() const;
  bool IsHitTeraMonster(const Vop::Mobile::Vector3& pos, bool byDistance) const;
  Vop::Mobile::Vector3 GetInhalePos() const;
  float GetInhalePosRange() const { return m_controller ? m_controller->GetInhalePosRange() : 0.0f; }
  bool IsScenarioKey() const;
  // The giant monster's position while it is out as a monster; false otherwise.
  bool GetOutTeraPos(Vop::Mobile::Vector3* out) const;
  // The script's correction of the player for the giant monster; nothing without one.
  void PlayerPositionCorrect();

  FieldTeraControllerBase* GetController() const { return m_controller.get(); }
  FieldTeraMonsterData* GetData() const { return m_data.get(); }

private:
  Links m_links;
  FieldTeraServices m_services;
  std::unique_ptr<FieldTeraMonsterData> m_data;
  std::unique_ptr<FieldTeraControllerBase> m_controller;
};
