#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameData/OnlineRecords.h"

// The entry points of the online layer that the game's main object calls at start-up, every
// frame and at shutdown, and the per-frame tasks they run.
namespace Corvane {
namespace Network {

bool Initialize();
// Runs every registered task once, in registration order.
void Update();
bool Finalize();
// Whether the task manager exists.
bool IsInitialized();

class TaskBase;

class TaskManager {
public:
  TaskManager();
  void Register(TaskBase* task);
  void Unregister(TaskBase* task);
  void update();
  const std::vector<TaskBase*>& tasks() const { return m_tasks; }

private:
  uint64_t m_capacity = 20;
  std::vector<TaskBase*> m_tasks;
};

// The live manager; null before Initialize and after Finalize.
TaskManager* GetTaskManager();

// A per-frame network task. Registers itself with the manager that exists when it is made
// (none: it stays unregistered); neither owns the other.
class TaskBase {
public:
  TaskBase();
  virtual ~TaskBase();
  TaskBase(const TaskBase&) = delete;
  TaskBase& operator=(const TaskBase&) = delete;
  virtual void update() = 0;
};

namespace Common {

// Linked-battle player record index (a free one when there is none): in use, the name in both
// name fields, the figure.
void createCommunicationPlayerData(int index, const std::array<char, 52>& name, uint8_t avatar, uint8_t outfit);
// The battle hand-over record of an online duel between player records ownIndex and enemyIndex.
void setBattleParam(uint64_t rule, int ownIndex, int enemyIndex, bool enemyThink, uint32_t seed,
                    std::array<char, 52> ownName, std::array<char, 52> enemyName,
                    const CUSTOMMONSTER_PARAM& enemyCustomMonster);
// Both parties' rows of four slots, empty slots as null in their places.
void setBattleParty(const OnlineForeignMaster::Data::Party& own, const OnlineForeignMaster::Data::Party& enemy);
uint32_t getTotalPartyPower();
void changeBattleScene();
// From the online menus back to the field: the saved field state, the play timer running,
// the field scene unless a change is pending, the script's menu wait ended.
void backField();
void updateDanRanking(int rank);
// The own master as the online battles send it: from the save, with the current party when
// the saved master party holds none.
OnlineForeignMaster::Data::Profile ownOnlineProfile();

// The battle engine's rule word from the rule screens' eight choices.
uint64_t getBattleRuleParam(const std::array<int, 8>& rules);
// Per cent of wins among the last ten results (bits 0 to 9, 1 a win).
int getBattleWinRateFromHistory(uint16_t history);
// Nine decimal digits, as player IDs are shown.
bool isFriendCodeFormat(const std::string& text);
float minDisplaySecondsForConnecting();
double timeoutLimitOfUseID();

}  // namespace Common

}  // namespace Network
}  // namespace Corvane
