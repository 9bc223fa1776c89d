#pragma once

#include <cstdint>

// How a table read at start-up is reported: "loaded" on the trace only when the file is there
// whole; a warning naming the file and why when it is missing, empty, cut short or fails its
// reader's checks; "absent" (not a failure) for a file the game can do without.
enum class TableNeed { kRequired, kOptional };

// `file` is the name under the data root. `expectedSize` (0 when the table has no fixed
// size) marks a file shorter than it as cut short, whatever the reader answered. Answers
// whether the table counts as loaded.
bool ReportTable(const char* table, const char* file, bool readerLoaded, uint32_t expectedSize = 0,
                 TableNeed need = TableNeed::kRequired);
