#include "Script/sScript.h"

#include <string>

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

void sScript::StartDemoScript_Title(int demoNo) {
  Vop::CallRecorder::record("sScript::StartDemoScript_Title " + std::to_string(demoNo));
}
