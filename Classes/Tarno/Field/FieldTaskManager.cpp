/*
 * Keeps the tasks in one vector that works as a stack of nested levels: stage, map, floor, area,
 * display. Initialising a level records the vector's size as its count; exiting it runs the exit
 * hooks from last to first and cuts the vector back to the count of the level outside. Levels must
 * therefore be built from the outside in and released from the inside out.
 */
#include "Tarno/Field/FieldTaskManager.h"

namespace {
constexpr std::size_t kReserved = 20;
}

FieldTaskManager::FieldTaskManager() { m_tasks.reserve(kReserved); }

FieldTaskManager::~FieldTaskManager() {
  // Later tasks may lean on earlier ones: delete from the last.
  while (!m_tasks.empty()) {
    m_tasks.back().reset();
    m_tasks.pop_back();
  }
}

int32_t FieldTaskManager::Add(std::unique_ptr<FieldTask> task) {
  m_tasks.push_back(std::move(task));
  return Size() - 1;
}

FieldTask* FieldTaskManager::Get(int32_t index) const {
  if (index < 0 || index >= Size()) return nullptr;
  return m_tasks[static_cast<std::size_t>(index)].get();
}

void FieldTaskManager::LoadLevel(void (FieldTask::*load)()) {
  // The index and the size are read anew on each pass, so a hook may add tasks, and those are
  // loaded in the same pass.
  for (std::size_t i = 0; i < m_tasks.size(); ++i) {
    if (m_tasks[i]) (m_tasks[i].get()->*load)();
  }
}

bool FieldTaskManager::InitLevel(int32_t& count, bool (FieldTask::*init)()) {
  // Recorded before the hooks run, so a failure part way still leaves the level releasable. Tasks
  // added by an init hook are initialised here but not counted.
  count = Size();
  for (std::size_t i = 0; i < m_tasks.size(); ++i) {
    if (m_tasks[i] && !(m_tasks[i].get()->*init)()) return false;
  }
  return true;
}

// The count holds every task of the level, initialised or not: exits must be safe after a
// failed init.
void FieldTaskManager::ExitLevel(int32_t& count, int32_t above, void (FieldTask::*exit)()) {
  // A zero count makes a second exit of the same level do nothing.
  if (count == 0) return;
  const int32_t n = count < Size() ? count : Size();
  // The hook also reaches the tasks of outer levels, which survive. With counts of 3, 5 and 9 for
  // stage, map and floor, ExitFloor calls tasks 8 down to 0, then deletes 8 down to 5.
  for (int32_t i = n - 1; i >= 0; --i) {
    if (m_tasks[static_cast<std::size_t>(i)]) (m_tasks[static_cast<std::size_t>(i)].get()->*exit)();
  }
  // Deleted one by one from the back, because shrinking the vector alone promises no order of
  // destruction.
  for (int32_t i = n - 1; i >= above; --i) m_tasks[static_cast<std::size_t>(i)].reset();
  count = 0;
  if (above < 0) above = 0;
  m_tasks.resize(static_cast<std::size_t>(above));
}

void FieldTaskManager::LoadStage() { LoadLevel(&FieldTask::LoadStage); }
void FieldTaskManager::LoadMap() { LoadLevel(&FieldTask::LoadMap); }
void FieldTaskManager::LoadFloor() { LoadLevel(&FieldTask::LoadFloor); }
void FieldTaskManager::LoadArea() { LoadLevel(&FieldTask::LoadArea); }
bool FieldTaskManager::InitStage() { return InitLevel(m_stageCount, &FieldTask::InitStage); }
bool FieldTaskManager::InitMap() { return InitLevel(m_mapCount, &FieldTask::InitMap); }
bool FieldTaskManager::InitFloor() { return InitLevel(m_floorCount, &FieldTask::InitFloor); }
bool FieldTaskManager::InitArea() { return InitLevel(m_areaCount, &FieldTask::InitArea); }
bool FieldTaskManager::InitDisp() { return InitLevel(m_dispCount, &FieldTask::InitDisp); }
void FieldTaskManager::ExitMap() { ExitLevel(m_mapCount, m_stageCount, &FieldTask::ExitMap); }
void FieldTaskManager::ExitFloor() { ExitLevel(m_floorCount, m_mapCount, &FieldTask::ExitFloor); }
void FieldTaskManager::ExitArea() { ExitLevel(m_areaCount, m_floorCount, &FieldTask::ExitArea); }
void FieldTaskManager::ExitDisp() { ExitLevel(m_dispCount, m_areaCount, &FieldTask::ExitDisp); }

void FieldTaskManager::ExitStage() {
  // Without a counted stage, tasks already added are kept rather than cleared.
  if (m_stageCount == 0) return;
  ExitLevel(m_stageCount, 0, &FieldTask::ExitStage);
  m_tasks.clear();
}
