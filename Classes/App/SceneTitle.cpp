#include "App/SceneTitle.h"

#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/System/SoundVolume.h"
#include "GameData/PlayerRecords.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGamePlayer.h"
#include "Lib/Expansion/ResourceDownload.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr int kDefaultDemo = 197;
constexpr int kDemoByWorld[] = {198, 199, 200, 201, 202, 203, 197, 197};

}  // namespace

std::unique_ptr<Vop::SceneBase> SceneTitle::Create() { return std::make_unique<SceneTitle>(); }

SceneTitle::~SceneTitle() {
  if (sScript* script = StaticInstance::mScript.get()) script->ForceEnd();
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ForceExit();
}

int SceneTitle::DemoNoFor(bool noSave, bool delivered, int world) {
  if (noSave || !delivered || world < 0 || world >= static_cast<int>(sizeof(kDemoByWorld) / sizeof(kDemoByWorld[0]))) {
    return kDefaultDemo;
  }
  return kDemoByWorld[world];
}

int SceneTitle::GetDemoNo() const {
  if (m_noSave || !ResourceDownload::checkResorce()) return kDefaultDemo;
  return DemoNoFor(false, true, SynGame_GetFldInfo()->worldId);
}

bool SceneTitle::OnInitialize() {
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  m_noSave = system->play_time == 0 && system->monster_uid_cnt == 0;
  Corvane::System::SoundVolume::applyBgmVolume(system->bgm_volume);
  Corvane::System::SoundVolume::applySeVolume(system->se_volume);
  if (sScript* script = StaticInstance::mScript.get()) script->StartDemoScript_Title(GetDemoNo());
  BtlDlvr_Init();
  return true;
}

void SceneTitle::OnUpdate() {
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->Update();
}
