#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Tarno/Field/FieldTask.h"

// The field's tasks in order of creation, with the number of tasks remembered per level, so
// that releasing a level deletes exactly the tasks its build created.
class FieldTaskManager {
public:
  FieldTaskManager();
  ~FieldTaskManager();
  FieldTaskManager(const FieldTaskManager&) = delete;
  FieldTaskManager& operator=(const FieldTaskManager&) = delete;

  // Takes the task; its index stays valid while the level that created it stays built.
  int32_t Add(std::unique_ptr<FieldTask> task);
  int32_t Size() const { return static_cast<int32_t>(m_tasks.size()); }
  // Null for an index out of range or a cleared entry.
  FieldTask* Get(int32_t index) const;

  void LoadStage();
  void LoadMap();
  void LoadFloor();
  void LoadArea();
  // Each counts the tasks for its level first, then stops at the first task that answers false.
  bool InitStage();
  bool InitMap();
  bool InitFloor();
  bool InitArea();
  bool InitDisp();
  void ExitStage();
  void ExitMap();
  void ExitFloor();
  void ExitArea();
  void ExitDisp();

  int32_t StageCount() const { return m_stageCount; }
  int32_t MapCount() const { return m_mapCount; }
  int32_t FloorCount() const { return m_floorCount; }
  int32_t AreaCount() const { return m_areaCount; }
  int32_t DispCount() const { return m_dispCount; }

private:
  void ExitLevel(int32_t& count, int32_t above, void (FieldTask::*exit)());
  bool InitLevel(int32_t& count, bool (FieldTask::*init)());
  void LoadLevel(void (FieldTask::*load)());

  std::vector<std::unique_ptr<FieldTask>> m_tasks;
  int32_t m_stageCount = 0;
  int32_t m_mapCount = 0;
  int32_t m_floorCount = 0;
  int32_t m_areaCount = 0;
  int32_t m_dispCount = 0;
};
