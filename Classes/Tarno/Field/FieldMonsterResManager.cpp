/*
 * Keeps one record per model load, pairing a monster kind with the slot that FieldResManager gave
 * it. Loads end in LoadResInfo, and background ones count as loaded only after UpdateResState has
 * seen them finish. Around a battle, AllDeleteResource saves what each slot held and releases
 * everything, and LoadBackUpResInfoList asks for the same kinds in the same slots.
 */
#include "Tarno/Field/FieldMonsterResManager.h"

#include <algorithm>

#include "Tarno/Field/FieldResManager.h"

FieldMonsterResManager::FieldMonsterResManager(FieldResManager* res) : mRes(res) {
  mResInfo.reserve(MAX_RESINFO_NUM);
  mBackUp.reserve(FieldResManager::kMonsterNum);
}

FieldMonsterResManager::~FieldMonsterResManager() {
  CreateBackUpList();
  if (mRes != nullptr) mRes->ReleaseMonsterAll();
}

// Unneeded models go before new ones are requested, so the old and the new set need not be held
// together.
void FieldMonsterResManager::LoadMonster(const std::vector<int>& kinds) {
  DeleteNotExistList(kinds);
  LoadResInfoList(kinds, false);
}

void FieldMonsterResManager::LoadMonsterAsync(const std::vector<int>& kinds) {
  DeleteNotExistList(kinds);
  LoadResInfoList(kinds, true);
}

void FieldMonsterResManager::DeleteNotExistList(const std::vector<int>& kinds) {
  for (std::size_t i = 0; i < mResInfo.size(); ++i) {
    const RES_INFO& r = mResInfo[i];
    // Models loaded on request are passed over here, so they stay even when the list does not name
    // them.
    if (r.state == STATE_FREE || r.type != TYPE_GENERATE) continue;
    if (std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end()) DeleteResInfo(static_cast<int>(i));
  }
}

void FieldMonsterResManager::LoadResInfoList(const std::vector<int>& kinds, bool async) {
  for (int kind : kinds) {
    // A kind named twice is loaded once, since the first load leaves a record that this lookup
    // finds. If that load fails, the second mention tries again.
    if (kind > 0 && GetListKindIndex(kind) < 0) LoadResInfo(kind, TYPE_GENERATE, async, -1);
  }
}

bool FieldMonsterResManager::LoadResInfo(int kind, uint8_t type, bool async, int slot) {
  if (mRes == nullptr) return false;
  // A list that has grown to its 50 records refuses, free records counted.
  if (mResInfo.size() >= static_cast<std::size_t>(MAX_RESINFO_NUM)) return false;
  // The wanted slot reaches the foreground load only; a background load takes whichever slot it is
  // given.
  const int got = async ? mRes->StartLoadMonsterAsync(kind, mIsBattleModel) : mRes->StartLoadMonster(kind, slot, mIsBattleModel);
  if (got == -1) return false;
  RES_INFO rec;
  rec.kind = kind;
  rec.slot = got;
  rec.state = async ? STATE_LOADING : STATE_LOADED;
  rec.type = type;
  // Free records are reused before the list grows.
  auto freeRec = std::find_if(mResInfo.begin(), mResInfo.end(), [](const RES_INFO& r) { return r.state == STATE_FREE; });
  if (freeRec != mResInfo.end()) {
    *freeRec = rec;
  } else {
    mResInfo.push_back(rec);
  }
  return true;
}

void FieldMonsterResManager::UpdateResState() {
  if (mRes == nullptr) return;
  for (RES_INFO& r : mResInfo) {
    if (r.state == STATE_LOADING && mRes->IsLoadMonster(r.slot) != -1) r.state = STATE_LOADED;
  }
}

// Gives the slot only once the model is loaded, whereas GetResourceID also gives it while loading
// is under way.
int FieldMonsterResManager::IsLoadResMonster(int kind) const {
  const int i = GetListKindIndex(kind);
  return i >= 0 && mResInfo[static_cast<std::size_t>(i)].state == STATE_LOADED ? mResInfo[static_cast<std::size_t>(i)].slot : -1;
}

int FieldMonsterResManager::GetResourceID(int kind) const {
  const int i = GetListKindIndex(kind);
  return i >= 0 ? mResInfo[static_cast<std::size_t>(i)].slot : -1;
}

int FieldMonsterResManager::GetListKindIndex(int kind) const {
  if (kind <= 0) return -1;
  for (std::size_t i = 0; i < mResInfo.size(); ++i) {
    if (mResInfo[i].state != STATE_FREE && mResInfo[i].kind == kind) return static_cast<int>(i);
  }
  return -1;
}

void FieldMonsterResManager::DeleteResource(int kind) {
  const int i = GetListKindIndex(kind);
  if (i >= 0) DeleteResInfo(i);
}

void FieldMonsterResManager::DeleteResInfo(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= mResInfo.size()) return;
  RES_INFO& r = mResInfo[static_cast<std::size_t>(index)];
  if (mRes != nullptr) mRes->ReleaseMonster(r.slot);
  // The record is reset to free rather than erased, so the other indices hold and
  // DeleteNotExistList can go on with its loop.
  r = RES_INFO();
}

void FieldMonsterResManager::AllDeleteResource() {
  // Has to come before the release and the clear, because the backup is read from the slots and
  // the records that these empty.
  CreateBackUpList();
  if (mRes != nullptr) mRes->ReleaseMonsterAll();
  mResInfo.clear();
}

// Makes one entry per resource slot, so an entry's position is its slot number. A slot whose kind
// has no record gets type 0.
void FieldMonsterResManager::CreateBackUpList() {
  mBackUp.clear();
  for (int i = 0; i < FieldResManager::kMonsterNum; ++i) {
    BACKUP b;
    b.kind = mRes != nullptr ? mRes->GetResMonsterKind(i) : 0;
    const int at = GetListKindIndex(b.kind);
    b.type = at >= 0 ? mResInfo[static_cast<std::size_t>(at)].type : 0;
    mBackUp.push_back(b);
  }
}

// Meant to follow AllDeleteResource: kinds already held are not looked up here and would be loaded
// again. Entry 3 asks for slot 3, and empty slots are skipped.
void FieldMonsterResManager::LoadBackUpResInfoList() {
  for (std::size_t i = 0; i < mBackUp.size(); ++i) {
    if (mBackUp[i].kind > 0) LoadResInfo(mBackUp[i].kind, mBackUp[i].type, false, static_cast<int>(i));
  }
}
