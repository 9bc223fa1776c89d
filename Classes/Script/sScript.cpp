#include "Script/sScript.h"

#include <cstdio>
#include <string>

#include "Base/CallRecorder.h"
#include "Script/ScriptProcessor.h"
#include "android/log.h"

namespace {

// Relative names fit 32-byte buffers.
std::string relativeName(const char* format, const char* map) {
  char name[32];
  std::snprintf(name, sizeof name, format, map);
  return name;
}

std::string demoName(const char* format, int demoNo) {
  char name[32];
  std::snprintf(name, sizeof name, format, demoNo);
  return name;
}

bool demoSkippable(int demoNo) {
  switch (demoNo) {
    case -1: case 67: case 197: case 198: case 199: case 200: case 201: case 202: case 203: case 500: return false;
    default: return true;
  }
}

}  // namespace

sScript::sScript() {
  Vop::CallRecorder::record("sScript");
  for (EventMine& m : m_mine) m.Free();
}

sScript::~sScript() {
  Vop::CallRecorder::record("~sScript");
  EndRunning();
  m_demo_reader.Release();
  m_field_reader.Release();
}

void sScript::Initialize() {
  Vop::CallRecorder::record("sScript::Initialize");
  EndRunning();
  mDemoWorld = -1;
  mDemoMap = -1;
  m_return_world = -1;
  m_return_map = -1;
  m_demo_no = -1;
  m_next_demo = -1;
  m_demo_end_block = -1;
  m_return_transition = 0;
  mEndFlag = 0;
  mSkipDisable = 0;
  mSkipSettingChanged = 0;
  mSkippable = 0;
  InitProcesParameter();
}

void sScript::InitProcesParameter() {
  for (EventMine& m : m_mine) m.Free();
  ScriptProcessor::Process::ClearStores();
}

bool sScript::ReadData(const char* map) {
  if (DemoLoaded()) return false;
  ReadFieldScriptData(map);
  ReadFieldArrangeData(map);
  return true;
}

void sScript::ReadFieldScriptData(const char* map) {
  m_field_reader.ReadScriptFile(relativeName("Field/%s.e", map).c_str());
}

void sScript::ReadFieldArrangeData(const char* map) {
  m_field_reader.ReadArrangeFile(relativeName("Field/%s.xbb.gz_kiv", map).c_str(), relativeName("%s.bin", map).c_str());
}

void sScript::ReleaseData() {
  if (!DemoLoaded()) m_field_reader.Release();
}

void sScript::CreateProcessor(int block) {
  const bool demo = block == kBlockDemo;
  const ScriptReader& reader = demo ? m_demo_reader : m_field_reader;
  if (!reader.ExistEventBlock(block)) return;
  if (m_processor) TerminateProcessor();
  m_processor = std::make_unique<ScriptProcessor>(m_mine);
  mEndFlag = 0;
  m_processor->SetScriptData(reader.GetScriptPtr(), reader.GetScriptSize(), reader.GetStartScriptCounter(block));
  m_processor->SetArrangeData(reader.GetArrangeData());
  int prmNum = 0;
  switch (block) {
    case 131: case 132: case 134: case 135: case 145: case 221: prmNum = 1; break;
    case 133: case 247: prmNum = 4; break;
    case 148: prmNum = 3; break;
    default: break;
  }
  for (int i = 0; i < prmNum; ++i) ScriptProcessor::Process::m_prm[i] = static_cast<float>(m_event_prm[i]);
  m_start_block = block;
  mpCurrentScript = reader.GetScriptPtr();
}

void sScript::TerminateProcessor() {
  if (m_processor) {
    mEndFlag = 0;
    NoteError();
    m_processor.reset();
    if (DemoLoaded()) m_demo_reader.Release();
  }
  mpCurrentScript = nullptr;
  m_dof_off = 0;
  DemoParamReset();
}

void sScript::DemoParamReset() {
  m_demo_no = -1;
  mDemoWorld = -1;
  mDemoMap = -1;
  m_demo_end_block = -1;
}

void sScript::StartPreCheckDemo() {
  if (m_processor) return;
  InitProcesParameter();
  CreateProcessor(kBlockPreCheck);
}

