// The audio kit loading a configuration, then a cue sheet with its wave bank, from arbitrary
// files: two little-endian 16-bit lengths (cut to what is there), the configuration, the cue
// sheet, then the wave bank. A sheet loads only over a registered configuration, and both are
// released again, so each input starts with none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "../../ParamFolder.h"
#include "sound/KitLog.h"
#include "sound/cri_atom_ex.h"
#include "sound/cri_atom_plugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto* const library = [] {
    crikit::setLogging(false);
    return criplugin::LibraryContext::create(criplugin::makeLibraryConfig(2, 8, 48000, 16, 8)).release();
  }();
  if (library == nullptr) __builtin_trap();
  if (size < 4) return 0;
  std::size_t acf = data[0] | data[1] << 8;
  std::size_t acb = data[2] | data[3] << 8;
  const uint8_t* p = data + 4;
  std::size_t left = size - 4;
  if (acf > left) acf = left;
  left -= acf;
  if (acb > left) acb = left;
  left -= acb;
  const fuzzing::ParamInput acfFile("fuzz.acf", p, acf);
  const fuzzing::ParamInput acbFile("fuzz.acb", p + acf, acb);
  const fuzzing::ParamInput awbFile("fuzz.awb", p + acf + acb, left);
  const std::string folder = fuzzing::paramRoot() + "/Param/";
  const std::string acfPath = folder + "fuzz.acf";
  const std::string acbPath = folder + "fuzz.acb";
  const std::string awbPath = folder + "fuzz.awb";
  const bool configured = criAtomEx_RegisterAcfFile(nullptr, acfPath.c_str(), nullptr, 0) == CRI_TRUE;
  CriAtomExAcbHn sheet = criAtomExAcb_LoadAcbFile(nullptr, acbPath.c_str(), nullptr, awbPath.c_str(), nullptr, 0);
  if (sheet != nullptr && !configured) __builtin_trap();
  if (sheet != nullptr) criAtomExAcb_Release(sheet);
  if (configured) criAtomEx_UnregisterAcf();
  return 0;
}
