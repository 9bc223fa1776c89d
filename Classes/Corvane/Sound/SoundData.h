#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/cri_atom_ex.h"

namespace Corvane {
namespace Sound {

// One row of the sound table: the cue of the kit behind a sound id.
struct Info {
  uint32_t id;
  uint16_t cue_id;
  uint16_t cue_sheet;  // row of the cue sheet table
  uint8_t type;        // 0 ordinary, 1 stream
};

struct CueSheetInfo {
  const char* name;
  bool has_awb;  // a wave bank (AWB file) lies beside the ACB file
};

constexpr uint16_t kCueSheetCount = 10;
constexpr uint32_t kSoundCount = 1866;  // class-1 ids
constexpr uint32_t kLoadKeyCount = 2;   // class-6 ids
constexpr uint32_t kFallbackId = 0x10002DE;

// Builds both id lookups; the sound system does it at its construction.
void soundDataTableInit();
// The row of an id; an unknown id of class 1 or 6 falls back to kFallbackId, any other class
// names no sound (nullptr).
const Info* findSoundInfo(unsigned int id);
const CueSheetInfo& getSoundCueSheetInfo(unsigned short index);
// Every row, class 1 then class 6, in table order (for the data builder and tests).
const Info* soundTableRows();
constexpr uint32_t kSoundTableRows = kSoundCount + kLoadKeyCount;

std::string getFilePathACF();
std::string getFilePathACB(const CueSheetInfo& sheet);
// Empty for a sheet without a wave bank.
std::string getFilePathAWB(const CueSheetInfo& sheet);

namespace inner {
std::string get_path_cuesheet(const CueSheetInfo& sheet, const char* extension);
}  // namespace inner

// The cue sheets that are loaded, in load order, so that a caller can go back to a count.
class SoundCueSheetLoader {
public:
  static std::unique_ptr<SoundCueSheetLoader> create();
  virtual ~SoundCueSheetLoader() = default;
  virtual bool exist(unsigned short index) = 0;
  virtual bool load(unsigned short index) = 0;
  // Releases the sheets beyond the first count, the last loaded first.
  virtual void removeSize(int count) = 0;
  virtual int size() = 0;
  virtual void clear() = 0;
  // nullptr when the sheet is not loaded.
  virtual CriAtomExAcbHn getAcbHandle(unsigned short index) = 0;
  virtual void dbgGetLoadedCueSheets(std::vector<unsigned short>& out) = 0;
};

}  // namespace Sound
}  // namespace Corvane
