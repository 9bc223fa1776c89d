#pragma once

#include <cstdint>

#include "HostOptions.h"
#include "Trace.h"

namespace host {

// The host's battle mode: one headless wild battle on the data folder's sample bestiary, its
// parties chosen by the seed, every action traced and the outcome summarised. An exit code.
int runHostBattle(const HostOptions& options, Trace& trace);

// The battle mode with its scene: hands over the same wild battle as the headless mode (the
// parties from the seed, the tables the launch read) and asks for the battle scene, whose
// end leads back to the field. False when the scene manager takes no change now.
bool startHostBattleScene(std::uint32_t seed, Trace& trace);

}  // namespace host
