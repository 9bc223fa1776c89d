/*
 * Turns a script of three flat arrays into lookup tables and answers which BGM id and volume a map
 * key gets. Init reads the whole script and passes it to Build, which empties the tables, compiles
 * the text and lets Fill cut the arrays into rows of two, nine and three values. Filling and
 * lookup both shorten keys through Key, so the two sides match only while both use it. An id of 0
 * is the answer for an unknown name or key. Playback calls go straight to the player and do
 * nothing while it is null.
 */
#include "Tarno/Field/FieldSound.h"

#include <cmath>
#include <cstdio>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/ParamFile.h"
#include "GameData/SynGameFlag.h"
#include "Script/ConstRes.h"

namespace {

constexpr char16_t kPath[] = u"rom:/data/Field/Table/bgm.nut";
constexpr const char* kFile = "Field/Table/bgm.nut";

// Ids are the base plus the number in the name: BGM_003 becomes 0x1000002, BGM_026 becomes
// 0x1000019 and BG_AMBI_001 becomes 0x1000032. Numbers between the ranges, such as BGM_021, are
// left out, so looking them up gives 0.
FieldSound::NameList MakeBgmNames() {
  FieldSound::NameList list;
  char name[16];
  auto add = [&](const char* format, int first, int last, uint32_t base) {
    for (int n = first; n <= last; ++n) {
      std::snprintf(name, sizeof(name), format, n);
      list[name] = base + static_cast<uint32_t>(n);
    }
  };
  add("BGM_%03d", 3, 20, 0x1000000u - 1u);
  add("BGM_%03d", 26, 31, 0x1000000u - 1u);
  add("BG_AMBI_%03d", 1, 13, 0x1000031u);
  add("BG_AMBI_%03d", 17, 19, 0x1000031u);
  list[""] = 0;
  return list;
}

struct FlagName {
  const char* name;
  int32_t number;
};
constexpr FlagName kFlagNames[] = {
    {"", -1},
    {"BFG_SCENARIO_CLEAR_ALL", 477},
    {"BFG_SCENARIO_CLEAR_GAP", 475},
    {"BFG_BGM_QUEST_KEY", 1401},
    {"BFG_BGM_GIGASERPENT", 1400},
    {"BFG_BGM_CRISIS_DIZAV", 1402},
    {"BFG_BGM_ELDER_BETWEEN_DEMO", 1403},
};

const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }

