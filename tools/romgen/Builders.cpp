/*
 * Copies the ready-made files of the data build, keeps the list of its steps, and gives them a
 * shared way to write output. builders() hands out name and function pairs, and each function gets
 * the same source and output roots. copyFiles stands first in the list, so when the steps run in
 * list order a later one that writes the same path replaces the copied file. The builders' results
 * reach the disk through writeFile, which creates folders and turns stream errors into exceptions.
 */
#include "Builders.h"

#include <fstream>
#include <stdexcept>

namespace romgen {

namespace fs = std::filesystem;

namespace {
// Readable files that the game reads as they are (scripts, CSV, texts): data/sample/files/X
// becomes out/X.
void copyFiles(const fs::path& source, const fs::path& out) {
  // The path below this folder is kept, so files/a/b.csv lands in out/a/b.csv. Without the folder
  // the step does nothing and is no error.
  const fs::path root = source / "files";
  if (!fs::exists(root)) return;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // Folders are skipped here and made on demand for the files in them, so an empty source folder
    // leaves no trace in the output.
    if (!e.is_regular_file()) continue;
    const fs::path dst = out / fs::relative(e.path(), root);
    fs::create_directories(dst.parent_path());
    // Without this option a second build into the same output would throw at the first file
    // already there.
    fs::copy_file(e.path(), dst, fs::copy_options::overwrite_existing);
  }
}
}  // namespace

// --- builder declarations ---
void buildXbb(const fs::path& source, const fs::path& out);
void buildParam(const fs::path& source, const fs::path& out);
// A step needs both a declaration here and an entry in the list below. The signature has to match
// the definition in its own source, as buildCoupling's does, or the program does not link.
void buildCoupling(const fs::path& source, const fs::path& out);
void buildAutoCoupling(const fs::path& source, const fs::path& out);
void buildKeys(const fs::path& source, const fs::path& out);
void buildSmallTables(const fs::path& source, const fs::path& out);
void buildFonts(const fs::path& source, const fs::path& out);
void buildNGWord(const fs::path& source, const fs::path& out);
void buildScenes(const fs::path& source, const fs::path& out);
void buildConfig(const fs::path& source, const fs::path& out);
void buildSound(const fs::path& source, const fs::path& out);
void buildSheets(const fs::path& source, const fs::path& out);
void buildModels(const fs::path& source, const fs::path& out);
void buildEvents(const fs::path& source, const fs::path& out);
void buildMessages(const fs::path& source, const fs::path& out);
void buildTextures(const fs::path& source, const fs::path& out);
void buildLibrary(const fs::path& source, const fs::path& out);
void buildBattleView(const fs::path& source, const fs::path& out);
void buildPlacement(const fs::path& source, const fs::path& out);
void buildFloor(const fs::path& source, const fs::path& out);
void buildEndContents(const fs::path& source, const fs::path& out);
void buildNpc(const fs::path& source, const fs::path& out);
void buildWorldMonsters(const fs::path& source, const fs::path& out);
void buildSaves(const fs::path& source, const fs::path& out);
void buildScenarioSkip(const fs::path& source, const fs::path& out);
void buildFieldItems(const fs::path& source, const fs::path& out);
void buildMasters(const fs::path& source, const fs::path& out);
void buildServiceSeeds(const fs::path& source, const fs::path& out);
// --- end builder declarations ---

const std::vector<Builder>& builders() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::vector<Builder> list = {
      {"files", copyFiles},
      // --- builder list ---
      {"xbb", buildXbb},
      {"param", buildParam},
      {"coupling", buildCoupling},
      {"autocoupling", buildAutoCoupling},
      {"keys", buildKeys},
      {"small_tables", buildSmallTables},
      {"fonts", buildFonts},
      {"ngword", buildNGWord},
      {"scenes", buildScenes},
      {"config", buildConfig},
      {"sound", buildSound},
      {"sheets", buildSheets},
      {"models", buildModels},
      {"events", buildEvents},
      {"messages", buildMessages},
      {"textures", buildTextures},
      {"library", buildLibrary},
      {"battleview", buildBattleView},
      {"placement", buildPlacement},
      {"floor", buildFloor},
      {"endcontents", buildEndContents},
      {"npc", buildNpc},
      {"worldmonsters", buildWorldMonsters},
      {"saves", buildSaves},
      {"scenarioskip", buildScenarioSkip},
      {"fielditems", buildFieldItems},
      {"masters", buildMasters},
      {"service_seeds", buildServiceSeeds},
      // --- end builder list ---
  };
  return list;
}

void writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  // Binary mode keeps Windows from turning each byte 0x0A into two, and truncation drops the tail
  // of a longer earlier file.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path.string());
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

// The text goes through the byte version, so line ends stay as given and no terminator is added.
void writeFile(const fs::path& path, const std::string& text) {
  writeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace romgen
