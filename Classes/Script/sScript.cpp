#include "Script/sScript.h"

#include "Base/CallRecorder.h"

sScript::sScript() { Vop::CallRecorder::record("sScript"); }

sScript::~sScript() { Vop::CallRecorder::record("~sScript"); }

void sScript::Initialize() {
  Vop::CallRecorder::record("sScript::Initialize");
  mpCurrentScript = nullptr;
  mDemoWorld = -1;
  mDemoMap = -1;
  mEndFlag = false;
}

bool sScript::UpdateScript() { return IsRunning(); }

void sScript::ForceEnd() {
  Vop::CallRecorder::record("sScript::ForceEnd");
  mpCurrentScript = nullptr;
}

void sScript::Shutdown() { mpCurrentScript = nullptr; }

void sScript::EndMenuWait() {}

bool sScript::IsSkippable() const { return false; }
