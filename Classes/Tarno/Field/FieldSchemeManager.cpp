/*
 * Owns the schemes of the current map and relays the field's level steps to them, along with the
 * one village scheme that can be created here. LoadMap creates the schemes, the load, init and
 * update steps walk the list forward, and the exit steps walk it backward, so a scheme added later
 * leaves first. Schemes read the field through the manager's Links, which they hold by reference
 * and so must not outlive.
 */
#include "Tarno/Field/FieldSchemeManager.h"

#include <cstring>

#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldResManager.h"

namespace {

constexpr int kKindScenario = 1;
constexpr int kKindCustom = 4;
constexpr int kKindEndContents = 5;

int keyKind(const FieldSchemeManager::Links& links) { return links.keyKind ? links.keyKind() : 0; }

}  // namespace

FieldSchemeManager::FieldSchemeManager() : FieldSchemeManager(Links{}) {}

FieldSchemeManager::FieldSchemeManager(Links links) : m_links(std::move(links)) { m_schemes.reserve(SCHEME_MAX); }

FieldSchemeManager::~FieldSchemeManager() { clear(); }

template <typename F>
void FieldSchemeManager::forward(F f) {
  for (const auto& s : m_schemes) f(*s);
}

template <typename F>
void FieldSchemeManager::backward(F f) {
  for (auto it = m_schemes.rbegin(); it != m_schemes.rend(); ++it) f(**it);
}

// Pops from the back so that schemes are destroyed in the reverse of the order they were added.
void FieldSchemeManager::clear() {
  while (!m_schemes.empty()) m_schemes.pop_back();
}

void FieldSchemeManager::LoadMap() {
  const int kind = keyKind(m_links);
  // Creation has to come before the forward call, or a new scheme would miss its own LoadMap.
  if (kind == 0 || kind == kKindScenario) InitFieldScheme();
  forward([](FieldScheme& s) { s.LoadMap(); });
}

void FieldSchemeManager::LoadFloor() { forward([](FieldScheme& s) { s.LoadFloor(); }); }
void FieldSchemeManager::LoadArea() { forward([](FieldScheme& s) { s.LoadArea(); }); }

bool FieldSchemeManager::InitMap() {
  forward([](FieldScheme& s) { s.InitMap(); });
  return true;
}

bool FieldSchemeManager::InitFloor() {
  forward([](FieldScheme& s) { s.InitFloor(); });
  return true;
}

bool FieldSchemeManager::InitArea() {
  forward([](FieldScheme& s) { s.InitArea(); });
  return true;
}

bool FieldSchemeManager::InitDisp() {
  forward([](FieldScheme& s) { s.InitDisp(); });
  return true;
}

void FieldSchemeManager::ExitMap() {
  backward([](FieldScheme& s) { s.ExitMap(); });
  // The schemes go only after each has had its ExitMap; indices given by Add are void from here
  // on.
  clear();
}

void FieldSchemeManager::ExitFloor() { backward([](FieldScheme& s) { s.ExitFloor(); }); }
void FieldSchemeManager::ExitArea() { backward([](FieldScheme& s) { s.ExitArea(); }); }
void FieldSchemeManager::ExitDisp() { backward([](FieldScheme& s) { s.ExitDisp(); }); }

void FieldSchemeManager::InitFieldScheme() {
  if (m_links.demo && m_links.demo()) return;
  const int kind = keyKind(m_links);
  // LoadMap has already filtered the kinds, but this method is public and may be called directly.
  if (kind == kKindCustom || kind == kKindEndContents) return;
  const char* key = m_links.mapKey ? m_links.mapKey() : nullptr;
  if (key != nullptr && std::strstr(key, "DWA01") != nullptr) {
    Add(std::make_unique<FieldSchemeVillageOfZavozodu>(m_links));
  }
}

int FieldSchemeManager::Add(std::unique_ptr<FieldScheme> scheme) {
  m_schemes.push_back(std::move(scheme));
  return GetCount() - 1;
}

FieldScheme* FieldSchemeManager::Get(int index) const {
  return index >= 0 && index < GetCount() ? m_schemes[static_cast<std::size_t>(index)].get() : nullptr;
}

void FieldSchemeManager::Update() { forward([](FieldScheme& s) { s.Update(); }); }

void FieldSchemeVillageOfZavozodu::InitMap() {
  const int savedMonster = SynGame_GetEvtNumFlg(kFlagMonsterSpot) & 0xFF;
  const int savedGimmick = SynGame_GetEvtNumFlg(kFlagGimmickSpot) & 0xFF;
  int m = 0;
  int g = 0;
  // Saved spots outside 1 to 4 (a damaged save) are drawn anew, as on the first visit.
  if (savedMonster >= 1 && savedMonster <= 4 && savedGimmick >= 1 && savedGimmick <= 4) {
    m = savedMonster - 1;
    g = savedGimmick - 1;
  } else {
    m = Vop::Random::RandInt(4);
    const int d = Vop::Random::RandInt(3);
    // The offset d + 1 is 1 to 3, so the gimmick never shares the monster's spot: m = 2 and d = 1
    // give (2 + 1 + 1) % 4 = 0.
    g = (m + d + 1) % 4;
    // Spots are stored one-based, so a flag of 0 reads as not drawn yet.
    SynGame_SetEvtNumFlg(kFlagMonsterSpot, static_cast<unsigned char>(m + 1));
    SynGame_SetEvtNumFlg(kFlagGimmickSpot, static_cast<unsigned char>(g + 1));
  }
  // Set on every map start, for saved spots too; m = 2 sets bit 182.
  SynGame_SetEvtBitFlg(kGimmickMonsterBitStart + m, 1);
  SynGame_SetEvtBitFlg(kGimmickBitStart + g, 1);

  const FieldObjectPosData* pos = m_links.posData ? m_links.posData() : nullptr;
  // The flags are settled by now, so missing position data costs only the placed gimmick.
  if (pos == nullptr) return;
  std::vector<int> route;
  // Each gimmick spot has its own route, 2601 to 2604, and the gimmick stands at the route's first
  // point.
  pos->GetNullListRoute(&route, static_cast<int16_t>(kRouteBase + g), nullptr);
  const FieldObjectPosData::OBJECT_POS_DATA* at = route.empty() ? nullptr : pos->GetNullData(route.front());
  if (at == nullptr) return;
  FieldResManager* res = m_links.resMan ? m_links.resMan() : nullptr;
  const int resource = res != nullptr ? res->LoadGimmickResID(kGimmickKind, true) : -1;
  if (FieldGimmickGenerator* gimmicks = m_links.gimmicks ? m_links.gimmicks() : nullptr) {
    gimmicks->ArrangeCreate(kGimmickKind, resource, at->pos, at->rot.y, true);
  }
}
