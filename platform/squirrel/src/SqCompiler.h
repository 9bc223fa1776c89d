#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "SqValue.h"

namespace sq {

class State;

constexpr int kMaxNesting = 200;

// Compiles script text into the function the script's top level becomes (a FuncProto value).
// False with "source:line:column: message" in error when the text does not compile.
bool compileScript(State& ss, const char* text, std::size_t length, std::string_view sourceName, Value& proto,
                   std::string& error);

}  // namespace sq
