#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SqValue.h"

namespace sq {

class State;
struct FuncProto;

// Our own byte form of a compiled script, little-endian:
//   "SQBC", u16 version, u8 integer size, u8 float size, u8 character size, u8 operation count,
//   the main function, u32 CRC-32 of every byte before it.
// A function: u32 parameters (with `this`), u32 locals, u8 varargs, name, source,
//   u32 count + constants (u8 kind 1 integer i64, 2 float f32 bits, 3 string), u32 count +
//   inner functions, u32 count + code words. A string: u32 length + bytes.
constexpr uint16_t kStreamVersion = 1;

void writeFunction(const FuncProto& main, std::vector<uint8_t>& out);
// False with the reason when the bytes are short, damaged, foreign or not provably safe.
bool readFunction(State& ss, SQREADFUNC readf, SQUserPointer up, Value& proto, std::string& why);

uint32_t crc32(const uint8_t* p, std::size_t n, uint32_t crc = 0);

}  // namespace sq
