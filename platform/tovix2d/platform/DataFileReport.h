#pragma once

#include <functional>
#include <string>

namespace tovix2d {

// A data file that is missing or fails its reader's checks is said once for the process,
// whoever reads it and however often: "FILE: WHY" under TAG, with FILE named as the data folder
// names it (without "rom:/data/" or the root folder's path). The line goes to the sink the app
// sets (its native log), to the error stream until then.
void reportDataFile(const char* tag, const std::string& file, const std::string& why);
using DataFileSink = std::function<void(const char* tag, const std::string& line)>;
void setDataFileSink(DataFileSink sink);

// Whether FILE is not said yet; it counts as said from now on. For readers with a log of their own.
bool firstDataFileReport(const std::string& file);

// FILE as a report names it.
std::string dataFileName(const std::string& file);

}  // namespace tovix2d
