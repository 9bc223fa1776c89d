/*
 * Owns one manager holding four row tables, each copied out of its file by the shared load
 * template and read through the shared row template. Lookups never fail: an absent table, number
 * or manager leads to a static zero row. Create the manager, then load the tables wanted; the free
 * functions work at any time, but return zero rows until then.
 */
#include "GameData/LibraryParameterManager.h"

#include <cstring>

#include "GameData/ParamFile.h"

namespace {

std::unique_ptr<LibraryParameterManager> sMgr;

const MONSTER_LIB_PARAM kZeroMonster = {};
const SKILL_LIB_PARAM kZeroSkill = {};
const FEATURE_LIB_PARAM kZeroFeature = {};
const ACTION_LIB_PARAM kZeroAction = {};

// A table already in memory returns at once, so its file is read again only after a release. A
// refused file leaves both rows and num untouched.
template <typename Row>
bool load(const char16_t* path, const char* magic, std::unique_ptr<Row[]>* rows, int32_t* num) {
  if (*rows) return true;
  Main::FileRPtr file = ParamFile::ReadWhole(path);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  uint32_t count = 0;
  // A count of 2^31 or more is negative as the file's signed count and never fits a file.
  if (bytes != nullptr && file->BufSize() >= 8 && std::memcmp(bytes, magic, 4) == 0 &&
      ParamFile::CountedRowsFit(bytes, file->BufSize(), sizeof(Row), &count) && count <= 0x7FFFFFFFu) {
    // One spare zero row keeps an empty table apart from an unloaded one.
    std::unique_ptr<Row[]> copy(new Row[count + 1]());
    // The copy relies on the fit test above. With three 14-byte rows, 42 bytes are taken from
    // offset 8 and a fourth row stays zero.
    if (count != 0) std::memcpy(copy.get(), bytes + 8, static_cast<size_t>(count) * sizeof(Row));
    *rows = std::move(copy);
    *num = static_cast<int32_t>(count);
  }
  if (file) Main::FileDestroy(file);
  return *rows != nullptr;
}

// Numbers past the row count read the zero row rather than bytes beyond the copy.
template <typename Row>
const Row* row(const std::unique_ptr<Row[]>& rows, int32_t num, unsigned short number, const Row* zero) {
  // The rows test is needed because a release keeps the count: with a count of 500 left over,
  // number 3 would still pass the comparison and index a null array.
  return rows && static_cast<int32_t>(number) < num ? &rows[number] : zero;
}

}  // namespace

void LibraryParameterManager::Create() { CreateLibParamMgr(); }
void LibraryParameterManager::Destroy() { DestroyLibParamMgr(); }
LibraryParameterManager* LibraryParameterManager::Get() { return sMgr.get(); }

bool LibraryParameterManager::LoadMonsterParameter() {
  return load(u"rom:/data/Param/MonsLibTbl.bin", "MNSL", &m_monster, &m_monsterNum);
}

bool LibraryParameterManager::LoadSkillParameter() {
  return load(u"rom:/data/Param/SkillLibTbl.bin", "SKLL", &m_skill, &m_skillNum);
}

bool LibraryParameterManager::LoadFeatureParameter() {
  return load(u"rom:/data/Param/TraitLibTbl.bin", "TRTL", &m_feature, &m_featureNum);
}

bool LibraryParameterManager::LoadActionParameter() {
  return load(u"rom:/data/Param/ActLibTbl.bin", "ACTL", &m_action, &m_actionNum);
}

// Pointers handed out earlier by GetMonster into this table dangle after the release; the same
// holds for the other three tables.
void LibraryParameterManager::ReleaseMonsterParameter() { m_monster.reset(); }
void LibraryParameterManager::ReleaseSkillParameter() { m_skill.reset(); }
void LibraryParameterManager::ReleaseFeatureParameter() { m_feature.reset(); }
void LibraryParameterManager::ReleaseActionParameter() { m_action.reset(); }

// The lookup itself is static, so GetMonsterHabitatID answers whether or not this object exists.
void LibraryParameterManager::CreateHabitatData() {
  if (!m_habitat) m_habitat = std::make_unique<LibraryMonsterHabitat>();
}

void LibraryParameterManager::ReleaseHabitatData() { m_habitat.reset(); }

// The position in kMagic is the returned number, so the order of the list must not change.
int LibraryParameterManager::CheckMagic(const void* image) const {
  static const char* const kMagic[] = {"MNSL", "SKLL", "TRTL", "ACTL"};
  for (int i = 0; i < 4; ++i) {
    if (std::memcmp(image, kMagic[i], 4) == 0) return i;
  }
  return -1;
}

// Reads the count as stored, without testing the magic or whether the rows fit; load does its own
// checks and does not use this.
int32_t LibraryParameterManager::GetDataNum(const void* image) const {
  return static_cast<int32_t>(ParamFile::U32(static_cast<const unsigned char*>(image) + 4));
}

const MONSTER_LIB_PARAM* LibraryParameterManager::GetMonster(const unsigned short& kind) const {
  return row(m_monster, m_monsterNum, kind, &kZeroMonster);
}

const SKILL_LIB_PARAM* LibraryParameterManager::GetSkill(const unsigned short& number) const {
  return row(m_skill, m_skillNum, number, &kZeroSkill);
}

const FEATURE_LIB_PARAM* LibraryParameterManager::GetFeature(const unsigned short& number) const {
  return row(m_feature, m_featureNum, number, &kZeroFeature);
}

const ACTION_LIB_PARAM* LibraryParameterManager::GetAction(const unsigned short& number) const {
  return row(m_action, m_actionNum, number, &kZeroAction);
}

// This goes through GetMonsterLibParam and so reads the global manager's table, not the one of the
// object it is called on.
int LibraryParameterManager::GetMonsterHabitatID(unsigned short kind) const {
  return LibraryMonsterHabitat::GetMonsterHabitatID(kind);
}

// Reads this object's own table; an unknown kind gives 0 from the zero row.
int LibraryParameterManager::GetMonsterHabitatNum(unsigned short kind) const { return GetMonster(kind)->habitat_num; }

// A second call returns the existing manager with its loaded tables intact.
LibraryParameterManager* CreateLibParamMgr() {
  if (!sMgr) sMgr = std::make_unique<LibraryParameterManager>();
  return sMgr.get();
}

// Frees all tables with the manager, so row pointers into them must no longer be used.
void DestroyLibParamMgr() { sMgr.reset(); }

LibraryParameterManager* GetLibParamMgr() { return sMgr.get(); }

// Returning a copy lets the row outlive a later release, unlike the pointer from GetMonster.
MONSTER_LIB_PARAM GetMonsterLibParam(const unsigned short& kind) { return sMgr ? *sMgr->GetMonster(kind) : kZeroMonster; }

SKILL_LIB_PARAM GetSkillLibParam(const unsigned short& number) {
  return sMgr ? *sMgr->GetSkill(number) : kZeroSkill;
}

FEATURE_LIB_PARAM GetFeatureLibParam(const unsigned short& number) {
  return sMgr ? *sMgr->GetFeature(number) : kZeroFeature;
}

ACTION_LIB_PARAM GetActionLibParam(const unsigned short& number) {
  return sMgr ? *sMgr->GetAction(number) : kZeroAction;
}
