#pragma once

#include <string>
#include <vector>

#include "romgen/EventScriptWriter.h"

namespace romgen {

// Compiles the readable source of an event script into a writer's file bytes. One statement a
// line; "#" or ";" starts a comment:
//   block N                 block N starts here
//   name:                   a label
//   End | Nop               block end (or return from Call), no operation
//   Call L | Task L | Jmp L | Je L | Jne L
//   Wait V
//   CmpEq|CmpNe|CmpGt|CmpLt|CmpGe|CmpLe A, B
//   Mov D, S
//   Add|Sub|Mul|Div|Mod|And|Or|Xor D, A, B
//   CommandName ["text"]   a game command by its name (arguments travel in the registers)
//   op N [W ...]            any opcode with raw 32-bit operand words
// Values: vN variable, rN register, pN event parameter, a number an immediate. Destinations
// vN, rN, pN or "_" (stores nothing). Throws std::runtime_error naming `where` and the line.
std::vector<unsigned char> compileEventScript(const std::string& source, const std::string& where);
// The same into a writer, for tests that add damaged parts afterwards.
void compileEventScript(const std::string& source, const std::string& where, EventScriptWriter& writer);

}  // namespace romgen
