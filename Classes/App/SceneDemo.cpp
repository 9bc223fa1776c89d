/*
 * Plays a demo on the running field and turns the code from the field's update into a scene
 * change. Each frame advances the base's state machine first, then the field, and acts on the
 * returned code last. The three exits are static: they reach the field and the script through
 * StaticInstance, hide the demo UI and ask for the next scene.
 */
#include "App/SceneDemo.h"

#include "App/ChangeScene.h"
#include "App/SceneBattle.h"
#include "App/SceneField.h"
#include "App/SceneTitle.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr int kCodeField = 8;
constexpr int kCodeTitle = 1;
constexpr int kCodeBattle = 0;
constexpr int kBattleReturnToField = 2;

void hideDemoUI() {
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->SetVisibleDemoUI(false);
}

void endScript() {
  if (sScript* script = StaticInstance::mScript.get()) script->ForceEnd();
}

}  // namespace

std::unique_ptr<Vop::SceneBase> SceneDemo::Create() { return std::make_unique<SceneDemo>(); }

bool SceneDemo::OnInitialize() {
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->CloseTopMenu();
  SceneDemoBase::OnInitialize();
  SetTime(true);
  SetWeather(true);
  SetPlayerDisp(true);
  SetForceEnd(true);
  return true;
}

void SceneDemo::OnUpdate() {
  SceneDemoBase::OnUpdate();
  FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr) return;
  const int code = field->Update();
  if (field->mState == FieldMain::kStateRunning) {
    field->CloseTopMenu();
    field->SetVisibleDemoUI(true);
  }
  // Comes after the UI has been shown for this frame, because the exits hide it; in the other
  // order it would stay visible.
  ChangeByFieldCode(code);
}

void SceneDemo::Skip() {
  if (sScript* script = StaticInstance::mScript.get()) script->Shutdown();
}

void SceneDemo::GotoBattle() {
  hideDemoUI();
  Main::ChangeScene(new_SceneBattle, true);
  Btl_SetReturnScene(kBattleReturnToField);
  endScript();
}

void SceneDemo::GotoTitle() {
  hideDemoUI();
  Main::ChangeScene(SceneTitle::Create, true);
  endScript();
}

void SceneDemo::GotoField() {
  hideDemoUI();
  Main::ChangeScene(SceneField::Create, true);
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->mDemoFlag = 0;
}

bool SceneDemo::ChangeByFieldCode(int code) {
  switch (code) {
    case kCodeField: GotoField(); return true;
    case kCodeTitle: GotoTitle(); return true;
    case kCodeBattle: GotoBattle(); return true;
    // Code 0 asks for a battle, so an update with nothing to ask for must return something other
    // than 0, 1 or 8.
    default: return false;
  }
}
