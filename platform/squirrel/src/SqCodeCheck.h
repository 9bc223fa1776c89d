#pragma once

#include <cstdint>
#include <string>

namespace sq {

struct FuncProto;

constexpr uint32_t kMaxLocals = 4096;
constexpr uint32_t kMaxOperands = 1u << 16;
constexpr uint32_t kMaxCallArgs = 255;

// Proves that the code of one function stays inside its locals, constants, inner functions
// and code, and that every path finds the operand stack it needs; answers the deepest stack.
// Compiled code and code read from bytes both pass here before anything runs.
bool checkCode(const FuncProto& p, uint32_t& maxStack, std::string& why);

}  // namespace sq