void sScript::StartFieldScript_EventFieldMonsterJoin(int pathId, int kind, int enemyId, int sex) {
  if (m_processor) return;
  m_event_prm[0] = pathId;
  m_event_prm[1] = kind;
  m_event_prm[2] = enemyId;
  m_event_prm[3] = sex;
  CreateProcessor(247);
}

void sScript::CommonSetDemo(int demoNo) {
  TerminateProcessor();
  m_demo_no = demoNo;
  m_next_demo = -1;
  m_demo_name = demoName("Demo/demo%03d.e", demoNo);
  m_demo_reader.ReadScriptFile(m_demo_name.c_str());
  m_demo_reader.ReadArrangeFile(demoName("Demo/demo%03d.xbb.gz_kiv", demoNo).c_str(),
                                demoName("demo%03d.bin", demoNo).c_str());
  InitProcesParameter();
  mSkippable = demoSkippable(demoNo) ? 1 : 0;
  CreateProcessor(kBlockDemo);
  m_demo_end_block = m_demo_reader.ExistEventBlock(kBlockDemoEnd) ? kBlockDemoEnd : -1;
  __android_log_print(ANDROID_LOG_INFO, "corvane", "demo script %s: %s", m_demo_name.c_str(),
                      m_processor ? "started" : "no demo block");
  if (!m_processor) {
    // Without block 250 nothing runs, and the demo script is not kept.
    m_demo_reader.Release();
    DemoParamReset();
  }
}

void sScript::StartDemoScript_Title(int demoNo) {
  Vop::CallRecorder::record("sScript::StartDemoScript_Title " + std::to_string(demoNo));
  CommonSetDemo(demoNo);
}

void sScript::RunDemoEndBlock(int param) {
  m_event_prm[0] = param;
  ScriptProcessor::Process::m_prm[0] = static_cast<float>(param);
  m_processor->ClearWaitCount();
  m_processor->SetScriptData(nullptr, 0, m_demo_reader.GetStartScriptCounter(kBlockDemoEnd));
  m_processor->Update();
}

bool sScript::UpdateScript() {
  if (!m_processor) return IsRunning();
  if (m_processor->Update()) {
    if (m_demo_end_block != -1 && !m_processor->HasError()) RunDemoEndBlock(0);
    TerminateProcessor();
    return false;
  }
  if (m_next_demo != -1) {
    CommonSetDemo(m_next_demo);
    return false;
  }
  return true;
}

void sScript::EndRunning() {
  if (m_processor) {
    m_processor->ForceEnd();
    if (m_demo_end_block != -1 && !m_processor->HasError()) RunDemoEndBlock(1);
  }
  TerminateProcessor();
}

void sScript::ForceEnd() {
  Vop::CallRecorder::record("sScript::ForceEnd");
  EndRunning();
}

void sScript::Shutdown() {
  Vop::CallRecorder::record("sScript::Shutdown");
  if (m_processor) m_processor->Shutdown(m_demo_reader.GetStartScriptCounter(kBlockSkip));
  // A skipped demo ends here: the scene only waits for its sounds to stop.
  EndRunning();
  mEndFlag = 1;
}

void sScript::EndMenuWait() {
  Vop::CallRecorder::record("sScript::EndMenuWait");
  if (m_processor) m_processor->m_menu_wait = 0;
}

bool sScript::IsMenuWait() const { return m_processor && m_processor->m_menu_wait != 0; }

bool sScript::isProcessorActive() const { return m_processor && m_processor->m_state != 2; }

void sScript::SetPlayerPath() { Vop::CallRecorder::record("sScript::SetPlayerPath"); }

void sScript::AreaChangeInit() {
  if (DemoLoaded()) return;
  InitProcesParameter();
  SetPlayerPath();
}

void sScript::AreaChangeRelease() {
  if (DemoLoaded()) return;
  if (m_processor) ForceEnd();
}

void sScript::NoteError() {
  if (!m_processor || !m_processor->HasError()) return;
  m_last_error = m_processor->GetError();
  const char* where = m_start_block == kBlockDemo ? m_demo_name.c_str() : "field script";
  __android_log_print(ANDROID_LOG_WARN, "corvane", "event script %s block %d stopped: %s", where, m_start_block,
                      m_last_error.c_str());
}
