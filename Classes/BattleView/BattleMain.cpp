#include "BattleView/BattleMain.h"

#include "Base/CallRecorder.h"
#include "Battle/Btl.h"

namespace {
BattleMain* sInstance = nullptr;
}  // namespace

BattleMain::BattleMain() {
  Vop::CallRecorder::record("BattleMain");
  sInstance = this;
}

BattleMain::~BattleMain() {
  Vop::CallRecorder::record("~BattleMain");
  if (sInstance == this) sInstance = nullptr;
}

BattleMain* BattleMain::GetInstance() { return sInstance; }

void BattleMain::InitScene() {
  m_calls.clear();
  m_initialized = true;
  m_running = true;
  Btl_Init();
}

int BattleMain::Update() {
  if (!m_running) return 0;
  if (Btl_Main() == 0) m_running = false;
  return m_running ? 1 : 0;
}

void BattleMain::ExitScene() {
  if (!m_initialized) return;
  Btl_Term();
  m_initialized = false;
  m_running = false;
}

void BattleMain::SetDisp(bool on) {
  m_disp = on;
  m_calls.push_back(on ? "SetDisp 1" : "SetDisp 0");
}

void BattleMain::MnsChangeReset() { m_calls.emplace_back("MnsChangeReset"); }

void BattleMain::SetFadeInstant(int screen, int value) {
  m_calls.push_back("SetFadeInstant " + std::to_string(screen) + " " + std::to_string(value));
}

void BattleMain::ReadMap(int map) { m_calls.push_back("ReadMap " + std::to_string(map)); }

void BattleMain::ReleaseMap() { m_calls.emplace_back("ReleaseMap"); }

BattleCharacter* BattleMain::CreateMonster(int side, int slot, int kind) {
  if (side < 0 || side > 1 || slot < 0 || slot > 3) return nullptr;
  m_monsters[side][slot] = std::make_unique<BattleCharacter>(side, slot, kind);
  return m_monsters[side][slot].get();
}

void BattleMain::DeleteMonster(int side, int slot) {
  if (side >= 0 && side <= 1 && slot >= 0 && slot <= 3) m_monsters[side][slot].reset();
}

BattleCharacter* BattleMain::GetMonster(int side, int slot) {
  if (side < 0 || side > 1 || slot < 0 || slot > 3) return nullptr;
  return m_monsters[side][slot].get();
}
