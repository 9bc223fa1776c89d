#include "Tarno/Field/FieldMain.h"

#include <string>

#include "Base/CallRecorder.h"
#include "Corvane/System/Achievement.h"
#include "Script/MessageWindow.h"

FieldMain::FieldMain()
    : mpPlayer(std::make_unique<FieldPlayer>()),
      mpInput(std::make_unique<FieldInput>()),
      mpCamera(std::make_unique<FieldCamera>()) {
  Vop::CallRecorder::record("FieldMain");
}

FieldMain::~FieldMain() { Vop::CallRecorder::record("~FieldMain"); }

void FieldMain::ChangeShop(int32_t kind) { mShopKind = kind < 0 ? -1 : kind; }

void FieldMain::InitStaticData() { Vop::CallRecorder::record("FieldMain::InitStaticData"); }

void FieldMain::ExitStaticData() { Vop::CallRecorder::record("FieldMain::ExitStaticData"); }

// Nothing is read, so the map counts as loaded in the first frame.
int FieldMain::Update() {
  if (mState != kStateRunning) mState = kStateRunning;
  Corvane::Achievement::checkUnlock();
  return -1;
}

void FieldMain::ForceExit() {
  Vop::CallRecorder::record("FieldMain::ForceExit");
  mState = 0;
  mDemoFlag = 0;
}

void FieldMain::OpenTopMenu() { Vop::CallRecorder::record("FieldMain::OpenTopMenu"); }

void FieldMain::CloseTopMenu() { Vop::CallRecorder::record("FieldMain::CloseTopMenu"); }

void FieldMain::Stop(int32_t kind) {
  Vop::CallRecorder::record("FieldMain::Stop " + std::to_string(kind));
}

void FieldMain::ChangeField() { Vop::CallRecorder::record("FieldMain::ChangeField"); }
