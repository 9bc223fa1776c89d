/*
 * Describes the game's sounds and loads the cue sheets that hold them. makeTable expands short
 * runs of ids into one row per sound while compiling; soundDataTableInit then indexes those rows
 * by id, and must run before findSoundInfo can find anything. A row names its sheet by number,
 * which leads through getSoundCueSheetInfo to the file paths. The loader keeps the opened sheets
 * in load order, so that the latest ones can be released first.
 */
#include "Corvane/Sound/SoundData.h"

#include <array>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Base/Exception.h"
#include "sound/cri_atom_plugin.h"
#include "tovix2d/platform/FileUtils.h"

namespace Corvane {
namespace Sound {

namespace {

constexpr CueSheetInfo kCueSheets[kCueSheetCount] = {
    {"BGM_TITLE", true}, {"BGM", true},    {"ME", true},     {"AMBI", true},   {"SE_BTL_COMMON", true},
    {"SE_BTL_MONSTER", true}, {"SE_DEMO", true}, {"SE_FLD", false}, {"SE_SKL", true}, {"SE_SYS", false},
};

// The sound tool's export: runs of consecutive ids, each in one sheet with one type.
struct IdRun {
  // The run covers first to first + count - 1: 0x1000001 with 34 ends at 0x1000022, just before
  // the next run. Runs must not overlap, or an id would get two rows.
  uint32_t first;
  uint32_t count;
  uint16_t sheet;
  uint8_t type;
};
constexpr IdRun kRuns[] = {
    {0x1000000, 1, 0, 1},    {0x1000001, 34, 1, 1},   {0x1000023, 15, 2, 1},   {0x1000032, 30, 3, 1},
    {0x1000050, 56, 4, 0},   {0x1000088, 159, 7, 0},  {0x1000127, 15, 7, 1},   {0x1000136, 241, 8, 1},
    {0x1000227, 160, 6, 1},  {0x10002C7, 43, 9, 0},   {0x10002F2, 14, 9, 1},   {0x1000300, 140, 6, 1},
    {0x100038C, 925, 5, 1},  {0x1001001, 33, 9, 1},
};

// Cue ids that callers rely on; every other id takes the next free number of a stride
// through 0..1865, so a sheet's cues are not contiguous.
constexpr std::pair<uint32_t, uint16_t> kPinnedCues[] = {
    {0x1000000, 0}, {0x1000001, 1}, {0x1000023, 27}, {0x10002DE, 68}, {0x1001021, 1865},
};
// Sharing no factor with 1866, steps of 7 reach every number once before any repeats: step 266
// gives 1862, and step 267 wraps round to 3.
constexpr uint32_t kCueStride = 7;  // coprime with 1866

struct Table {
  std::array<Info, kSoundTableRows> rows{};
};

constexpr Table makeTable() {
  Table t{};
  std::array<bool, kSoundCount> used{};
  // The pinned cues are reserved before any row is made; otherwise the stride could give one away
  // to an earlier id.
  for (const auto& pin : kPinnedCues) used[pin.second] = true;
  uint32_t stride = 0;
  uint32_t n = 0;
  // Rows by sheet, as the tool writes them; so the table is not sorted by id.
  for (uint16_t sheet = 0; sheet < kCueSheetCount; ++sheet) {
    // Passing over all runs once per sheet gathers a sheet's separate runs, such as the three of
    // sheet 9.
    for (const IdRun& run : kRuns) {
      if (run.sheet != sheet) continue;
      for (uint32_t i = 0; i < run.count; ++i) {
        const uint32_t id = run.first + i;
        int cue = -1;
        for (const auto& pin : kPinnedCues) {
          if (pin.first == id) cue = pin.second;
        }
        // 0x1000002 is the first id without a pin: step 0 gives cue 0, which is taken, so it gets
        // cue 7, and 0x1000003 gets 14. The run counts add up to 1866, as many as there are cues,
        // so a free one is left for each id.
        if (cue < 0) {
          while (used[(stride * kCueStride) % kSoundCount]) ++stride;
          cue = static_cast<int>((stride * kCueStride) % kSoundCount);
          used[static_cast<uint32_t>(cue)] = true;
        }
        t.rows[n++] = Info{id, static_cast<uint16_t>(cue), sheet, run.type};
      }
    }
  }
  // The two load keys: cue 0 of the two sheets without a wave bank.
  t.rows[n++] = Info{0x6000000, 0, 9, 0};
  // The load keys must stay behind the kSoundCount ordinary rows, because soundDataTableInit tells
  // the two groups apart by position.
  t.rows[n++] = Info{0x6000001, 0, 7, 0};
  return t;
}

// Evaluated by the assertions below while compiling, so an edited run that changes a sheet's total
// stops the build.
constexpr uint32_t runTotal(uint16_t sheet, uint8_t type) {
  uint32_t total = 0;
  for (const IdRun& run : kRuns) {
    if (run.sheet == sheet && run.type == type) total += run.count;
  }
  return total;
}
// Rows per sheet and type, as the sound data has them.
static_assert(runTotal(0, 1) == 1 && runTotal(1, 1) == 34 && runTotal(2, 1) == 15 && runTotal(3, 1) == 30, "music");
static_assert(runTotal(4, 0) == 56 && runTotal(5, 1) == 925 && runTotal(6, 1) == 300, "battle and demo");
static_assert(runTotal(7, 0) == 159 && runTotal(7, 1) == 15 && runTotal(8, 1) == 241, "field and skills");
static_assert(runTotal(9, 0) == 43 && runTotal(9, 1) == 47, "system");
static_assert(runTotal(0, 0) + runTotal(1, 0) + runTotal(2, 0) + runTotal(3, 0) + runTotal(4, 1) + runTotal(5, 0) +
                      runTotal(6, 0) + runTotal(8, 0) ==
                  0,
              "no other rows");

// Being constexpr, the table is checked as it is built: writing past its rows would not compile.
// It lasts for the whole program, so pointers into it stay valid.
constexpr Table kTable = makeTable();

// Whole-id lookups of class 1 and class 6.
std::unordered_map<uint32_t, const Info*> s_class1;
std::unordered_map<uint32_t, const Info*> s_class6;

}  // namespace

void soundDataTableInit() {
  // Clearing first allows a repeated call; emplace would otherwise keep the old entries.
  s_class1.clear();
  s_class6.clear();
  s_class1.reserve(kSoundCount);
  for (uint32_t i = 0; i < kSoundCount; ++i) s_class1.emplace(kTable.rows[i].id, &kTable.rows[i]);
  s_class6.reserve(kLoadKeyCount);
  for (uint32_t i = kSoundCount; i < kSoundTableRows; ++i) s_class6.emplace(kTable.rows[i].id, &kTable.rows[i]);
}

const Info* findSoundInfo(unsigned int id) {
  for (;;) {
    const std::unordered_map<uint32_t, const Info*>* lookup = nullptr;
    // The top byte is the class: 0x1000023 gives 1 and 0x6000001 gives 6. Any other class is
    // answered with null at once, without trying the fallback.
    switch (id >> 24) {
      case 6: lookup = &s_class6; break;
      case 1: lookup = &s_class1; break;
      default: return nullptr;
    }
    const auto it = lookup->find(id);
    if (it != lookup->end()) return it->second;
    // Before the lookups are built the fallback is missing too: answer none rather than loop.
    if (id == kFallbackId) return nullptr;
    id = kFallbackId;
  }
}

const CueSheetInfo& getSoundCueSheetInfo(unsigned short index) {
  VOP_THROW_IF(index >= kCueSheetCount);
  return kCueSheets[index];
}

const Info* soundTableRows() { return kTable.rows.data(); }

std::string getFilePathACF() { return criplugin::resourcePath("Sound/Corvane.acf"); }

std::string getFilePathACB(const CueSheetInfo& sheet) { return inner::get_path_cuesheet(sheet, "acb"); }

std::string getFilePathAWB(const CueSheetInfo& sheet) {
  // A sheet without a wave bank gets an empty path, which load passes on as it is.
  return sheet.has_awb ? inner::get_path_cuesheet(sheet, "awb") : std::string();
}

namespace inner {

std::string get_path_cuesheet(const CueSheetInfo& sheet, const char* extension) {
  // Room for 63 characters and the terminator; snprintf would cut a longer path. The longest name
  // here, SE_BTL_MONSTER, makes a path of 35.
  char name[64];
  std::snprintf(name, sizeof name, "Sound/%s/%s.%s", "WorkUnit_0", sheet.name, extension);
  const std::string packed = tovix2d::FileUtils::getInstance()->fullPathInExpansion(name);
  // An empty result from the expansion lookup means that the plain relative name is used.
  return criplugin::resourcePath(packed.empty() ? std::string(name) : packed);
}

}  // namespace inner

namespace {

// Keeps the sheets as a stack in m_sheets, with m_positions mapping a sheet number to its place
// there. Sheets leave only from the end or all together, so the stored places never shift;
// removing one from the middle would break them.
class CueSheetLoaderImpl : public SoundCueSheetLoader {
public:
  CueSheetLoaderImpl() { m_positions.max_load_factor(1.0f); }

