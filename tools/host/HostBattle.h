#pragma once

#include "HostOptions.h"
#include "Trace.h"

namespace host {

// The host's battle mode: one headless wild battle on the data folder's sample bestiary, its
// parties chosen by the seed, every action traced and the outcome summarised. An exit code.
int runHostBattle(const HostOptions& options, Trace& trace);

}  // namespace host
