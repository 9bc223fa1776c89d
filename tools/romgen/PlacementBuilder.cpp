// Placement points of the sample floors. data/sample/placement/<MAP>.csv lists one point a line,
// "member,name,x,y,z,rotY[,radius]" (# comments), member being the suffix ("M", "M_KEY", "T", "P"),
// the radius (default 1) the point's scale on all three axes; it
// becomes Field/FloorData/<MAP>.xbb with one member "<MAP>_<suffix>.bin" per suffix.
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Builders.h"
#include "CsvSource.h"
#include "PlacementWriter.h"
#include "XbbWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

// stof stops at the first character it cannot use, so the count of characters read is compared
// with the length: "1.5x" reads 3 of 4 and is refused. Text with no number at all makes stof
// throw, which falls through to the same error.
float toFloat(const std::string& text, const fs::path& file, int line) {
  try {
    std::size_t used = 0;
    const float v = std::stof(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": \"" + text + "\" is not a number");
}

}  // namespace

void buildPlacement(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "placement";
  // A source tree without placement data is no error; nothing is written.
  if (!fs::exists(root)) return;
  for (const auto& e : fs::directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".csv") continue;
    const std::string map = e.path().stem().string();
    // Sorted by suffix, so the archive's member order does not depend on the line order; within a
    // member the points keep the order of their lines.
    std::map<std::string, PlacementWriter> members;
    for (const auto& [n, fields] : csv::readRows(e.path())) {
      if (fields.size() != 6 && fields.size() != 7) {
        throw std::runtime_error(e.path().string() + ":" + std::to_string(n) + ": expected member,name,x,y,z,rotY[,radius]");
      }
      // Only the refusal of an overlong name by PlacementWriter::add is caught here, to put file
      // and line in front of it. The errors of toFloat are runtime_errors that carry both already,
      // so they pass through.
      try {
        PlacementWriter::Point point;
        point.name = fields[1];
        point.pos[0] = toFloat(fields[2], e.path(), n);
        point.pos[1] = toFloat(fields[3], e.path(), n);
        point.pos[2] = toFloat(fields[4], e.path(), n);
        point.rot[1] = toFloat(fields[5], e.path(), n);
        // Without a seventh field the scale keeps its default of 1.
        if (fields.size() == 7) {
          const float r = toFloat(fields[6], e.path(), n);
          point.scale[0] = point.scale[1] = point.scale[2] = r;
        }
        members[fields[0]].add(point);
      } catch (const std::invalid_argument& ex) {
        throw std::runtime_error(e.path().string() + ":" + std::to_string(n) + ": " + ex.what());
      }
    }
    XbbWriter archive;
    for (const auto& [suffix, writer] : members) archive.add(map + "_" + suffix + ".bin", writer.bytes());
    writeFile(out / "Field" / "FloorData" / (map + ".xbb"), archive.bytes());
  }
}

}  // namespace romgen