// A volume the script gives as nonsense plays silent rather than at a wild gain.
float SaneVolume(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

const FieldSound::NameList& FieldSound::BgmNameList() {
  static const NameList list = MakeBgmNames();
  return list;
}

// A name outside the table gives -1, which GetFlagBgmId takes as a row without a condition. A new
// flag therefore has to be listed in kFlagNames before the script can depend on it.
int32_t FieldSound::FlagNumber(const char* name) {
  const std::string text = OrEmpty(name);
  for (const FlagName& f : kFlagNames) {
    if (text == f.name) return f.number;
  }
  return -1;
}

uint32_t FieldSound::GetBgmIdFromList(const NameList& list, const char* name) {
  const auto it = list.find(OrEmpty(name));
  return it != list.end() ? it->second : 0;
}

// Two names that agree in their first 15 characters become the same key.
std::string FieldSound::Key(const char* key) {
  std::string text = OrEmpty(key);
  if (text.size() > kKeyLength) text.resize(kKeyLength);
  return text;
}

std::vector<unsigned char> FieldSound::ReadData() {
  std::vector<unsigned char> out;
  Main::FileRPtr file = ParamFile::ReadWhole(kPath);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  // The bytes are copied out because the file is destroyed before the result is returned.
  if (bytes != nullptr) out.assign(bytes, bytes + file->BufSize());
  Main::FileDestroy(file);
  return out;
}

void FieldSound::Init() {
  const std::vector<unsigned char> text = ReadData();
  if (text.empty()) Vop::ReportDataFile(kFile, Vop::WhyUnread(kFile));
  // Runs after a failed read too, so that tables from an earlier Init are emptied.
  Build(text.data(), text.size());
}

// Compiles into the caller's table and leaves this object's own tables as they were.
bool FieldSound::Load(Vop::ConstRes* table) {
  if (table == nullptr) return false;
  const std::vector<unsigned char> text = ReadData();
  return !text.empty() && table->Load(text.data(), text.size());
}

void FieldSound::Build(const void* text, std::size_t size) {
  // Cleared before any check, so a failure leaves no stale rows. Filling over old rows would keep
  // the old map entries, since emplace does not overwrite, and would double the flag rows.
  m_autoPlay.clear();
  m_bgm.clear();
  m_flagBgm.clear();
  if (text == nullptr || size == 0) return;
  Vop::ConstRes table;
  if (!table.Load(text, size)) {
    Vop::ReportDataFile(kFile, "is no script table (it does not compile; cut short or damaged)");
  } else if (Vop::CheckScriptDefines(kFile, text, size)) {
    Fill(table);
  }
}

void FieldSound::Fill(const Vop::ConstRes& table) {
  const NameList& names = BgmNameList();
  const int autoValues = table.SizeOfArray("AutoPlayTable");
  for (int i = 0; i + 2 <= autoValues; i += 2) {
    m_autoPlay.emplace(Key(table.StrFromArray("AutoPlayTable", i)), table.BoolFromArray("AutoPlayTable", i + 1));
  }
  const int bgmValues = table.SizeOfArray("BgmTable");
  // A row is the key, four names at offsets 1 to 4 and four volumes at 5 to 8. An incomplete last
  // row is dropped: 20 values give rows at 0 and 9, and the last two are ignored.
  for (int i = 0; i + 9 <= bgmValues; i += 9) {
    BgmRow row;
    for (int c = 0; c < 4; ++c) {
      row.ids[c] = GetBgmIdFromList(names, table.StrFromArray("BgmTable", i + 1 + c));
      row.volumes[c] = SaneVolume(table.FloatFromArray("BgmTable", i + 5 + c));
    }
    // On a repeated key the first row stays.
    m_bgm.emplace(Key(table.StrFromArray("BgmTable", i)), row);
  }
  const int flagValues = table.SizeOfArray("FlagBgmTable");
  for (int i = 0; i + 3 <= flagValues; i += 3) {
    FlagRow row;
    row.key = Key(table.StrFromArray("FlagBgmTable", i));
    row.flag = FlagNumber(table.StrFromArray("FlagBgmTable", i + 1));
    row.id = GetBgmIdFromList(names, table.StrFromArray("FlagBgmTable", i + 2));
    // Kept as a list, since one key may have several rows and their script order decides between
    // them.
    m_flagBgm.push_back(std::move(row));
  }
}

uint32_t FieldSound::GetBgmId(const char* key, bool day, bool clear) const {
  const auto it = m_bgm.find(Key(key));
  // Night in other than clear weather is column 1 + 2 = 3, the fourth name and the fourth volume
  // of the row.
  return it != m_bgm.end() ? it->second.ids[Column(day, clear)] : 0;
}

float FieldSound::GetBgmVolume(const char* key, bool day, bool clear) const {
  const auto it = m_bgm.find(Key(key));
  return it != m_bgm.end() ? it->second.volumes[Column(day, clear)] : 0.0f;
}

uint32_t FieldSound::GetFlagBgmId(const char* key) const {
  const std::string k = Key(key);
  for (const FlagRow& row : m_flagBgm) {
    if (row.key != k) continue;
    // The first row of the key that has no condition or whose flag is set wins, so an
    // unconditional row hides later ones of that key. If its name was unknown the answer is 0, and
    // ChooseBgmId falls back to the time and weather row.
    if (row.flag < 0 || SynGame_GetEvtBitFlg(row.flag) != 0) return row.id;
  }
  return 0;
}

bool FieldSound::GetAutoPlayEnabled(const char* key) const {
  const auto it = m_autoPlay.find(Key(key));
  return it != m_autoPlay.end() && it->second;
}

uint32_t FieldSound::ChooseBgmId(const char* key, bool day, bool clear) const {
  const uint32_t flagged = GetFlagBgmId(key);
  return flagged != 0 ? flagged : GetBgmId(key, day, clear);
}

void FieldSound::BgmPlay(unsigned int id) {
  if (m_player != nullptr) m_player->bgmPlay(id);
}

void FieldSound::BgmStop() {
  if (m_player != nullptr) m_player->bgmStop(8);
}

void FieldSound::BgmPause(bool pause, int frames) {
  if (m_player != nullptr) m_player->bgmPause(pause, frames);
}

void FieldSound::SetBgmVolume(float volume, int frames) {
  if (m_player != nullptr) m_player->setVolume(kBgmHandleVolume, volume, frames);
}
