#pragma once

#include <cstdint>
#include <string>

#include "SqValue.h"

namespace sq {

class State;

bool truthy(const Value& v);
const char* typeName(SQObjectType t);
// A value as concatenation and tostring() show it.
std::string toText(const Value& v);
// Binary arithmetic, bitwise and concatenating operators (OP_ADD ... OP_USHR); false with the
// reason in err on a type mismatch, a division by zero or too little memory.
bool arith(State& ss, uint8_t op, const Value& a, const Value& b, Value& out, std::string& err);
bool equal(const Value& a, const Value& b);
// -1, 0 or 1; false when the two cannot be ordered.
bool compare(const Value& a, const Value& b, int& out);

}  // namespace sq
