/*
 * Keeps the list of network tasks that are updated each frame and gathers the helpers that connect
 * online play with the rest of the game. Tasks enter and leave the list through their own
 * constructor and destructor, which works only between Initialize and Finalize. The helpers below
 * fill the battle settings from two players' data, return from the menus to the field, and turn
 * rules and results into packed values or back.
 */
#include "Corvane/Network/Network.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include <cstring>

#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/SceneBattle.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/QenBattle.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGamePlayer.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameTimer.h"
#include "GameData/WiFiContext.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlDlvrUtil.h"
#include "Battle/Communication.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "GameData/MonsterPower.h"
#include "GameData/ProfileData.h"
#include "GameData/SynGameItem.h"
#include "Text/Utf16String.h"

namespace Corvane {
namespace Network {

namespace {

// Null before Initialize and after Finalize; the code here tests for that before using it.
std::unique_ptr<TaskManager> g_manager;

}  // namespace

TaskManager::TaskManager() { m_tasks.reserve(static_cast<std::size_t>(m_capacity)); }

void TaskManager::Register(TaskBase* task) { m_tasks.push_back(task); }

// A task that is not in the list is ignored.
void TaskManager::Unregister(TaskBase* task) {
  auto it = std::find(m_tasks.begin(), m_tasks.end(), task);
  if (it != m_tasks.end()) m_tasks.erase(it);
}

void TaskManager::update() {
  // A task may go while the list runs; a copy keeps the walk valid.
  const std::vector<TaskBase*> tasks = m_tasks;
  for (TaskBase* task : tasks) {
    // The copy may name a task that an earlier one has just destroyed, so each is looked up in the
    // live list before it is called. A task added during the walk is first updated on the next
    // call.
    if (std::find(m_tasks.begin(), m_tasks.end(), task) != m_tasks.end()) task->update();
  }
}

TaskManager* GetTaskManager() { return g_manager.get(); }

// A task made while there is no manager is not registered, and a later Initialize does not pick it
// up.
TaskBase::TaskBase() {
  if (g_manager) g_manager->Register(this);
}

TaskBase::~TaskBase() {
  // Tasks are not owned by the manager and may outlive it, hence the test.
  if (g_manager) g_manager->Unregister(this);
}

// A repeated call keeps the manager and its registered tasks but installs the services and screens
// again.
bool Initialize() {
  if (!g_manager) g_manager = std::make_unique<TaskManager>();
  // The online battle connection reaches the service through the shared client, the menus
  // through their hooks.
  Menu::WiFi::Battle::QenBattleBasic::setServices(
      {[] { return QenBattle::create(); }, [] { return Qen::sharedOrNew(); },
       [] { return Ui::Utils::mesToUtf8(SynGame_GetPlayerName()); },
       [](OnlineForeignMaster::Data::Profile& profile) {
         return Corvane::Battle::Menu::Rule::Utils::filterNGProfileWord(profile);
       },
       [] { return Common::ownOnlineProfile(); }});
  Menu::installScreens();
  return true;
}

void Update() {
  if (g_manager) g_manager->update();
}

bool Finalize() {
  g_manager.reset();
  return true;
}

bool IsInitialized() { return g_manager != nullptr; }

namespace Common {

namespace {

std::u16string teamName(const std::array<char, 52>& name) {
  // A name may fill all 52 bytes without a closing zero, so the search for its end stops at the
  // array's size.
  const std::size_t length = strnlen(name.data(), name.size());
  return Utility::String::toUtf16(reinterpret_cast<const signed char*>(name.data()), length);
}

// Four slot pointers; a slot whose monster id has no low 16 bits is empty.
std::array<const MONSTER_INFO*, 4> slots(const MONSTER_INFO (&row)[4]) {
  std::array<const MONSTER_INFO*, 4> out{};
  // Empty slots become null and keep their position, so the others do not move up: a uid of
  // 0x10000 has no low 16 bits and gives null. The pointers lead into the given row, which must
  // outlive their use.
  for (std::size_t i = 0; i < 4; ++i) out[i] = (row[i].uid & 0xFFFF) != 0 ? &row[i] : nullptr;
  return out;
}

}  // namespace

void createCommunicationPlayerData(int index, const std::array<char, 52>& name, uint8_t avatar, uint8_t outfit) {
  Communication::PLAYER_DATA* data = Communication::GetPlayerData(index);
  // An index without player data falls back to the disabled entry; with neither, nothing is
  // stored.
  if (data == nullptr) data = Communication::GetDisablePlayerData();
  if (data == nullptr) return;
  data->in_use = true;
  // Both copies take the size of their target, so neither target may be larger than the 52-byte
  // name.
  std::memcpy(data->player_text, name.data(), sizeof data->player_text);
  std::memcpy(data->profile.pname_c8, name.data(), sizeof data->profile.pname_c8);
  data->profile.personalData.avatarKind = avatar;
  data->profile.personalData.clothes = outfit;
}

void setBattleParam(uint64_t rule, int ownIndex, int enemyIndex, bool enemyThink, uint32_t seed,
                    std::array<char, 52> ownName, std::array<char, 52> enemyName,
                    const CUSTOMMONSTER_PARAM& enemyCustomMonster) {
  // The reset comes before the settings that follow, so they are laid on a fresh start.
  BtlDlvr_Init();
  Btl_SetBtlType(2);
  Btl_SetRule(rule);
  BtlDlvr_SetMapId(126);
  BtlDlvr_SetEnemyThink(enemyThink ? 1 : 0);
  BtlDlvr_SetBgm(0x1000018);
  BtlDlvr_SetGold(SynGame_GetGold());
  BtlDlvr_SetExpGoldDisp(1);
  // Both indexes refer to the communication player data, which has to be filled before this call,
  // for instance by createCommunicationPlayerData.
  BtlDlvr_SettingCommunicationBtlHuman(Communication::GetPlayerData(ownIndex),
                                       Communication::GetPlayerData(enemyIndex));
  // Side 0 is the own team and side 1 the enemy.
  BtlDlvr_SetTeamName(teamName(ownName).c_str(), 0);
  BtlDlvr_SetTeamName(teamName(enemyName).c_str(), 1);
  BtlDlvr_SetEnmyCustomMonster(&enemyCustomMonster);
  BtlDlvr_SetRndSeed(seed);
}

// Each side passes four party and four standby slots, with null for the empty ones, so the count
// stays 4 even for a smaller party.
void setBattleParty(const OnlineForeignMaster::Data::Party& own, const OnlineForeignMaster::Data::Party& enemy) {
  BtlDlvrUtil::SetPlayerPartyMember(slots(own.party_monster_infos).data(), 4);
  BtlDlvrUtil::SetPlayerStnbyPartyMember(slots(own.standby_monster_infos).data(), 4);
  BtlDlvrUtil::SetEnemyPartyMember(slots(enemy.party_monster_infos).data(), 4);
  BtlDlvrUtil::SetEnemyStnbyPartyMember(slots(enemy.standby_monster_infos).data(), 4);
}

uint32_t getTotalPartyPower() { return static_cast<uint32_t>(GetPartyPower() + GetStandbyPower()); }

void changeBattleScene() { Main::ChangeScene(new_SceneBattle, true); }

// Undoes the stay in the online menus: the suspension is lifted, the field reads its saved
// information back, the play timer is resumed or stopped by its own call, and the script's wait
// for the menu ends last, after the scene change has been settled.
void backField() {
  if (WiFiContext::msInstance) WiFiContext::msInstance->SetSuspendFlag(false);
  if (StaticInstance::mFieldMain) StaticInstance::mFieldMain->Import(SynGame_GetFldInfo());
  SynGame_StopPlyTimer(false);
  // A change already asked for (the battle) stands: a request by function would replace it.
  const Vop::SceneManager* scenes = Main::SceneManager();
  if (scenes == nullptr || !scenes->IsChanging()) Main::ChangeScene(SceneField::Create, true);
  if (sScript* script = StaticInstance::mScript.get()) script->EndMenuWait();
}

OnlineForeignMaster::Data::Profile ownOnlineProfile() {
  namespace Save = OnlineForeignMaster::Data::SaveAccessor;
  OnlineForeignMaster::Data::Profile profile{};
  const Save::Root root;
  // Without a valid master party of its own the current party is taken.
  const bool takeParty = !Save::Party(root.profile().party).isValid();
  Save::DataSet::setupProfile(profile, takeParty, true, true);
  return profile;
}

void updateDanRanking(int rank) {
  const OnlineForeignMaster::Data::SaveAccessor::Root root;
  OnlineForeignMaster::Data::SaveAccessor::Profile(root.profile()).updateDanRanking(rank);
}

// Starts from a fixed base and adds one bit for each table row whose value is chosen. With
// rules[0] at 22 and rules[7] at 1 the result is 0x23 | 0x400000 | 0x4000000000 = 0x4000400023. A
// choice without a row adds nothing, and the last two bits lie above 32 bits, so the result must
// stay 64 bits wide.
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

// Each of the low ten bits that is set adds 10 percent: 0x00B has three set and gives 30, 0x3FF
// gives 100. Higher bits are masked off.
int getBattleWinRateFromHistory(uint16_t history) {
  return static_cast<int>(std::bitset<10>(history & 0x3FF).count()) * 10;
}

// Leading zeros are allowed, while spaces, signs and separators are refused.
bool isFriendCodeFormat(const std::string& text) {
  return text.size() == 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

float minDisplaySecondsForConnecting() { return 1.0f; }

double timeoutLimitOfUseID() { return 600.0; }

}  // namespace Common

}  // namespace Network
}  // namespace Corvane
