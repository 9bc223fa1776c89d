/*
 * Loads three counted tables, hands out rows by index and works out from a skill's points which
 * levels are reached. The readers put a checked file into a CountedTable, and the row getters
 * answer null until that has happened, so the functions built on them treat an unloaded table and
 * an out-of-range index alike. Skill_GetSkillLvNow is the centre of the level logic: mastery, the
 * action list and the player's records all follow from its count.
 */
#include "GameData/Skill.h"

#include "GameData/ParamFile.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"

namespace {

const char16_t kSkillPath[] = u"rom:/data/Param/SkillTbl.bin";
const char16_t kEvoPath[] = u"rom:/data/Param/SkillEvoTbl.bin";
const char16_t kSpEvoPath[] = u"rom:/data/Param/SkillSpEvoTbl.bin";

// One counted table that lives in its read buffer (or in a caller's image).
struct CountedTable {
  // Owns the buffer that image points into. It stays null when image is a caller's table, which
  // release() then only forgets and does not destroy.
  Main::FileRPtr file;
  const unsigned char* image = nullptr;
  uint32_t rows = 0;

  // A refused file leaves the table in use as it was.
  bool adopt(Main::FileRPtr read, uint32_t rowSize) {
    const unsigned char* bytes = ParamFile::Bytes(read.get());
    uint32_t count = 0;
    if (bytes == nullptr || !ParamFile::CountedRowsFit(bytes, read->FileSize(), rowSize, &count)) return false;
    file = std::move(read);
    // bytes was taken before the handle was moved; the move passes on ownership and the buffer
    // stays where it is.
    image = bytes;
    rows = count;
    return true;
  }
  void release() {
    if (file) Main::FileDestroy(file);
    file.reset();
    image = nullptr;
    rows = 0;
  }
  const void* row(int i, uint32_t rowSize) const {
    // The sign is tested before the cast, since -1 as uint32_t would be a huge index.
    if (image == nullptr || i < 0 || static_cast<uint32_t>(i) >= rows) return nullptr;
    // Rows start after the 8-byte header: skill row 2, at 132 bytes a row, begins at 8 + 264 =
    // 272.
    return image + 8 + static_cast<uint32_t>(i) * rowSize;
  }
};

CountedTable g_SkillTbl;
Main::FileRPtr sSkillPending;
CountedTable sEvo;
CountedTable sSpEvo;

// A level counts as filled when it grants either an action or a feat.
bool hasContent(const SKILLTBL_STRC* row, int k) { return row->lv[k].act != 0 || row->feat[k] != 0; }

}  // namespace

bool Skill_ReadSkillTblData() {
  // Drops an unfinished asynchronous read, so that it cannot replace the table loaded here.
  sSkillPending.reset();
  return g_SkillTbl.adopt(ParamFile::ReadWhole(kSkillPath), sizeof(SKILLTBL_STRC));
}

int Skill_ReadSkillTblDataAsync() {
  return ParamFile::PollRead(sSkillPending, kSkillPath, [](Main::FileRPtr read) {
    return g_SkillTbl.adopt(std::move(read), sizeof(SKILLTBL_STRC));
  });
}

// Looks at the owned file only, so a table set through Skill_SetSkillTbl answers false here even
// though its rows can be fetched.
bool Skill_IsReadSkillTblData() { return g_SkillTbl.file != nullptr && g_SkillTbl.file->FileSize() > 0; }

void Skill_ReleaseSkillTblData() {
  sSkillPending.reset();
  g_SkillTbl.release();
}

const void* Skill_SetSkillTbl(const void* image) {
  g_SkillTbl.release();
  g_SkillTbl.image = static_cast<const unsigned char*>(image);
  // The image comes without a length, so the row count in its header is taken as given and the
  // caller must supply that many rows.
  g_SkillTbl.rows = image != nullptr ? ParamFile::U32(g_SkillTbl.image + 4) : 0;
  return image;
}

bool Skill_ReadSkillEvoTblData() { return sEvo.adopt(ParamFile::ReadWhole(kEvoPath), sizeof(SKILLEVOTBL_STRC)); }

bool Skill_ReadSkillSpEvoTblData() {
  return sSpEvo.adopt(ParamFile::ReadWhole(kSpEvoPath), sizeof(SKILLSPEVOTBL_STRC));
}

void Skill_ReleaseSkillEvoTblData() { sEvo.release(); }

void Skill_ReleaseSkillSpEvoTblData() { sSpEvo.release(); }

const SKILLEVOTBL_STRC* Skill_GetSkillEvoTblData(int s) {
  return static_cast<const SKILLEVOTBL_STRC*>(sEvo.row(s, sizeof(SKILLEVOTBL_STRC)));
}

const SKILLSPEVOTBL_STRC* Skill_GetSkillSpEvoTblData(int i) {
  return static_cast<const SKILLSPEVOTBL_STRC*>(sSpEvo.row(i, sizeof(SKILLSPEVOTBL_STRC)));
}

