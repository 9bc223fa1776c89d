#include "Script/sScript.h"

#include <string>

#include "Base/CallRecorder.h"

sScript::sScript() { Vop::CallRecorder::record("sScript"); }

sScript::~sScript() { Vop::CallRecorder::record("~sScript"); }

void sScript::Initialize() {
  Vop::CallRecorder::record("sScript::Initialize");
  TerminateProcessor();
  mDemoWorld = -1;
  mDemoMap = -1;
  mSkipDisable = 0;
  mSkipSettingChanged = 0;
  mSkippable = 0;
}

bool sScript::UpdateScript() { return IsRunning(); }

void sScript::ForceEnd() {
  Vop::CallRecorder::record("sScript::ForceEnd");
  TerminateProcessor();
}

void sScript::Shutdown() {
  Vop::CallRecorder::record("sScript::Shutdown");
  TerminateProcessor();
  mEndFlag = 1;
}

void sScript::EndMenuWait() { Vop::CallRecorder::record("sScript::EndMenuWait"); }

void sScript::SetPlayerPath() { Vop::CallRecorder::record("sScript::SetPlayerPath"); }

void sScript::StartDemoScript_Title(int demoNo) {
  Vop::CallRecorder::record("sScript::StartDemoScript_Title " + std::to_string(demoNo));
}

void sScript::TerminateProcessor() {
  mpCurrentScript = nullptr;
  mProcessorBusy = 0;
  mEndFlag = 0;
}
