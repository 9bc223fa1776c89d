// The expansion file on arbitrary bytes, found among the application's assets rather than on
// disk: its header and members read through the asset manager, as when the file is packed
// with the application. The game's own look-up for the file runs too (no Java side here: it
// finds none and leaves the files unhooked).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../ParamFolder.h"
#include "Expansion/ObbFile.h"
#include "Expansion/ObbFileUtils.h"
#include "android/AssetFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AAssetManager* const assets = tovix2d::createAssetManager(fuzzing::paramRoot());
  if (!obb::readObbFile()) __builtin_trap();
  const fuzzing::ParamInput file("main.obb", data, size);
  unsigned int s = 0;
  {
    obb::ObbFile reader;
    reader.setAAssetManager(assets);
    if (reader.setting("assets/Param/main.obb")) {
      for (const char* name : {"3D/a.json", "empty.bin", "", "readme.txt", "a"}) {
        std::vector<unsigned char> out;
        if (reader.readFile(name, out)) s += static_cast<unsigned int>(out.size());
        if (reader.open(name)) {
          if (void* buf = reader.readBuffer()) {
            s += reader.getSize();
            std::free(buf);
          }
          reader.close();
        }
      }
    }
    reader.releaseHeader();
    s += reader.readHeaderAsset() ? 1u : 0u;
  }
  return static_cast<int>(s & 0);
}
