/*
 * Runs one script record at a time: OperationProcess picks a handler by opcode, and the handler
 * reads its operands from the record, does its work and moves the process on by Advance, JumpTo or
 * a saved return address. A handler that must run again leaves m_pc where it is and sets m_stop.
 * Operands and results pass through ReadValue and WriteValue as floats, and a compare hands its
 * result to a later conditional jump through m_cmp_flg. Records with unknown opcodes are passed
 * over, while a flow record that is too short makes the processor fail.
 */
#include "Script/ScriptCommands.h"

#include <cmath>
#include <limits>
#include <string>

#include "Script/ScriptProcessor.h"

// One flag for all processes: a conditional jump sees the last compare that ran, whichever process
// ran it.
uint8_t ScriptCommands::m_cmp_flg = 0;
uint32_t ScriptCommands::m_color_upper = 0;
uint32_t ScriptCommands::m_color_lower = 0;

using Process = ScriptProcessor::Process;

int32_t ScriptCommands::ToInt(float v) {
  // NaN fails both range tests below, and casting it or a value out of range is undefined in C++,
  // so the tests come before the cast.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

uint32_t ScriptCommands::ToU32(float v) {
  if (std::isnan(v) || v <= 0.0f) return 0;
  if (v >= 4294967296.0f) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(v);
}

float ScriptCommands::ReadValue(int32_t kind, float value) {
  const int32_t n = ToInt(value);
  switch (kind) {
    // For kinds 0, 1 and 3 the value is an index, cut to a whole number: 2.9 reads slot 2, and an
    // index out of range reads as 0.
    case 0: return n >= 0 && n < ScriptProcessor::kVarNum ? Process::m_var[n] : 0.0f;
    case 1: return n >= 0 && n < ScriptProcessor::kRegNum ? Process::m_reg[n] : 0.0f;
    case 3: return n >= 0 && n < ScriptProcessor::kPrmNum ? Process::m_prm[n] : 0.0f;
    default: return value;
  }
}

void ScriptCommands::WriteValue(int32_t kind, float index, float value) {
  const int32_t n = ToInt(index);
  switch (kind) {
    case 0:
      if (n >= 0 && n < ScriptProcessor::kVarNum) Process::m_var[n] = value;
      break;
    case 1:
      if (n >= 0 && n < ScriptProcessor::kRegNum) Process::m_reg[n] = value;
      break;
    case 3:
      if (n >= 0 && n < ScriptProcessor::kPrmNum) Process::m_prm[n] = value;
      break;
    // An immediate has no slot to write to, so the value is dropped.
    default: break;
  }
}

void ScriptCommands::OprNop(ScriptProcessor* processor, SCROPR_STRC* record) { processor->Advance(record); }

// Counts by being run again on the same record. With n = 3 the calls leave m_wait at 3, 2, 1 and
// 0, and only the fourth advances; n is looked at only when no count is running.
void ScriptCommands::OprWaitSub(ScriptProcessor* processor, SCROPR_STRC* record, int n) {
  Process& p = processor->Current();
  if (p.m_wait <= 0) {
    p.m_stop = 1;
    // A count below 1 would re-arm every frame and never end: it only yields the frame.
    if (n < 1) {
      processor->Advance(record);
      return;
    }
    p.m_wait = n;
  } else if (p.m_wait == 1) {
    p.m_wait = 0;
    processor->Advance(record);
  } else {
    --p.m_wait;
    p.m_stop = 1;
  }
}

// --- flow opcodes ---

namespace {

// The values run without a gap from 1033 to 1053 and follow the rows of m_cmd_info_table: kOpXor -
// 1024 is 29, the last row.
enum : uint32_t {
  kOpEnd = 1026,
  kOpCall = 1033,
  kOpTask,
  kOpWait,
  kOpJmp,
  kOpJe,
  kOpJne,
  kOpCmpEq,
  kOpCmpNe,
  kOpCmpGt,
  kOpCmpLt,
  kOpCmpGe,
  kOpCmpLe,
  kOpMov,
  kOpAdd,
  kOpSub,
  kOpMul,
  kOpDiv,
  kOpMod,
  kOpAnd,
  kOpOr,
  kOpXor,
};

// Three-operand records hold the target at bytes 8 and 12, a at 16 and 20 and b at 24 and 28, 32
// bytes in all.
float operandA(const SCROPR_STRC* r) { return ScriptCommands::ReadValue(r->IntAt(16), r->FloatAt(20)); }
float operandB(const SCROPR_STRC* r) { return ScriptCommands::ReadValue(r->IntAt(24), r->FloatAt(28)); }

}  // namespace

const ScriptCommands::CmdInfo StandardScriptCommands::m_cmd_info_table[kNum] = {
    {"Nop", &ScriptCommands::OprNop},     {"Nop", &ScriptCommands::OprNop},
    {"EventBlockEnd", &OprEventBlockEnd}, {"Nop", &ScriptCommands::OprNop},
    {"Nop", &ScriptCommands::OprNop},     {"Nop", &ScriptCommands::OprNop},
    {"Nop", &ScriptCommands::OprNop},     {"Nop", &ScriptCommands::OprNop},
    {"Nop", &ScriptCommands::OprNop},     {"Call", &OprCall},
    {"Task", &OprTask},                   {"Wait", &OprWait},
    {"Jmp", &OprJmp},                     {"Je", &OprJe},
    {"Jne", &OprJne},                     {"CmpEq", &OprCmp},
    {"CmpNe", &OprCmp},                   {"CmpGt", &OprCmp},
    {"CmpLt", &OprCmp},                   {"CmpGe", &OprCmp},
    {"CmpLe", &OprCmp},                   {"Mov", &OprMov},
    {"Add", &OprArith},                   {"Sub", &OprArith},
    {"Mul", &OprArith},                   {"Div", &OprArith},
    {"Mod", &OprArith},                   {"And", &OprLogic},
    {"Or", &OprLogic},                    {"Xor", &OprLogic},
};

const uint8_t StandardScriptCommands::m_min_length[kNum] = {
    8,  8,  8,  8,  8,  8,  8,  8,  8,             // 1024-1032
    12, 12, 16, 12, 12, 12,                        // Call, Task, Wait, Jmp, Je, Jne
    24, 24, 24, 24, 24, 24,                        // Cmp
    24,                                            // Mov
    32, 32, 32, 32, 32, 32, 32, 32,                // Arith, Logic
};

void StandardScriptCommands::OperationProcess(ScriptProcessor* processor, SCROPR_STRC* record) {
  // Unsigned, so an opcode below 1024 wraps to a huge index and one test covers both ends.
  const uint32_t index = record->Opcode() - kFirst;
  if (index >= kNum) {
    ExtendScriptCommands::DeletedCommand(processor, record);
    return;
  }
  // Tested before the call because the handlers read their operand offsets without a test of their
  // own.
  if (record->Length() < m_min_length[index]) {
    processor->Fail("record at " + std::to_string(processor->Current().m_pc) + " too short for opcode " +
                    std::to_string(record->Opcode()));
    return;
  }
  m_cmd_info_table[index].func(processor, record);
}

void StandardScriptCommands::OprEventBlockEnd(ScriptProcessor* processor, SCROPR_STRC*) {
  Process& p = processor->Current();
  // Inside a call this returns to the record behind the call. At depth 0 it ends the process, and
  // for process 0 it also sets m_state to 2.
  if (p.m_call_depth > 0 && p.m_call_depth <= ScriptProcessor::kRetNum) {
    --p.m_call_depth;
    p.m_pc = p.m_ret[p.m_call_depth];
    return;
  }
  p.m_call_depth = 0;
  p.m_active = 0;
  if (processor->m_cur == 0) processor->m_state = 2;
  p.m_stop = 1;
}

void StandardScriptCommands::OprCall(ScriptProcessor* processor, SCROPR_STRC* record) {
  Process& p = processor->Current();
  p.DbgCheckStackOver();
  if (p.m_call_depth < 0 || p.m_call_depth >= ScriptProcessor::kRetNum) {
    processor->Fail("call at " + std::to_string(p.m_pc) + " deeper than " + std::to_string(ScriptProcessor::kRetNum));
    return;
  }
  // The return address is taken before JumpTo and points behind this record, so the call is not
  // run again on return.
  p.m_ret[p.m_call_depth] = p.m_pc + static_cast<int32_t>(record->Length());
  ++p.m_call_depth;
  processor->JumpTo(record->IntAt(8));
}

void StandardScriptCommands::OprTask(ScriptProcessor* processor, SCROPR_STRC* record) {
  processor->CreateChildTask(record->IntAt(8));
  processor->Advance(record);
}

void StandardScriptCommands::OprWait(ScriptProcessor* processor, SCROPR_STRC* record) {
  OprWaitSub(processor, record, ToInt(ReadValue(record->IntAt(8), record->FloatAt(12))));
}

void StandardScriptCommands::OprJmp(ScriptProcessor* processor, SCROPR_STRC* record) {
  processor->JumpTo(record->IntAt(8));
}

void StandardScriptCommands::OprJe(ScriptProcessor* processor, SCROPR_STRC* record) {
  if (m_cmp_flg) {
    processor->JumpTo(record->IntAt(8));
  } else {
    processor->Advance(record);
  }
}

void StandardScriptCommands::OprJne(ScriptProcessor* processor, SCROPR_STRC* record) {
  if (!m_cmp_flg) {
    processor->JumpTo(record->IntAt(8));
  } else {
    processor->Advance(record);
  }
}

void StandardScriptCommands::OprCmp(ScriptProcessor* processor, SCROPR_STRC* record) {
  const float a = ReadValue(record->IntAt(8), record->FloatAt(12));
  const float b = ReadValue(record->IntAt(16), record->FloatAt(20));
  bool r = false;
  switch (record->Opcode()) {
    // These are exact float tests; with a NaN operand only CmpNe gives true.
    case kOpCmpEq: r = a == b; break;
    case kOpCmpNe: r = a != b; break;
    case kOpCmpGt: r = a > b; break;
    case kOpCmpLt: r = a < b; break;
    case kOpCmpGe: r = a >= b; break;
    case kOpCmpLe: r = a <= b; break;
    default: break;
  }
  m_cmp_flg = r ? 1 : 0;
  processor->Advance(record);
}

void StandardScriptCommands::OprMov(ScriptProcessor* processor, SCROPR_STRC* record) {
  WriteValue(record->IntAt(8), record->FloatAt(12), ReadValue(record->IntAt(16), record->FloatAt(20)));
  processor->Advance(record);
}

void StandardScriptCommands::OprArith(ScriptProcessor* processor, SCROPR_STRC* record) {
  const float a = operandA(record);
  const float b = operandB(record);
  float r = 0.0f;
  switch (record->Opcode()) {
    case kOpAdd: r = a + b; break;
    case kOpSub: r = a - b; break;
    case kOpMul: r = a * b; break;
    case kOpDiv: r = a / b; break;
    // Whole-number remainder with the sign of a: -7 and 3 give -7 + 6 = -1. A divisor of 0 gives a
    // back, cut to a whole number.
    case kOpMod: {
      const int32_t ia = ToInt(a);
      const int32_t ib = ToInt(b);
      // The one quotient that overflows has remainder 0.
      if (ib == 0) {
        r = static_cast<float>(ia);
      } else if (ib == -1) {
        r = 0.0f;
      } else {
        r = static_cast<float>(ia - (ia / ib) * ib);
      }
      break;
    }
    default: break;
  }
  WriteValue(record->IntAt(8), record->FloatAt(12), r);
  processor->Advance(record);
}

void StandardScriptCommands::OprLogic(ScriptProcessor* processor, SCROPR_STRC* record) {
  // A negative operand counts as 0 here.
  const uint32_t a = ToU32(operandA(record));
  const uint32_t b = ToU32(operandB(record));
  uint32_t r = 0;
  switch (record->Opcode()) {
    case kOpAnd: r = a & b; break;
    case kOpOr: r = a | b; break;
    case kOpXor: r = a ^ b; break;
    default: break;
  }
  // A float holds whole numbers exactly up to 16,777,216, so 16,777,216 | 1 is stored as
  // 16,777,216.
  WriteValue(record->IntAt(8), record->FloatAt(12), static_cast<float>(r));
  processor->Advance(record);
}

// --- game command dispatch ---

void ExtendScriptCommands::OperationProcess(ScriptProcessor* processor, SCROPR_STRC* record) {
  const uint32_t opcode = record->Opcode();
  // An empty row and an opcode of 600 or more both end in DeletedCommand, so the script goes on
  // with the next record.
  Handler h = opcode < kNum ? m_cmd_info_table[opcode].func : nullptr;
  (h != nullptr ? h : &DeletedCommand)(processor, record);
}

void ExtendScriptCommands::DeletedCommand(ScriptProcessor* processor, SCROPR_STRC* record) {
  processor->Advance(record);
}
