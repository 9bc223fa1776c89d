/*
 * Prepares a floor's start point, its special armors or trees, and the player's figure for a
 * stage. LoadStage starts loading the figure and InitStage waits for it before the player enters
 * the object manager; ExitStage undoes both. InitFloor finds the start point, then fills the two
 * special maps by a random draw that gives a place a monster's event flag or a gimmick. The
 * objects and callbacks in m_links may be unset and are tested before use.
 */
#include "Tarno/Field/FieldExtraGenerator.h"

#include <array>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldGimmickCrate.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldResManager.h"

using Vop::Mobile::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;
}

bool FieldExtraGenerator::hasPlayerPoint() const {
  if (m_links.playerPoint) return m_links.playerPoint();
  const FieldObjectPosData* pos = m_links.posData ? m_links.posData() : nullptr;
  if (pos == nullptr) return false;
  std::vector<int> list;
  pos->GetPlayerNullList(&list, nullptr);
  return !list.empty();
}

bool FieldExtraGenerator::IsExistDevilArmor() const {
  const char* key = m_links.mapKey ? m_links.mapKey() : nullptr;
  return key != nullptr && std::strcmp(key, "DDE03") == 0;
}

bool FieldExtraGenerator::IsExistTree() const {
  const char* key = m_links.mapKey ? m_links.mapKey() : nullptr;
  return key != nullptr && FieldMap::GetMapId(key) == FieldMap::GetMapId("CDC01");
}

// The start index counts within the list of player points, not within the placement data, so it is
// translated through that list; GetDodozPointIdx_Point does the matching step for kind 3. A failed
// lookup returns before the members are written, so the earlier point and area stay together.
void FieldExtraGenerator::SetupPlayerNullIndex() {
  const FieldObjectPosData* pos = m_links.posData ? m_links.posData() : nullptr;
  const int index = m_links.startPoint ? m_links.startPoint() : -1;
  if (pos == nullptr || index == -1) return;
  const FieldObjectPosData::OBJECT_POS_DATA* point = nullptr;
  int chosen = -1;
  if (m_links.startKind && m_links.startKind() == 3) {
    chosen = pos->GetDodozPointIdx_Point(index);
    if (chosen < 0) return;
    point = pos->GetDodozPointNullData(chosen);
  } else {
    std::vector<int> list;
    pos->GetPlayerNullList(&list, nullptr);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    chosen = list[static_cast<std::size_t>(index)];
    point = pos->GetPlayerNullData(chosen);
  }
  if (point == nullptr) return;
  m_playerNull = chosen;
  m_startArea = m_links.areaOf ? m_links.areaOf(point->pos.x, point->pos.z) : -1;
}

const FieldObjectPosData::OBJECT_POS_DATA* FieldExtraGenerator::GetPlayerStartNull() const {
  const FieldObjectPosData* pos = m_links.posData ? m_links.posData() : nullptr;
  return pos != nullptr && m_playerNull >= 0 ? pos->GetPlayerNullData(m_playerNull) : nullptr;
}

void FieldExtraGenerator::GetUseNullList(std::vector<int>* list) const {
  if (list != nullptr) list->push_back(m_playerNull);
}

void FieldExtraGenerator::LoadStage() {
  // Type 1 with outfit 3 gives 21 + 3 = 24. The number loaded is kept apart in m_loadedPlayer,
  // because SetPlayerResId can change m_playerResId before the stage ends.
  m_playerResId = GetPlayerBaseResId() + SynGame_GetPlayerClothes();
  if (m_links.res == nullptr) return;
  m_links.res->StartLoadFldPlayer(m_playerResId);
  m_loadedPlayer = m_playerResId;
}

bool FieldExtraGenerator::InitStage() {
  if (m_links.res != nullptr) {
    m_links.res->StartLoadActionIcon();
    m_links.res->WaitLoadActionIcon();
    // The figure has to be loaded before AddPlayer is given its resource number.
    if (m_loadedPlayer >= 0) m_links.res->WaitLoadFldPlayer(m_loadedPlayer);
  }
  if (m_links.objects != nullptr && m_links.player != nullptr) m_links.objects->AddPlayer(*m_links.player, m_playerResId);
  return true;
}

bool FieldExtraGenerator::InitMap() {
  if (m_links.player == nullptr) return true;
  if (m_links.playerStartFlags) m_links.playerStartFlags();
  m_links.player->setActive(true);
  return true;
}

void FieldExtraGenerator::ExitMap() {
  if (m_links.player != nullptr) m_links.player->setActive(false);
}

void FieldExtraGenerator::ExitStage() {
  // Only the player lent through m_links is taken out; a different one in the manager is left
  // alone.
  if (m_links.objects != nullptr && m_links.player != nullptr && m_links.objects->GetPlayer() == m_links.player) {
    m_links.objects->DeletePlayer();
  }
  if (m_links.res == nullptr) return;
  m_links.res->ReleaseSubPlayer();
  // A change of clothes may have put the figure in another slot: release the one in use too.
  if (m_loadedPlayer >= 0) m_links.res->ReleaseFldPlayer(m_loadedPlayer);
  if (m_playerResId != m_loadedPlayer) m_links.res->ReleaseFldPlayer(m_playerResId);
  m_loadedPlayer = -1;
  m_links.res->ReleaseActionIcon();
}

