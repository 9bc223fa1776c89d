#pragma once

#include <initializer_list>
#include <string>

namespace Vop {

// A data file that is missing or fails its reader's checks: one warning on the native log,
// "FILE: WHY", once per file for the process, so a reader that is asked again every frame, or
// several readers of one file, say it once. The engine's "rom:/data/" prefix is left out.
void ReportDataFile(const std::string& file, const std::string& why);

// Whether a text file holds every one of its parts (the shaders' "#ifdef" sections, say); a
// file without one is reported as "is no WHAT (no PART; cut short or damaged)".
bool CheckTextParts(const std::string& file, const std::string& text, std::initializer_list<const char*> parts,
                    const char* what);

// Why a file read through the engine gave nothing: "not found" or "is empty".
std::string WhyUnread(const std::string& file);

}  // namespace Vop
