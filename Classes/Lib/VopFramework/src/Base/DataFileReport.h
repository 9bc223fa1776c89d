#pragma once

#include <cstddef>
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

// Whether a script table's text defines a slot ("NAME <- ..."): a script cut short within its
// first comment still compiles, to nothing. One that does not is reported as defining nothing.
bool CheckScriptDefines(const std::string& file, const void* text, std::size_t size);

// Why a file read through the engine gave nothing: "not found" or "is empty".
std::string WhyUnread(const std::string& file);

}  // namespace Vop
