#include "Tarno/Field/FieldMain.h"

#include "Base/CallRecorder.h"

FieldMain::FieldMain() { Vop::CallRecorder::record("FieldMain"); }

FieldMain::~FieldMain() { Vop::CallRecorder::record("~FieldMain"); }

void FieldMain::InitStaticData() { Vop::CallRecorder::record("FieldMain::InitStaticData"); }

void FieldMain::ExitStaticData() { Vop::CallRecorder::record("FieldMain::ExitStaticData"); }

int FieldMain::Update() { return -1; }

void FieldMain::ForceExit() {
  Vop::CallRecorder::record("FieldMain::ForceExit");
  mState = 0;
  mDemoFlag = 0;
}

void FieldMain::OpenTopMenu() { Vop::CallRecorder::record("FieldMain::OpenTopMenu"); }

void FieldMain::CloseTopMenu() { Vop::CallRecorder::record("FieldMain::CloseTopMenu"); }
