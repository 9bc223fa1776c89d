/*
 * Verifies the bytecode of one function in two passes before it may run. The first goes through
 * the code in order and tests each operation and operand against limits taken from the function's
 * own tables. The second follows the control flow from instruction 0 and records the operand stack
 * height at every instruction it reaches, refusing underflow, excess depth and paths that meet at
 * different heights. The second pass relies on the first, which has already shown that operation
 * numbers, operands and the extra word of FOREACH are in range.
 */
#include "SqCodeCheck.h"

#include <vector>

#include "SqFunction.h"
#include "SqOpcodes.h"

namespace sq {

namespace {

// F_KEEP differs from F_BRANCH in that the tested value stays on the stack when the jump is taken.
// F_END covers the operations after which nothing follows.
enum Flow : uint8_t { F_NEXT, F_JUMP, F_BRANCH, F_KEEP, F_FOREACH, F_END };

// Zero is F_NEXT, so only operations that do not simply go on to the next one are entered; a new
// jump operation must be added here.
struct FlowTable {
  uint8_t f[OP_COUNT] = {};
  constexpr FlowTable() {
    f[OP_JMP] = F_JUMP;
    f[OP_JZ] = f[OP_JNZ] = F_BRANCH;
    f[OP_JZKEEP] = f[OP_JNZKEEP] = F_KEEP;
    f[OP_FOREACH] = F_FOREACH;
    f[OP_RETURN] = f[OP_RETURNNULL] = F_END;
  }
};
constexpr FlowTable kFlow;

constexpr int32_t kUnseen = -1;
constexpr int32_t kInside = -2;  // the second word of FOREACH: no instruction starts there

}  // namespace

// maxStack is written only on success and why only on failure. Inner functions are merely counted,
// so each one needs a check of its own.
bool checkCode(const FuncProto& p, uint32_t& maxStack, std::string& why) {
  const std::vector<uint32_t>& code = p.code;
  const std::size_t n = code.size();
  if (n == 0 || n > kMaxArg) {
    why = "function without code or too large";
    return false;
  }
  // Parameters are the first locals and include `this`, hence at least one.
  if (p.nparams < 1 || p.nlocals < p.nparams || p.nlocals > kMaxLocals) {
    why = "bad counts of locals";
    return false;
  }

  // Operand limits by kind of argument (see ArgKind), for one comparison per instruction.
  static_assert(static_cast<int>(ArgKind::Foreach) == 10, "one limit per kind of argument");
  // Each entry is the first value not allowed. An operation without an operand has limit 1, so its
  // operand must be 0.
  uint64_t limit[11] = {};
  limit[static_cast<int>(ArgKind::None)] = 1;
  limit[static_cast<int>(ArgKind::Imm)] = UINT64_MAX;
  limit[static_cast<int>(ArgKind::Const)] = p.consts.size();
  limit[static_cast<int>(ArgKind::Local)] = p.nlocals;
  limit[static_cast<int>(ArgKind::Func)] = p.funcs.size();
  limit[static_cast<int>(ArgKind::Target)] = n;
  limit[static_cast<int>(ArgKind::Count)] = UINT64_MAX;
  limit[static_cast<int>(ArgKind::Flag)] = 2;
  // These operands hold an index shifted left with a flag in the lowest bit. With 3 constants the
  // limit is 6, and the largest operand allowed is 2 << 1 | 1 = 5.
  limit[static_cast<int>(ArgKind::ConstFlag)] = static_cast<uint64_t>(p.consts.size()) << 1;
  limit[static_cast<int>(ArgKind::LocalFlag)] = static_cast<uint64_t>(p.nlocals) << 1;
  // FOREACH uses four locals in a row from its operand on; with 4 locals only 0 is allowed.
  limit[static_cast<int>(ArgKind::Foreach)] = p.nlocals >= 4 ? p.nlocals - 3 : 0;

  std::vector<int32_t> height(n, kUnseen);
  for (std::size_t pc = 0; pc < n; ++pc) {
    const uint8_t op = opOf(code[pc]);
    if (op >= OP_COUNT) {
      why = "unknown operation";
      return false;
    }
    const uint32_t arg = argOf(code[pc]);
    bool ok = arg < limit[static_cast<int>(opInfo(op).arg)];
    if (op == OP_CALL) ok = arg <= kMaxCallArgs;
    if (op == OP_FOREACH) {
      // The word after FOREACH is a plain jump target, not an instruction. Marking it and stepping
      // over it keeps it from being read as an operation, and lets reach() refuse jumps onto it.
      ok = ok && pc + 1 < n && code[pc + 1] < n;
      if (ok) height[++pc] = kInside;
    }
    if (!ok) {
      why = "operand out of range";
      return false;
    }
  }

  std::vector<uint32_t> work;
  uint32_t deepest = 0;
  // Reaching `to` with h values on the stack; fresh when `to` is seen for the first time.
  auto reach = [&](std::size_t to, int32_t h, bool& fresh) {
    fresh = false;
    if (to >= n || height[to] == kInside) {
      why = "jump or fall outside the code";
      return false;
    }
    if (height[to] == kUnseen) {
      height[to] = h;
      fresh = true;
      return true;
    }
    // One height per instruction is enough because all paths must agree; this also lets every
    // instruction be walked just once, so loops in the code end the walk.
    if (height[to] != h) {
      why = "paths meet with different stacks";
      return false;
    }
    return true;
  };
  auto branch = [&](std::size_t to, int32_t h) {
    bool fresh;
    if (!reach(to, h, fresh)) return false;
    if (fresh) work.push_back(static_cast<uint32_t>(to));
    return true;
  };
  height[0] = 0;
  work.push_back(0);
  while (!work.empty()) {
    std::size_t pc = work.back();
    work.pop_back();
    // Straight runs are walked here; only branch targets wait in the list.
    for (;;) {
      const uint32_t w = code[pc];
      const uint8_t op = opOf(w);
      const OpInfo& info = opInfo(op);
      const int32_t h = height[pc];
      // A call takes its arguments and also the function and `this`: with 2 arguments it pops 4
      // values.
      const int32_t pops = op == OP_CALL ? static_cast<int32_t>(argOf(w)) + 2 : info.pops;
      if (h < pops) {
        why = "operand stack underflow";
        return false;
      }
      const int32_t after = h - pops + info.pushes;
      if (after > static_cast<int32_t>(kMaxOperands)) {
        why = "operand stack too deep";
        return false;
      }
      if (static_cast<uint32_t>(after) > deepest) deepest = static_cast<uint32_t>(after);
      std::size_t next = pc + 1;
      const uint8_t flow = kFlow.f[op];
      if (flow != F_NEXT) {
        if (flow == F_END) break;
        bool ok = true;
        if (flow == F_FOREACH) {
          ok = branch(code[pc + 1], after);
          next = pc + 2;
        } else {
          // When a keeping jump is taken the tested value is still there, so the target sees the
          // height from before the operation.
          ok = branch(argOf(w), flow == F_KEEP ? h : after);
        }
        if (!ok) return false;
        if (flow == F_JUMP) break;
      }
      bool fresh;
      if (!reach(next, after, fresh)) return false;
      // The instruction was reached earlier with the same height, so what follows it is walked
      // already or waits in the list.
      if (!fresh) break;
      pc = next;
    }
  }
  maxStack = deepest;
  return true;
}

}  // namespace sq
