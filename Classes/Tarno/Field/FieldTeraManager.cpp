/*
 * Keeps the giant monster of the current map: InitMap loads the map's data and makes the
 * controller its key selects, Update drives that controller, and ExitMap takes both down.
 * Controllers receive raw pointers to m_data and m_services, so both must outlive them, and the
 * services are refreshed before a controller is made. Without a controller the frame and area
 * calls do nothing, and the queries answer with neutral values such as a default Vector3.
 */
#include "Tarno/Field/FieldTeraManager.h"

#include "GameData/RecordAccess.h"
#include "Tarno/Field/FieldTeraControllerADD.h"
#include "Tarno/Field/FieldTeraControllerAWA01.h"
#include "Tarno/Field/FieldTeraControllerBWA01.h"
#include "Tarno/Field/FieldTeraControllerCWA01.h"
#include "Tarno/Field/FieldTeraMonsterData.h"

using Vop::Mobile::Vector3;

FieldTeraManager::FieldTeraManager() = default;

FieldTeraManager::~FieldTeraManager() {
  // The controller goes first because it was given the address of the data.
  m_controller.reset();
  m_data.reset();
}

int FieldTeraManager::GetTeraMapID(const char* mapKey) { return FieldTeraMonsterData::GetTeraMapID(mapKey); }

bool FieldTeraManager::IsScenarioKey() const {
  // An unset keyInUse link counts as no key world, which gives true; a key in use without a
  // scenarioKey link gives false.
  const bool inUse = m_links.keyInUse && m_links.keyInUse();
  return !inUse || (m_links.scenarioKey && m_links.scenarioKey());
}

bool FieldTeraManager::InitMap() {
  const char* key = m_links.mapKey ? m_links.mapKey() : nullptr;
  // Other key worlds never have a giant monster, and its visible flag keeps its value.
  if (!IsScenarioKey()) return true;
  if (m_links.refresh) m_links.refresh(m_services);
  SynGame_SetTeraVisible(true);
  // Data already present is kept, so ExitMap has to run before a map with another key is set up.
  if (!m_data) {
    m_data = std::make_unique<FieldTeraMonsterData>();
    m_data->Init(key);
  }
  // A controller placed earlier by SetController is kept and gets no BaseInitMap here. A key
  // without an id gives -1, and the map then runs without a controller.
  if (!m_controller && CreateTeraController(GetTeraMapID(key))) m_controller->BaseInitMap();
  return true;
}

// The ids are those of GetTeraMapID: "ADD02" gives 2 and so FieldTeraControllerADD02. An unknown
// id leaves the current controller untouched.
bool FieldTeraManager::CreateTeraController(int id) {
  switch (id) {
    case 0: m_controller = std::make_unique<FieldTeraControllerAWA01>(m_data.get(), &m_services); return true;
    case 1: m_controller = std::make_unique<FieldTeraControllerADD01>(m_data.get(), &m_services); return true;
    case 2: m_controller = std::make_unique<FieldTeraControllerADD02>(m_data.get(), &m_services); return true;
    case 3: m_controller = std::make_unique<FieldTeraControllerADD03>(m_data.get(), &m_services); return true;
    case 4: m_controller = std::make_unique<FieldTeraControllerBWA01>(m_data.get(), &m_services); return true;
    case 5: m_controller = std::make_unique<FieldTeraControllerCWA01>(m_data.get(), &m_services); return true;
    case 6: m_controller = std::make_unique<FieldTeraControllerMAA10>(m_data.get(), &m_services); return true;
    default: return false;
  }
}

void FieldTeraManager::SetController(std::unique_ptr<FieldTeraControllerBase> controller) {
  m_controller = std::move(controller);
}

bool FieldTeraManager::InitArea() {
  if (IsScenarioKey() && m_controller) m_controller->BaseInitArea();
  return true;
}

void FieldTeraManager::ExitMap() {
  if (m_controller) {
    // The controller's own exit runs while the data it points to still exists.
    m_controller->BaseExitMap();
    m_controller.reset();
  }
  if (m_data) {
    m_data->Exit();
    m_data.reset();
  }
}

void FieldTeraManager::ExitArea() {
  if (m_controller) m_controller->BaseExitArea();
}

void FieldTeraManager::Update() {
  const bool running = !m_links.running || m_links.running();
  if (running && m_controller) m_controller->BaseUpdate();
}

bool FieldTeraManager::ReturnScene(int kind) { return m_controller ? m_controller->ReturnScene(kind) : true; }

Vector3 FieldTeraManager::GetNaviPos() const { return m_controller ? m_controller->GetNaviPos() : Vector3(); }
Vector3 FieldTeraManager::GetTeraPos() const { return m_controller ? m_controller->GetTeraPos() : Vector3(); }
Vector3 FieldTeraManager::GetInhalePos() const { return m_controller ? m_controller->GetInhalePos() : Vector3(); }

bool FieldTeraManager::IsHitTeraMonster(const Vector3& pos, bool byDistance) const {
  return m_controller && m_controller->IsHitTeraMonster(pos, byDistance);
}

bool FieldTeraManager::GetOutTeraPos(Vector3* out) const {
  if (!m_controller || !m_controller->IsOut()) return false;
  if (out != nullptr) *out = m_controller->GetTeraPos();
  return true;
}

void FieldTeraManager::PlayerPositionCorrect() {
  if (m_controller) m_controller->PlayerPositionCorrect();
}
