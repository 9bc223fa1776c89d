#include "Corvane/Network/Network.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include "Base/CallRecorder.h"

namespace Corvane {
namespace Network {

namespace {

std::unique_ptr<TaskManager> g_manager;

}  // namespace

TaskManager::TaskManager() { m_tasks.reserve(static_cast<std::size_t>(m_capacity)); }

void TaskManager::Register(TaskBase* task) { m_tasks.push_back(task); }

void TaskManager::Unregister(TaskBase* task) {
  auto it = std::find(m_tasks.begin(), m_tasks.end(), task);
  if (it != m_tasks.end()) m_tasks.erase(it);
}

void TaskManager::update() {
  // A task may go while the list runs; a copy keeps the walk valid.
  const std::vector<TaskBase*> tasks = m_tasks;
  for (TaskBase* task : tasks) {
    if (std::find(m_tasks.begin(), m_tasks.end(), task) != m_tasks.end()) task->update();
  }
}

TaskManager* GetTaskManager() { return g_manager.get(); }

TaskBase::TaskBase() {
  if (g_manager) g_manager->Register(this);
}

TaskBase::~TaskBase() {
  if (g_manager) g_manager->Unregister(this);
}

bool Initialize() {
  Vop::CallRecorder::record("Network::Initialize");
  if (!g_manager) g_manager = std::make_unique<TaskManager>();
  return true;
}

void Update() {
  Vop::CallRecorder::record("Network::Update");
  if (g_manager) g_manager->update();
}

bool Finalize() {
  Vop::CallRecorder::record("Network::Finalize");
  g_manager.reset();
  return true;
}

bool IsInitialized() { return g_manager != nullptr; }

namespace Common {

uint64_t getBattleRuleParam(const std::array<int, 8>& rules) {
  struct Row {
    int item;
    int value;
    uint64_t bit;
  };
  static constexpr Row kRows[] = {
      {0, 22, 0x400000},   {0, 23, 0x800000},   {1, 24, 0x1000000},     {2, 25, 0x2000000},     {2, 26, 0x4000000},
      {5, 27, 0x8000000},  {5, 28, 0x10000000}, {7, 0, 0x2000000000ull}, {7, 1, 0x4000000000ull},
  };
  uint64_t rule = 0x23;
  for (const Row& r : kRows) {
    if (rules[static_cast<std::size_t>(r.item)] == r.value) rule |= r.bit;
  }
  return rule;
}

int getBattleWinRateFromHistory(uint16_t history) {
  return static_cast<int>(std::bitset<10>(history & 0x3FF).count()) * 10;
}

bool isFriendCodeFormat(const std::string& text) {
  return text.size() == 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

float minDisplaySecondsForConnecting() { return 1.0f; }

double timeoutLimitOfUseID() { return 600.0; }

}  // namespace Common

}  // namespace Network
}  // namespace Corvane
