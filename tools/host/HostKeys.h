#pragma once

#include "HostOptions.h"
#include "Trace.h"

namespace host {

// The host's key mode: the world of every sample custom key (each keyword pair of the data
// folder's key tables, material and seed from --seed) decided and printed line by line. The
// same data and seed print the same text. An exit code.
int runHostKeys(const HostOptions& options, Trace& trace);

}  // namespace host
