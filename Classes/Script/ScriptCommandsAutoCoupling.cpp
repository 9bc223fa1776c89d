// Automatic breeding reads: the values come through hooks the breeding area sets. Each advances at once.
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"

ExtendScriptCommands::ValueHook ExtendScriptCommands::m_auto_coupling_menu_choice = nullptr;
ExtendScriptCommands::ValueHook ExtendScriptCommands::m_auto_coupling_progress = nullptr;

namespace {

float read(ExtendScriptCommands::ValueHook hook) { return hook != nullptr ? static_cast<float>(hook()) : 0.0f; }

}  // namespace

void ExtendScriptCommands::GetAutoCouplingMenuChoice(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptProcessor::Process::m_reg[0] = read(m_auto_coupling_menu_choice);
  p->Advance(rec);
}

void ExtendScriptCommands::GetAutoCouplingProgress(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptProcessor::Process::m_reg[0] = read(m_auto_coupling_progress);
  p->Advance(rec);
}