const SKILLTBL_STRC* Skill_GetSkillTblData(int s) {
  return static_cast<const SKILLTBL_STRC*>(g_SkillTbl.row(s, sizeof(SKILLTBL_STRC)));
}

bool Skill_IsValid(int s) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
  return row != nullptr && hasContent(row, 0);
}

bool Skill_IsSpoilerSkill(int s) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
  return row != nullptr && row->spoiler != 0;
}

bool Skill_IsSkillHidden(const SKILLTBL_STRC* /*row*/) { return false; }

// Counts levels from the start and stops at the first empty or unreached one. With thresholds 3,
// 10, 20 and 12 points the answer is 2.
int Skill_GetSkillLvNow(const SKILLTBL_STRC* row, int points) {
  if (row == nullptr) return 0;
  int k = 0;
  while (k < 10 && hasContent(row, k) && points >= row->threshold[k]) ++k;
  return k;
}

// Answers one less than the number of filled levels with a nonzero threshold: five give 4, and one
// or none gives 0.
int Skill_GetSkillMaxLv(const SKILLTBL_STRC* row) {
  if (row == nullptr) return 0;
  int n = 0;
  while (n < 10 && row->threshold[n] != 0 && hasContent(row, n)) ++n;
  return n >= 2 ? n - 1 : 0;
}

// True once the last level is reached: with five filled levels the maximum is 4, and only a
// current level of 5 exceeds it.
bool Skill_IsSkillMaster(const SKILLTBL_STRC* row, int points) {
  if (row == nullptr) return false;
  return Skill_GetSkillMaxLv(row) < Skill_GetSkillLvNow(row, points);
}

int Skill_GetSkillTblMasterID(const SKILLTBL_STRC* row, int k) {
  if (row == nullptr || k < 0 || k >= 10) return 0;
  return row->lv[k].act != 0 ? row->lv[k].act : row->feat[k];
}

bool Skill_IsSkillTblActMaster(const SKILLTBL_STRC* row, int k) {
  if (row == nullptr || k < 0 || k >= 10) return false;
  return row->lv[k].act != 0;
}

int Skill_GetSkillTblChangeID(const SKILLTBL_STRC* row, int k, int j) {
  if (!Skill_IsSkillTblActMaster(row, k) || j < 0 || j >= 4) return 0;
  return row->lv[k].lower[j];
}

// Levels that grant a feat are passed over, so the result can be smaller than the level reached.
// Writing stops at capacity.
int Skill_GetActNo(int s, int points, uint16_t* out, int capacity) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
  if (row == nullptr || out == nullptr) return 0;
  const int reached = Skill_GetSkillLvNow(row, points);
  int n = 0;
  for (int k = 0; k < reached && n < capacity; ++k) {
    if (row->lv[k].act != 0) out[n++] = row->lv[k].act;
  }
  return n;
}

// Finds the reached action that supersedes the given one. Unlike Skill_GetSkillLvNow it skips
// unsuitable levels and goes on, and the lowest matching level wins.
int Skill_CheckHighLankSkill(int s, int points, int action) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
  if (row == nullptr) return 0;
  for (int k = 0; k < 10; ++k) {
    const SKILLTBL_LV& lv = row->lv[k];
    if (lv.act == 0 || points < row->threshold[k]) continue;
    for (int j = 0; j < 4; ++j) {
      if (lv.lower[j] == action) return lv.act;
    }
  }
  return 0;
}

int Skill_CheckHighLankFeat(int s, int points, int feat) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
  if (row == nullptr) return 0;
  for (int k = 0; k < 10; ++k) {
    if (row->feat[k] == 0 || points < row->threshold[k]) continue;
    // For a feat level, the superseded feat is kept in the first lower slot of the same level.
    if (row->lv[k].lower[0] == feat) return row->feat[k];
  }
  return 0;
}

void Skill_UpdateRecord(int /*uid*/, int step, int s, int points) {
  // The second evolution step opens with the breeding unlock (event flag 1250); the flag is
  // read here directly because the breeding area sits above the game data.
  if (step == 1 && SynGame_GetEvtBitFlg(1250) == 0) return;
  SynGame_SetSkillFoundRecord(s);
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
  if (row == nullptr) return;
  const int n = Skill_GetSkillLvNow(row, points);
  // The recorded level only rises, so a monster with fewer points does not lower it.
  if (SynGame_GetSkillLevelRecord(s) < n) SynGame_SetSkillLevelRecord(s, static_cast<unsigned>(n));
  for (int k = 0; k < n; ++k) {
    if (Skill_IsSkillTblActMaster(row, k)) {
      SynGame_SetActionFoundRecord(Skill_GetSkillTblMasterID(row, k));
    } else {
      // Each level below n has content, so one without an action must hold a feat.
      SynGame_SetFeatFoundRecord(Skill_GetSkillTblMasterID(row, k));
    }
  }
}
