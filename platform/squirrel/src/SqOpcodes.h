#pragma once

#include <cstdint>

namespace sq {

// One instruction is a 32-bit word: the operation in the low byte, its argument in the upper
// 24 bits. FOREACH alone is followed by a second word, its exit target.
enum Op : uint8_t {
  OP_PUSHNULL,
  OP_PUSHTRUE,
  OP_PUSHFALSE,
  OP_PUSHINT,     // signed immediate
  OP_PUSHK,       // constant
  OP_PUSHLOCAL,   // local
  OP_PUSHROOT,
  OP_SETLOCAL,    // local; keeps the value
  OP_STORELOCAL,  // local; pops the value
  OP_LOADNULL,    // local = null
  OP_GETENV,      // constant name, from `this` then the root table
  OP_SETENV,      // constant name: val -> val
  OP_NEWSLOTENV,  // constant name: this.name <- val; val -> val
  OP_GET,         // obj key -> v
  OP_GETK,        // constant key: obj -> v
  OP_SET,         // obj key val -> val
  OP_SETK,        // constant key: obj val -> val
  OP_NEWSLOT,     // obj key val -> val
  OP_NEWSLOTK,    // constant key: obj val -> val
  OP_GETMETHOD,   // obj key -> f obj
  OP_GETMETHODK,  // constant key: obj -> f obj
  OP_NEWTABLE,    // size hint
  OP_NEWARRAY,    // size hint
  OP_TABLESLOT,   // t key val -> t
  OP_TABLESLOTK,  // constant key: t val -> t
  OP_APPEND,      // a v -> a
  OP_CLOSURE,     // inner function
  OP_ADD,
  OP_SUB,
  OP_MUL,
  OP_DIV,
  OP_MOD,
  OP_BAND,
  OP_BOR,
  OP_BXOR,
  OP_SHL,
  OP_SHR,
  OP_USHR,
  OP_EQ,
  OP_NE,
  OP_LT,
  OP_LE,
  OP_GT,
  OP_GE,
  OP_CMP3,
  OP_IN,          // key obj -> bool
  OP_NEG,
  OP_NOT,
  OP_BNOT,
  OP_TYPEOF,
  OP_POP,
  OP_DUP,
  OP_DUP2,
  OP_JMP,         // target
  OP_JZ,          // target; pops
  OP_JNZ,         // target; pops
  OP_JZKEEP,      // target; jumps keeping a false value, else pops it
  OP_JNZKEEP,     // target; jumps keeping a true value, else pops it
  OP_CALL,        // argument count without `this`: f this args -> result
  OP_RETURN,
  OP_RETURNNULL,
  OP_INCLOCAL,    // local << 1 | decrement; pushes the new value
  OP_PINCLOCAL,   // same; pushes the old value
  OP_INC,         // decrement flag: obj key -> new
  OP_PINC,        // decrement flag: obj key -> old
  OP_INCENV,      // constant name << 1 | decrement -> new
  OP_PINCENV,     // same -> old
  OP_FOREACH,     // first of four locals (container, position, key, value); next word exit target
  OP_COUNT
};

enum class ArgKind : uint8_t { None, Imm, Const, Local, Func, Target, Count, Flag, ConstFlag, LocalFlag, Foreach };

struct OpInfo {
  ArgKind arg;
  int8_t pops;  // -1: depends on the argument (OP_CALL)
  int8_t pushes;
};

inline constexpr OpInfo kOpInfo[] = {
    {ArgKind::None, 0, 1},  // PUSHNULL
    {ArgKind::None, 0, 1},  // PUSHTRUE
    {ArgKind::None, 0, 1},  // PUSHFALSE
    {ArgKind::Imm, 0, 1},  // PUSHINT
    {ArgKind::Const, 0, 1},  // PUSHK
    {ArgKind::Local, 0, 1},  // PUSHLOCAL
    {ArgKind::None, 0, 1},  // PUSHROOT
    {ArgKind::Local, 1, 1},  // SETLOCAL
    {ArgKind::Local, 1, 0},  // STORELOCAL
    {ArgKind::Local, 0, 0},  // LOADNULL
    {ArgKind::Const, 0, 1},  // GETENV
    {ArgKind::Const, 1, 1},  // SETENV
    {ArgKind::Const, 1, 1},  // NEWSLOTENV
    {ArgKind::None, 2, 1},  // GET
    {ArgKind::Const, 1, 1},  // GETK
    {ArgKind::None, 3, 1},  // SET
    {ArgKind::Const, 2, 1},  // SETK
    {ArgKind::None, 3, 1},  // NEWSLOT
    {ArgKind::Const, 2, 1},  // NEWSLOTK
    {ArgKind::None, 2, 2},  // GETMETHOD
    {ArgKind::Const, 1, 2},  // GETMETHODK
    {ArgKind::Count, 0, 1},  // NEWTABLE
    {ArgKind::Count, 0, 1},  // NEWARRAY
    {ArgKind::None, 3, 1},  // TABLESLOT
    {ArgKind::Const, 2, 1},  // TABLESLOTK
    {ArgKind::None, 2, 1},  // APPEND
    {ArgKind::Func, 0, 1},  // CLOSURE
    {ArgKind::None, 2, 1},  // ADD
    {ArgKind::None, 2, 1},  // SUB
    {ArgKind::None, 2, 1},  // MUL
    {ArgKind::None, 2, 1},  // DIV
    {ArgKind::None, 2, 1},  // MOD
    {ArgKind::None, 2, 1},  // BAND
    {ArgKind::None, 2, 1},  // BOR
    {ArgKind::None, 2, 1},  // BXOR
    {ArgKind::None, 2, 1},  // SHL
    {ArgKind::None, 2, 1},  // SHR
    {ArgKind::None, 2, 1},  // USHR
    {ArgKind::None, 2, 1},  // EQ
    {ArgKind::None, 2, 1},  // NE
    {ArgKind::None, 2, 1},  // LT
    {ArgKind::None, 2, 1},  // LE
    {ArgKind::None, 2, 1},  // GT
    {ArgKind::None, 2, 1},  // GE
    {ArgKind::None, 2, 1},  // CMP3
    {ArgKind::None, 2, 1},  // IN
    {ArgKind::None, 1, 1},  // NEG
    {ArgKind::None, 1, 1},  // NOT
    {ArgKind::None, 1, 1},  // BNOT
    {ArgKind::None, 1, 1},  // TYPEOF
    {ArgKind::None, 1, 0},  // POP
    {ArgKind::None, 1, 2},  // DUP
    {ArgKind::None, 2, 4},  // DUP2
    {ArgKind::Target, 0, 0},  // JMP
    {ArgKind::Target, 1, 0},  // JZ
    {ArgKind::Target, 1, 0},  // JNZ
    {ArgKind::Target, 1, 0},  // JZKEEP
    {ArgKind::Target, 1, 0},  // JNZKEEP
    {ArgKind::Count, -1, 1},  // CALL
    {ArgKind::None, 1, 0},  // RETURN
    {ArgKind::None, 0, 0},  // RETURNNULL
    {ArgKind::LocalFlag, 0, 1},  // INCLOCAL
    {ArgKind::LocalFlag, 0, 1},  // PINCLOCAL
    {ArgKind::Flag, 2, 1},  // INC
    {ArgKind::Flag, 2, 1},  // PINC
    {ArgKind::ConstFlag, 0, 1},  // INCENV
    {ArgKind::ConstFlag, 0, 1},  // PINCENV
    {ArgKind::Foreach, 0, 0},  // FOREACH
};
static_assert(sizeof(kOpInfo) / sizeof(kOpInfo[0]) == OP_COUNT);

inline const OpInfo& opInfo(uint8_t op) { return kOpInfo[op]; }

constexpr uint32_t kMaxArg = (1u << 24) - 1;
constexpr int32_t kMaxImm = (1 << 23) - 1;
constexpr int32_t kMinImm = -(1 << 23);

inline uint32_t encode(Op op, uint32_t arg) { return static_cast<uint32_t>(op) | (arg << 8); }
inline uint8_t opOf(uint32_t w) { return static_cast<uint8_t>(w & 0xff); }
inline uint32_t argOf(uint32_t w) { return w >> 8; }
inline int32_t immOf(uint32_t w) {
  const int32_t a = static_cast<int32_t>(w >> 8);
  return a >= (1 << 23) ? a - (1 << 24) : a;
}

}  // namespace sq
