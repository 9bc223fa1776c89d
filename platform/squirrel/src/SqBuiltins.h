#pragma once

namespace sq {

class State;

// Fills the method tables that values of each kind answer (len, append, tostring, ...).
void installBuiltins(State& ss);

}  // namespace sq