bool FieldExtraGenerator::InitFloor() {
  // The floor's start point is known once its placements are read.
  SetupPlayerNullIndex();
  // The start point is wanted on other floors too, so it is set before this exit; a custom key or
  // a floor with no player point only skips the populations.
  if (!hasPlayerPoint() || (m_links.customKey && m_links.customKey())) return true;
  if (IsExistDevilArmor()) SetUpDevilArmor();
  if (IsExistTree()) SetUpTree();
  return true;
}

// Armors and trees share the range from 180: armor 5 sets 185 and tree 16 sets 196.
void FieldExtraGenerator::CreateMonster_EvtFlg(int n) { SynGame_SetEvtBitFlg(kMnsBitStart + n, 1); }

bool FieldExtraGenerator::firstPoint(int route, Vector3* at, float* degrees) const {
  const FieldObjectPosData* pos = m_links.posData ? m_links.posData() : nullptr;
  if (pos == nullptr) return false;
  std::vector<int> list;
  pos->GetNullListRoute(&list, static_cast<int16_t>(route), nullptr);
  if (list.empty()) return false;
  const FieldObjectPosData::OBJECT_POS_DATA* d = pos->GetNullData(list.front());
  if (d == nullptr) return false;
  *at = d->pos;
  *degrees = d->rot.y;
  return true;
}

FieldGimmick* FieldExtraGenerator::CreateGimmick(int definition, const Vector3& position, float degrees) {
  if (m_links.gimmicks == nullptr || m_links.res == nullptr) return nullptr;
  const int resource = m_links.res->LoadGimmickResID(definition, true);
  return m_links.gimmicks->ArrangeCreate(definition, resource, position, Vop::Deg2Rad(degrees) + kPi, true);
}

void FieldExtraGenerator::SetUpDevilArmor() {
  std::array<bool, kArmorNum> mark{};
  const int monsters = Vop::Random::RandInt(2) + 2;
  for (int k = 0; k < monsters; ++k) {
    const int n = Vop::Random::RandInt(kArmorNum);
    if (!mark[static_cast<std::size_t>(n)]) {
      mark[static_cast<std::size_t>(n)] = true;
      continue;
    }
    // A number drawn twice takes the first free armor instead, so each pass marks exactly one and
    // the count stays 2 or 3. Draws of 5, 5 and 0 mark 5, then 0, then 1.
    for (bool& m : mark) {
      if (!m) {
        m = true;
        break;
      }
    }
  }
  for (int n = 0; n < kArmorNum; ++n) {
    if (mark[static_cast<std::size_t>(n)]) {
      CreateMonster_EvtFlg(n);
      continue;
    }
    Vector3 at;
    float degrees = 0.0f;
    // An unmarked armor n stands at the first point of route 405 + n; without such a point it is
    // left out.
    if (firstPoint(kArmorRoute + n, &at, &degrees)) CreateGimmick(kArmorDef, at, degrees);
  }
}

void FieldExtraGenerator::SetUpTree() {
  std::array<int, kTreeNum> order{};
  std::iota(order.begin(), order.end(), 0);
  std::mt19937& engine = Vop::Random::Corvane::engine();
  // Shuffles the tree numbers: place i is swapped with one drawn from itself to the end, and a
  // draw of 0 keeps it.
  for (int i = 0; i + 1 < kTreeNum; ++i) {
    std::uniform_int_distribution<int> draw(0, kTreeNum - 1 - i);
    const int j = draw(engine);
    if (j != 0) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(i + j)]);
  }
  // The first 3 to 5 places of the shuffled order are the monster places.
  const int m = Vop::Random::RandInt(3) + 3;
  for (int k = 0; k < kTreeNum; ++k) {
    const int n = order[static_cast<std::size_t>(k)];
    Vector3 at;
    float degrees = 0.0f;
    // While flag 1560 is unset, tree 0 is placed as a real tree wherever it falls in the order. If
    // it falls among the first m places, that place sets no monster flag: with m at 3, two are
    // set.
    if (n == 0 && SynGame_GetEvtBitFlg(kSpecialTreeFlag) == 0) {
      if (!firstPoint(kTreeRoute, &at, &degrees)) continue;
      if (auto* t = dynamic_cast<FieldGimmickTree*>(CreateGimmick(kTreeDef, at, degrees))) t->SetEndFlag(kSpecialTreeFlag);
    } else if (k < m) {
      CreateMonster_EvtFlg(n);
    } else if (firstPoint(kTreeRoute + n, &at, &degrees)) {
      CreateGimmick(kTreeDef, at, degrees);
    }
  }
}

int FieldExtraGenerator::GetPlayerBaseResId() { return SynGame_GetPlayerType() == 1 ? 21 : 0; }