  bool exist(unsigned short index) override { return m_positions.count(index) != 0; }

  bool load(unsigned short index) override {
    // A sheet already loaded keeps its place, so loading it again after a saved count does not
    // protect it or move it to the end.
    if (exist(index)) return true;
    const CueSheetInfo& sheet = getSoundCueSheetInfo(index);
    const std::string acb = getFilePathACB(sheet);
    const std::string awb = getFilePathAWB(sheet);
    CriAtomExAcbHn handle = criAtomExAcb_LoadAcbFile(nullptr, acb.c_str(), nullptr, awb.c_str(), nullptr, 0);
    // Returns before either container is changed, so a failed sheet does not count as loaded and
    // can be tried again.
    if (handle == nullptr) return false;
    // Taken before the append, the size is the very place the new entry will get.
    m_positions[index] = m_sheets.size();
    m_sheets.emplace_back(index, handle);
    return true;
  }

  void removeSize(int count) override {
    // With five sheets loaded, removeSize(3) releases the fifth and then the fourth. A count at or
    // above the size does nothing, and a negative one empties the list.
    while (static_cast<int>(m_sheets.size()) > count && !m_sheets.empty()) {
      criAtomExAcb_Release(m_sheets.back().second);
      m_positions.erase(m_sheets.back().first);
      m_sheets.pop_back();
    }
  }

  int size() override { return static_cast<int>(m_sheets.size()); }

  void clear() override {
    // This releases every ACB handle in the library, not just the ones listed here, so all stored
    // handles are dropped with it.
    criAtomExAcb_ReleaseAll();
    m_sheets.clear();
    m_positions.clear();
  }

  CriAtomExAcbHn getAcbHandle(unsigned short index) override {
    const auto it = m_positions.find(index);
    // Null tells the caller that the sheet is not loaded; nothing is loaded on demand.
    return it != m_positions.end() ? m_sheets[it->second].second : nullptr;
  }

  void dbgGetLoadedCueSheets(std::vector<unsigned short>& out) override {
    out.clear();
    for (const auto& sheet : m_sheets) out.push_back(sheet.first);
  }

private:
  std::vector<std::pair<unsigned short, CriAtomExAcbHn>> m_sheets;
  std::unordered_map<unsigned short, std::size_t> m_positions;
};

}  // namespace

std::unique_ptr<SoundCueSheetLoader> SoundCueSheetLoader::create() { return std::make_unique<CueSheetLoaderImpl>(); }

}  // namespace Sound
}  // namespace Corvane
