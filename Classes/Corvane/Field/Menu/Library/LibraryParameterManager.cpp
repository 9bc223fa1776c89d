/*
 * Loads three row tables into one shared manager and hands out their rows by number.
 * CreateLibParamMgr must run before Get() gives a manager to load through. Each load checks the
 * file, copies its rows and marks the table as held. Lookups fall back to a zero row, so the
 * by-value getters work before any load.
 */
#include "Corvane/Field/Menu/Library/LibraryParameterManager.h"

#include <cstring>
#include <memory>

#include "GameData/ParamFile.h"

namespace {

std::unique_ptr<LibraryParameterManager> sMgr;

// These rows outlive the manager, so pointers to them stay valid after DestroyLibParamMgr;
// pointers into the tables do not.
const SKILL_LIB_PARAM kZeroSkill = {};
const FEATURE_LIB_PARAM kZeroFeature = {};
const ACTION_LIB_PARAM kZeroAction = {};

template <typename Row>
bool load(const char16_t* path, const char* magic, bool* loaded, std::vector<Row>* rows) {
  // The flag stays false after a failed load, so a later call tries the file again.
  if (*loaded) return true;
  Main::FileRPtr file = ParamFile::ReadWhole(path);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  uint32_t count = 0;
  if (bytes != nullptr && file->BufSize() >= 8 && std::memcmp(bytes, magic, 4) == 0 &&
      ParamFile::CountedRowsFit(bytes, file->BufSize(), sizeof(Row), &count)) {
    rows->resize(count);
    // The bytes are copied as they lie, so Row must match the file's layout. A count of 0 skips
    // the copy, and the empty table still counts as loaded.
    if (count != 0) std::memcpy(rows->data(), bytes + 8, static_cast<size_t>(count) * sizeof(Row));
    *loaded = true;
  }
  if (file) Main::FileDestroy(file);
  return *loaded;
}

template <typename Row>
const Row* row(const std::vector<Row>& rows, unsigned short number, const Row* zero) {
  return number < rows.size() ? &rows[number] : zero;
}

}  // namespace

LibraryParameterManager* LibraryParameterManager::Get() { return sMgr.get(); }

bool LibraryParameterManager::LoadSkillParameter() {
  return load(u"rom:/data/Param/SkillLibTbl.bin", "SKLL", &m_skillLoaded, &m_skill);
}

bool LibraryParameterManager::LoadFeatureParameter() {
  return load(u"rom:/data/Param/TraitLibTbl.bin", "TRTL", &m_featureLoaded, &m_feature);
}

bool LibraryParameterManager::LoadActionParameter() {
  return load(u"rom:/data/Param/ActLibTbl.bin", "ACTL", &m_actionLoaded, &m_action);
}

const SKILL_LIB_PARAM* LibraryParameterManager::GetSkill(const unsigned short& number) const {
  return row(m_skill, number, &kZeroSkill);
}

const FEATURE_LIB_PARAM* LibraryParameterManager::GetFeature(const unsigned short& number) const {
  return row(m_feature, number, &kZeroFeature);
}

const ACTION_LIB_PARAM* LibraryParameterManager::GetAction(const unsigned short& number) const {
  return row(m_action, number, &kZeroAction);
}

// A second call returns the existing manager with its tables kept.
LibraryParameterManager* CreateLibParamMgr() {
  if (!sMgr) sMgr = std::make_unique<LibraryParameterManager>();
  return sMgr.get();
}

void DestroyLibParamMgr() { sMgr.reset(); }

SKILL_LIB_PARAM GetSkillLibParam(const unsigned short& number) {
  return sMgr ? *sMgr->GetSkill(number) : kZeroSkill;
}

FEATURE_LIB_PARAM GetFeatureLibParam(const unsigned short& number) {
  return sMgr ? *sMgr->GetFeature(number) : kZeroFeature;
}

ACTION_LIB_PARAM GetActionLibParam(const unsigned short& number) {
  return sMgr ? *sMgr->GetAction(number) : kZeroAction;
}
