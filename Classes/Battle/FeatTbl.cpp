/*
 * Loads the trait table and answers questions about traits from it. The blocking and the polled
 * reader both end in adopt, which checks the file, keeps it in sFile and hands its bytes to the
 * game state; releasing withdraws them again. The column getters go through row, so without a
 * table or a matching row they answer 0. A few rules work from fixed trait ids and need no table.
 */
#include "Battle/FeatTbl.h"

#include "GameData/MessageHooks.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"

namespace {

const char16_t kPath[] = u"rom:/data/Param/FeatTbl.bin";
Main::FileRPtr sFile;
Main::FileRPtr sPending;

// The checks come first, so a refused file leaves sFile and the published rows as they were.
int adopt(Main::FileRPtr file) {
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  uint32_t rows = 0;
  if (bytes == nullptr || !ParamFile::CountedRowsFit(bytes, file->FileSize(), sizeof(FEATTBL_STRC), &rows)) return 0;
  sFile = std::move(file);
  Feat_SetFeatTbl(bytes);
  return 1;
}

const FEATTBL_STRC& row(int id) {
  static const FEATTBL_STRC kEmpty = {};
  const FEATTBL_STRC* r = Feat_GetFeatTblRow(id);
  return r != nullptr ? *r : kEmpty;
}

}  // namespace

void Feat_Init() {
  Feat_SetFeatTbl(nullptr);
  sFile.reset();
  sPending.reset();
}

int Feat_ReadFeatTbl() {
  sPending.reset();
  return adopt(ParamFile::ReadWhole(kPath));
}

int Feat_ReadFeatTblAsync() { return ParamFile::PollRead(sPending, kPath, adopt); }

int Feat_ReleaseFeatTbl() {
  if (!sFile) return 0;
  Main::FileDestroy(sFile);
  Feat_SetFeatTbl(nullptr);
  sFile.reset();
  return 1;
}

int Feat_GetFeatWork(int id) { return row(id).work; }
int Feat_GetFeatActReatEnmy(int id) { return row(id).rate_enmy; }
int Feat_GetFeatActReatAlly(int id) { return row(id).rate_ally; }
int Feat_GetFeatActReatVs(int id) { return row(id).rate_vs; }
int Feat_GetFeatIsMinus(int id) { return row(id).minus; }
int Feat_GetFeatTolDefAlly(int id) { return row(id).toldef_ally; }
int Feat_GetFeatTolDefEnmy(int id) { return row(id).toldef_enmy; }
int Feat_GetFeatToler(int id) { return row(id).feat_toler; }

bool Feat_IsDuplicationFeat(int id) { return (row(id).feat_flag & 0x04) != 0; }

bool Feat_IsSizeRateFeat(int id) { return id == 10 || id == 49 || id == 510 || id == 549; }

// Counts up to the first zero id, so a trait behind a gap is not counted.
int Feat_GetFeatNum(const FEAT* feat) {
  if (feat == nullptr) return 0;
  int n = 0;
  while (n < kFeatScanNum && feat->id[n] != 0) ++n;
  return n;
}

// Sorts in place by feat_sort, swapping each match for the current key to the front slot i. Equal
// keys can change order: sort values 5, 5, 3 bring the third trait to the front and the first to
// the end. A value above 511 is never matched.
int Feat_SortMasterFeature(FEAT* feat) {
  if (feat == nullptr) return 0;
  int i = 0;
  for (int key = 0; key <= 511; ++key) {
    for (int k = 0; k < kFeatScanNum; ++k) {
      if (row(feat->id[k]).feat_sort != key) continue;
      const uint16_t t = feat->id[i];
      feat->id[i] = feat->id[k];
      feat->id[k] = t;
      ++i;
    }
  }
  return 1;
}

// Ids 293 to 298 give 1 for their own k at every n, ids 348 to 353 only when n is a multiple of 3:
// k = 2 with id 350 gives 1 at n = 6 and 0 at n = 7.
int Feat_GetAbilityFeatBonus(int n, int k, int id) {
  if (k < 0 || k > 5) return 0;
  if (id == 293 + k) return 1;
  if (id == 348 + k && n % 3 == 0) return 1;
  return 0;
}

int Feat_GetSkillFeatBonsu(int id, int points) {
  if (id == 299) return points;
  if (id == 354) return points / 2;
  return 0;
}

int Feat_GetMsg(int id) { return id; }

bool Feat_IsPartnerFeat(int /*id*/) { return false; }

// Either id of a pair gives the same answer: 10 and 510 both look up names 510 and 10.
bool Feat_IsChangeSpFeat(int id) {
  // Trait names: message group 8, section 0, numbered by trait id.
  const auto named = [](int t) {
    return t >= 0 && t <= 0xFFFF && GameData_MsgLen(GameData_Message(8, 0, static_cast<unsigned short>(t))) > 0;
  };
  const int special = id < 500 ? id + 500 : id;
  return named(special) && named(special - 500);
}
