#pragma once

#include <string>

#include "services/Service.h"

namespace services {

// The service's deployment settings from a file of "name = value" lines ("#" starts a
// comment): title_code, client_key, client_secret, interface_version and, optional,
// database (by default "service.db" in the service's folder; ":memory:" keeps nothing), token_seconds, seeds (the catalogue's seed folder, relative to the file),
// disk_budget_mib (the most the data may take, 8192 by default), disk_floor_mib (the free space
// its disk keeps, 256 by default: past either, writes that add data are refused),
// fault lines ("delay|drop PATH COUNT [MILLIS]", scripted faults for tests), and for tests
// shortest_duel_seconds and new_account_seconds (the ranked rule's times, see Results.h).
// Raises a run-time error naming the file, the line and why.
ServiceSettings readSettings(const std::string& path);

}  // namespace services
