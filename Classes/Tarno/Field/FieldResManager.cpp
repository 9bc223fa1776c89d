/*
 * Keeps the graphics and data of the field in numbered slots: a loader builds a path, hands it to
 * createModel, createEnv or a preload, and marks the slot in m_loaded. The mark is set when the
 * load is requested, not when it ends, so a caller that needs the finished resource goes through a
 * wait call first. Small tables beside the slots remember which NPC, monster, gimmick or surface
 * sits where, so a repeated request returns the held place. Floor, hit and encounter archives
 * bypass the slots and are searched by member. Release calls must clear both the slot and its
 * table entry, or the next lookup would find a resource that is gone.
 */
#include "Tarno/Field/FieldResManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sched.h>

#include "Base/DataFileReport.h"
#include "Data/Xbb.h"
#include "GameData/CharacterID.h"
#include "GameData/ParamFile.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGamePlayer.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tarno/Field/FieldParam.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// The resource-name table follows the models' naming pattern. Entries 504-545 (NPCs 460-501)
// are the two heroes' outfits again.
constexpr int kOutfitNum = 21;
constexpr int kNpcEyoFirst = 460;
// The first object name follows the NPC names: 44 entries come before NPC 0, then 460 NPCs and 42
// outfit names, and 44 + 460 + 42 = 546.
constexpr int kObjectFirstName = 546;
constexpr int kObjectNum = 152;
// Gimmick numbers 0-38 have the variants b and c besides a; 352 numbers in all.
constexpr int kGimmickNumbers = 352;
constexpr int kGimmickVariantNumbers = 39;

// Copies unit by unit with no decoding, so it suits plain ASCII names and paths only.
std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The reverse of widen: each unit is cut down to one char. A null pointer gives an empty string,
// so a caller may pass on the result of GetResName unchecked, but then cannot tell a missing name
// from an empty one.
std::string narrow(const char16_t* text) {
  std::string out;
  for (const char16_t* p = text; p != nullptr && *p != u'\0'; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

std::string format(const char* pattern, int a) {
  // snprintf cuts a result at 31 characters; the patterns used here stay well below that.
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern, a);
  return buf;
}

const std::vector<std::u16string>& names() {
  // Built on the first call and const from then on, so the c_str pointers that GetResName hands
  // out stay valid while the program runs. The position of a name in the table is its id, which
  // makes the order of the blocks below binding.
  static const std::vector<std::u16string> table = [] {
    std::vector<std::u16string> t;
    t.reserve(FieldResManager::kResNameNum);
    for (int i = 0; i < kOutfitNum; ++i) t.push_back(widen(format("eyo/eyo%02d", i)));
    for (int i = 0; i < kOutfitNum; ++i) t.push_back(widen(format("vuse/vuse%02d", i)));
    t.push_back(u"field_eyo");
    t.push_back(u"field_vuse");
    t.push_back(u"m524");
    // The number in the name is one lower than the NPC number, because m524 just above is NPC 0:
    // NPC 1 is n000 and NPC 459 is n458.
    for (int n = 1; n < kNpcEyoFirst; ++n) t.push_back(widen(format("n%03d", n - 1)));
    for (int i = 0; i < kOutfitNum; ++i) t.push_back(widen(format("eyo%02d", i)));
    for (int i = 0; i < kOutfitNum; ++i) t.push_back(widen(format("vuse%02d", i)));
    for (int i = 0; i < kObjectNum; ++i) t.push_back(widen(format("o_surface%03d", i)));
    // Numbers below 39 take three entries and the rest one, so a gimmick index is not its number:
    // 38 fills indexes 114 to 116, 39 sits at 117 and 351 at 429.
    for (int g = 0; g < kGimmickNumbers; ++g) {
      t.push_back(widen(format("o_%03da", g)));
      if (g < kGimmickVariantNumbers) {
        t.push_back(widen(format("o_%03db", g)));
        t.push_back(widen(format("o_%03dc", g)));
      }
    }
    // The gimmick names the field code asks for by definition id.
    static constexpr struct {
      int index;
      const char16_t* name;
    } kGimmickAnchors[] = {
        {32, u"o_023a"},  {34, u"o_023c"},  {39, u"o_025a"},  {43, u"o_028a"},  {45, u"o_028c"},  {47, u"o_028e"},
        {49, u"o_028g"},  {51, u"o_028i"},  {75, u"o_041a"},  {80, u"o_046a"},  {93, u"o_056a"},  {121, u"o_070a"},
        {128, u"o_076a"}, {130, u"o_076c"}, {177, u"o_135b"}, {181, u"o_139a"}, {182, u"o_139b"}, {421, u"o_900a"},
        {422, u"o_901a"}, {423, u"o_902a"}, {424, u"o_904a"}, {425, u"o_904b"}, {428, u"o_906a"},
    };
    // An anchor overwrites a generated name and does not insert one, so the table length and the
    // later indexes stay as they are. Index 32 was generated as o_010c and becomes o_023a. The
    // generated o_023a at index 69 remains, so that name now occurs twice.
    for (const auto& a : kGimmickAnchors) t[static_cast<std::size_t>(FieldResManager::kGimmickFirstName + a.index)] = a.name;
    return t;
  }();
  return table;
}

}  // namespace

// 546 + 152 = 698. If either count changes alone, GetResName would return a surface name for a
// gimmick id or the reverse, so the build stops here.
static_assert(kObjectFirstName + kObjectNum == FieldResManager::kGimmickFirstName);
// 352 a-names plus 39 b-names and 39 c-names make 430.
static_assert(kGimmickNumbers + 2 * kGimmickVariantNumbers == FieldResManager::kGimmickNum);

FieldResManager::FieldResManager() : FieldResManager(nullptr) {}

FieldResManager::FieldResManager(Resource::Manager* manager) : ResGraphicsManager(kSlotNum, manager) {
  // In these tables -1 marks a free entry, since 0 is a valid NPC, object and part slot number.
  // The monster table differs and uses kind 0 as free.
  m_npc.fill(-1);
  m_addMotion.fill(-1);
  m_parts.fill(-1);
  m_surface.fill(-1);
  // Without a manager no motion settings are read, and getExtAnimId then answers -1.
  if (manager != nullptr) {
    char path[Resource::Manager::kPathBufferSize];
    std::snprintf(path, sizeof path, "%s/%s", "3D/chara/ExtMotion", "ExtMotion");
    m_extMotion = manager->loadSetting(Resource::PLAYER, std::string(path) + ".json");
  }
}

// Resolves the name against the settings read once in the constructor, so the lookup loads nothing
// itself. Each missing input gives -1.
int FieldResManager::getExtAnimId(Vop::Mobile::ModelBasic* model, const char* name) const {
  if (model == nullptr || name == nullptr || manager() == nullptr) return -1;
  return model->getExtAnimId(name, m_extMotion, *manager());
}

FieldResManager::~FieldResManager() {
  ReleaseMonsterAll();
  ReleaseNpcAll();
  ReleaseSubPlayer();
  ReleaseAddMotion();
  ReleaseGimmickAll();
  ReleaseItemAll();
  ReleaseObjectSurface();
  ReleaseAreaOne();
  ReleaseAreaLodAll();
  ReleaseEnvData();
  ReleaseSkyModel();
  ReleaseFloorData();
  ReleaseHitData();
  ReleaseMapData();
  ReleaseCustomParts();
  ReleaseScenery();
  ReleaseEncountData();
  // The group releases above do not cover every slot: the player models and the action icons, for
  // instance, are not among them. This sweep empties what is left, and visiting a slot a second
  // time only resets it again.
  for (int slot = 0; slot < kSlotNum; ++slot) Release(slot);
  m_extMotion.reset();
}

// The pointer belongs to the static name table, so the caller must not free it. An id outside the
// table gives null.
const char16_t* FieldResManager::GetResName(int id) {
  if (id < 0 || id >= kResNameNum) return nullptr;
  return names()[static_cast<std::size_t>(id)].c_str();
}

// NPC numbers are offset into the shared name table. NPC 0 is entry 44, m524, and NPC 460 is entry
// 504, eyo00.
const char16_t* FieldResManager::GetNpcModelFileName(int npc) {
  if (npc < 0 || npc >= kNpcNum) return nullptr;
  return GetResName(npc + kNpcFirstName);
}

bool FieldResManager::fileExists(const std::string& path) const {
  return tovix2d::FileUtils::getInstance()->isFileExist(path);
}

// Tells that a load was requested for the slot and not released since. It does not tell that the
// load has finished.
bool FieldResManager::IsLoaded(int slot) const {
  return slot >= 0 && slot < kSlotNum && m_loaded[static_cast<std::size_t>(slot)] != 0;
}

// The path must come without an extension where the model loader adds its own. A slot out of range
// or a null path is dropped silently, and IsLoaded then keeps its former answer.
void FieldResManager::StartLoad(int slot, const char16_t* path) {
  if (slot < 0 || slot >= kSlotNum || path == nullptr) return;
  createModel(slot, Resource::OBJECT, narrow(path).c_str(), 0);
  m_loaded[static_cast<std::size_t>(slot)] = 1;
}

// The result is true whatever StartLoad did with its arguments, so a caller that has to know asks
// IsLoaded.
bool FieldResManager::Load(int slot, const char16_t* path) {
  StartLoad(slot, path);
  return true;
}

bool FieldResManager::WaitLoad(int slot) {
  waitLoad(slot);
  return true;
}

// The resource id serves as the slot number too, which ties the first slots to the order of the
// name table. Ids with a name but no slot of that number are turned away by StartLoad.
void FieldResManager::StartLoadResId(int id) {
  const char16_t* name = GetResName(id);
  if (name == nullptr) return;
  StartLoad(id, (u"3D/chara/player/" + std::u16string(name)).c_str());
}

bool FieldResManager::LoadResId(int id) {
  StartLoadResId(id);
  return true;
}

// Clears the slot and its mark only. Callers whose slot is also listed in a table (NPC, monster,
// surface, gimmick, part) must reset that entry themselves, as their own release methods do.
void FieldResManager::Release(int slot) {
  if (slot < 0 || slot >= kSlotNum) return;
  resetData(slot);
  m_loaded[static_cast<std::size_t>(slot)] = 0;
}

// Unlike StartLoad this leaves m_loaded untouched, so IsLoaded does not report a player loaded
// this way. That is why ReleaseFldPlayer looks at the slot's path instead.
void FieldResManager::startLoadPlayer(int id) {
  const char16_t* name = GetResName(id);
  if (name == nullptr || id >= kSlotNum) return;
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "%s/%s", "3D/chara/player", narrow(name).c_str());
  createModel(id, Resource::PLAYER, path, 0);
}

bool FieldResManager::LoadPlayer(int id) {
  startLoadPlayer(id);
  waitLoad(id);
  return true;
}

void FieldResManager::ReleaseFldPlayer(int id) {
  // A slot that holds nothing (or a preload not begun) is left as it is.
  if (id < 0 || id >= kSlotNum || !getPath(id)) return;
  Release(id);
}

// Only one sub player is held at a time. While m_subPlayer is set a further request fails, even
// for the same id, until ReleaseSubPlayer has run.
bool FieldResManager::LoadSubPlayer(int id) {
  if (id < 0 || id > kPlayerIdMax || m_subPlayer != -1) return false;
  m_subPlayer = id;
  LoadResId(id);
  return true;
}

int FieldResManager::LoadSubPlayerByClothesID(int clothes) {
  // The sub player is the hero the player is not: with player type 0, outfit 3 gives id 24, which
  // is vuse/vuse03, and with another type it gives id 3, eyo/eyo03.
  const int id = SynGame_GetPlayerType() == 0 ? clothes + kOutfitNum : clothes;
  if (id < 0 || id > kPlayerIdMax || m_subPlayer != -1) return -1;
  LoadSubPlayer(id);
  return id;
}

// Here a sub player already held counts as success and its id is returned, where
// LoadSubPlayerByClothesID would answer -1.
int FieldResManager::LoadNpcSubPlayerResId() {
  if (m_subPlayer != -1) return m_subPlayer;
  return LoadSubPlayerByClothesID(SynGame_GetSubPlayerClothes());
}

void FieldResManager::ReleaseSubPlayer() {
  if (m_subPlayer != -1) Release(m_subPlayer);
  m_subPlayer = -1;
}

int FieldResManager::LoadAddMotion(int value) {
  for (int i = 0; i < kAddMotionNum; ++i) {
    if (m_addMotion[static_cast<std::size_t>(i)] == value) return kSlotAddMotion + i;
  }
  m_addMotion[0] = value;
  return kSlotAddMotion;
}

void FieldResManager::ReleaseAddMotion() {
  for (int i = 0; i < kAddMotionNum; ++i) {
    if (m_addMotion[static_cast<std::size_t>(i)] == -1) continue;
    Release(kSlotAddMotion + i);
    m_addMotion[static_cast<std::size_t>(i)] = -1;
  }
}

// Returns the slot number, or -1 if the NPC has no name or no slot is free. An NPC already held
// keeps its slot and is not loaded again, so two requests share one model and a single ReleaseNpc
// ends it for both.
int FieldResManager::StartLoadNpc(int npc, bool) {
  // NPC numbers come from scripts and stored profiles: one without a name gets no slot.
  const char16_t* wide = GetNpcModelFileName(npc);
  if (wide == nullptr) return -1;
  for (int i = 0; i < kNpcSlotNum; ++i) {
    if (m_npc[static_cast<std::size_t>(i)] == npc) return kSlotNpc + i;
  }
  int slot = -1;
  // The search goes by the load mark and not by m_npc; both are set together at the end of this
  // method and cleared together on release, so they agree.
  for (int i = 0; i < kNpcSlotNum && slot < 0; ++i) {
    if (!IsLoaded(kSlotNpc + i)) slot = kSlotNpc + i;
  }
  if (slot < 0) return -1;
  const std::string name = narrow(wide);
  char path[ResGraphicsManager::kPathMax + 1];
  // The name decides the folder. NPC 460 is eyo00 and becomes 3D/chara/player/eyo00, NPC 0 becomes
  // 3D/chara/monster/m524/m524, and NPC 1 becomes 3D/chara/npc/n000/n000. Players alone have no
  // folder of their own name in this path.
  if (name.rfind("eyo", 0) == 0 || name.rfind("vuse", 0) == 0) {
    std::snprintf(path, sizeof path, "%s/%s", "3D/chara/player", name.c_str());
  } else if (name[0] == 'm') {
    std::snprintf(path, sizeof path, "%s/%s/%s", "3D/chara/monster", name.c_str(), name.c_str());
  } else {
    std::snprintf(path, sizeof path, "%s/%s/%s", "3D/chara/npc", name.c_str(), name.c_str());
  }
  createModel(slot, Resource::NPC, path, 0);
  m_npc[static_cast<std::size_t>(slot - kSlotNpc)] = npc;
  m_loaded[static_cast<std::size_t>(slot)] = 1;
  return slot;
}

// Looks up the slot of an NPC and returns at once, with -1 if it is not held. It does not block on
// the load.
int FieldResManager::WaitLoadNpc(int npc) const {
  for (int i = 0; i < kNpcSlotNum; ++i) {
    if (m_npc[static_cast<std::size_t>(i)] == npc) return kSlotNpc + i;
  }
  return -1;
}

void FieldResManager::ReleaseNpc(int npc) {
  // Free entries hold -1, so without this test a call with -1 would match them all and release
  // slots that hold no NPC.
  if (npc < 0) return;
  for (int i = 0; i < kNpcSlotNum; ++i) {
    if (m_npc[static_cast<std::size_t>(i)] != npc) continue;
    Release(kSlotNpc + i);
    m_npc[static_cast<std::size_t>(i)] = -1;
  }
}

void FieldResManager::ReleaseNpcAll() {
  for (int i = 0; i < kNpcSlotNum; ++i) {
    if (m_npc[static_cast<std::size_t>(i)] == -1) continue;
    Release(kSlotNpc + i);
    m_npc[static_cast<std::size_t>(i)] = -1;
  }
}

// Returns the monster index and not the slot number, unlike StartLoadNpc; the slot is kSlotMonster
// plus the index. A kind already held returns its present index even if another one was asked for,
// and whichever model type it was loaded with stays.
int FieldResManager::StartLoadMonster(int kind, int index, bool battleModel) {
  if (kind <= 0) return -1;
  for (int i = 0; i < kMonsterNum; ++i) {
    if (m_monsterKind[static_cast<std::size_t>(i)] == kind) return i;
  }
  // A negative index means that the first entry with kind 0 is taken. With all entries in use the
  // answer is -1 and nothing is loaded.
  if (index < 0) {
    for (int i = 0; i < kMonsterNum && index < 0; ++i) {
      if (m_monsterKind[static_cast<std::size_t>(i)] == 0) index = i;
    }
    if (index < 0) return -1;
  }
  if (index >= kMonsterNum) return -1;
  const std::string model = battleModel ? CharacterID::MonsterModelName(kind) : CharacterID::FieldMonsterModelName(kind);
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "%s/%s/%s", "3D/chara/monster", model.c_str(), model.c_str());
  createModel(kSlotMonster + index, Resource::MONSTER, path, 0);
  m_monsterKind[static_cast<std::size_t>(index)] = kind;
  m_loaded[static_cast<std::size_t>(kSlotMonster + index)] = 1;
  return index;
}

int FieldResManager::IsLoadMonster(int index) const {
  if (index < 0 || index >= kMonsterNum) return -1;
  return IsLoaded(kSlotMonster + index) ? index : -1;
}

int FieldResManager::GetResMonsterKind(int index) const {
  if (index < 0 || index >= kMonsterNum) return 0;
  return m_monsterKind[static_cast<std::size_t>(index)];
}

void FieldResManager::ReleaseMonster(int index) {
  if (index < 0 || index >= kMonsterNum) return;
  Release(kSlotMonster + index);
  m_monsterKind[static_cast<std::size_t>(index)] = 0;
}

void FieldResManager::ReleaseMonsterAll() {
  for (int i = 0; i < kMonsterNum; ++i) ReleaseMonster(i);
  // The extra monster slots have no entry in m_monsterKind, so they are cleared by slot number.
  // The end slot is part of the range.
  for (int slot = kSlotMonsterExtra; slot <= kSlotMonsterExtraEnd; ++slot) Release(slot);
}

// Searches the names from the front, so of two equal names the lower index wins: 023a gives 32,
// not 69.
int FieldResManager::GetGimId(const char* suffix) const {
  if (suffix == nullptr) return -1;
  const std::string name = std::string("o_") + suffix;
  // Table names have at most six characters, for example o_023a, so a longer one is refused before
  // the search, which makes a string for each entry.
  if (name.size() > 6) return -1;
  for (int g = 0; g < kGimmickNum; ++g) {
    if (narrow(GetResName(kGimmickFirstName + g)) == name) return g;
  }
  return -1;
}

bool FieldResManager::GetGimmickModelName(int index, std::string& out) {
  if (index < 0 || index >= kGimmickNum) return false;
  // Skips the o_ and keeps four characters: o_023a becomes 023a, the form that GetGimId and
  // loadGimmickInto expect.
  out = narrow(GetResName(kGimmickFirstName + index)).substr(2, 4);
  return true;
}

// A name outside the table is still loaded, by its file name. A null suffix ends as -1 in both
// steps.
int FieldResManager::LoadGimmickObjectModel(const char* suffix) {
  const int index = GetGimId(suffix);
  return index >= 0 ? LoadGimmickResID(index, false) : LoadGimmickFileName(suffix);
}

// An entry owns four slots in a row: the model, then its _A, _C and _null bundles. Entry 3 thus
// starts at kSlotGimmick + 12. The bundles are optional and skipped if their file does not exist,
// but the model is requested without that check.
void FieldResManager::loadGimmickInto(int entry, const std::string& name) {
  const int s = kSlotGimmick + 4 * entry;
  const std::string model = "o_" + name;
  char path[ResGraphicsManager::kPathMax + 1];
  auto bundle = [&](int slot, const char* tail) {
    std::snprintf(path, sizeof path, "3D/object/%s/%s%s%s", model.c_str(), model.c_str(), tail, ".c3b");
    if (IsLoaded(slot) || !fileExists(path)) return;
    preloadBundle3D(slot, path);
    m_loaded[static_cast<std::size_t>(slot)] = 1;
  };
  // These two are bundles only.
  if (model == "o_020b" || model == "o_020c") {
    // The bundle without a tail goes to the third slot, where other gimmicks keep _C, and the
    // first slot stays empty. The entry is still addressed by its first slot.
    bundle(s + 2, "");
  } else {
    std::snprintf(path, sizeof path, "3D/object/%s/%s", model.c_str(), model.c_str());
    createModel(s, Resource::OBJECT, path, 0);
    m_loaded[static_cast<std::size_t>(s)] = 1;
    bundle(s + 1, "_A");
    bundle(s + 2, "_C");
    bundle(s + 3, "_null");
  }
  // State 1 means requested and not yet waited for; WaitLoadGimmickObjectModel acts on this value
  // only.
  m_gimmick[static_cast<std::size_t>(entry)].state = 1;
}

int FieldResManager::LoadGimmickResID(int index, bool wait) {
  if (index < 0 || index >= kGimmickNum) return -1;
  const int held = GetResIdGimInfo(index);
  if (held >= 0) return held;
  const int e = GetEmptyIdxGimInfo();
  if (e < 0) return -1;
  std::string name;
  GetGimmickModelName(index, name);
  GimmickInfo& info = m_gimmick[static_cast<std::size_t>(e)];
  // The entry counts as taken once its slot is not negative, so it is filled in before the load
  // begins. The state goes from 0 to 1 in loadGimmickInto.
  info = {kSlotGimmick + 4 * e, index, 0, name};
  loadGimmickInto(e, name);
  if (wait) WaitLoadGimmickObjectModel(info.slot);
  return info.slot;
}

int FieldResManager::LoadGimmickFileName(const char* name) {
  if (name == nullptr) return -1;
  const int held = GetResIdGimInfo(name);
  if (held >= 0) return held;
  const int e = GetEmptyIdxGimInfo();
  if (e < 0) return -1;
  GimmickInfo& info = m_gimmick[static_cast<std::size_t>(e)];
  // Index -1 records that the model was asked for by name. Since the name is stored in both ways
  // of loading, the lookup by name also finds entries that came in by index.
  info = {kSlotGimmick + 4 * e, -1, 0, name};
  loadGimmickInto(e, name);
  return info.slot;
}

int FieldResManager::GetResIdGimInfo(int index) const {
  for (const GimmickInfo& g : m_gimmick) {
    if (g.slot >= 0 && g.index == index) return g.slot;
  }
  return -1;
}

int FieldResManager::GetResIdGimInfo(const char* name) const {
  if (name == nullptr) return -1;
  for (const GimmickInfo& g : m_gimmick) {
    if (g.slot >= 0 && g.name == name) return g.slot;
  }
  return -1;
}

int FieldResManager::GetEmptyIdxGimInfo() const {
  for (int e = 0; e < kGimmickEntryNum; ++e) {
    if (m_gimmick[static_cast<std::size_t>(e)].slot < 0) return e;
  }
  return -1;
}

// Waits for all four slots of the entry, used or not, and then sets state 2, so later calls for
// the same entry return without waiting again.
void FieldResManager::WaitLoadGimmickObjectModel(int slot) {
  for (GimmickInfo& g : m_gimmick) {
    if (g.slot != slot || g.state != 1) continue;
    for (int k = 0; k < 4; ++k) waitLoad(g.slot + k);
    g.state = 2;
  }
}

void FieldResManager::WaitLoadGimmickObjectModelAll() {
  for (GimmickInfo& g : m_gimmick) {
    if (g.slot >= 0) WaitLoadGimmickObjectModel(g.slot);
  }
}

bool FieldResManager::IsLoadEndGimmickObjectModel(int slot) {
  for (GimmickInfo& g : m_gimmick) {
    if (g.slot == slot) g.state = 2;
  }
  return true;
}

// Expects the first slot of an entry, as the load methods return it. A slot from the middle of a
// group lies in the range but matches no entry, and nothing is released.
void FieldResManager::ReleaseGimmickModel(int slot) {
  if (slot < kSlotGimmick || slot >= kSlotGimmick + 4 * kGimmickEntryNum) return;
  for (GimmickInfo& g : m_gimmick) {
    if (g.slot != slot) continue;
    for (int k = 0; k < 4; ++k) Release(slot + k);
    // The default entry has a negative slot, which is what GetEmptyIdxGimInfo takes as free.
    g = GimmickInfo{};
  }
}

void FieldResManager::ReleaseGimmickAll() {
  for (int e = 0; e < kGimmickEntryNum; ++e) {
    const int slot = m_gimmick[static_cast<std::size_t>(e)].slot;
    if (slot >= 0) ReleaseGimmickModel(slot);
  }
}

namespace {

std::u16string archivePath(const char* pattern, const char* name) {
  char path[160];
  std::snprintf(path, sizeof path, pattern, name != nullptr ? name : "");
  return widen(path);
}

// A failed read ends the wait as well as a finished one; it is said once, naming the file (the
// map goes on without it, as with a file its reader refuses).
bool waitRead(const Main::FileRPtr& file, const std::string& path) {
  // No read was begun or it has been released, so there is nothing to wait for and nothing to
  // report.
  if (!file) return false;
  while (file->State() == Vop::Mobile::FileR::kRunning) sched_yield();
  if (file->State() == Vop::Mobile::FileR::kFinished) return true;
  Vop::ReportDataFile(path, Vop::WhyUnread(path));
  return false;
}

}  // namespace

void FieldResManager::StartLoadFloorData(const char* floor) {
  // The former read is destroyed first, since the assignment below would otherwise drop its handle
  // without FileDestroy.
  ReleaseFloorData();
  const std::u16string path = archivePath("rom:/data/Field/FloorData/%s.xbb", floor);
  // The path is kept as narrow text for the messages, because the read may fail, or its bytes be
  // refused, long after this call.
  m_floorPath.assign(path.begin(), path.end());
  m_floorFile = ParamFile::ReadWholeAsync(path.c_str());
}

bool FieldResManager::WaitLoadFloorData() { return waitRead(m_floorFile, m_floorPath); }

void FieldResManager::ReleaseFloorData() {
  // FileDestroy needs the handle, so it comes before the reset. Members taken from this archive
  // must not be used after this.
  if (m_floorFile) Main::FileDestroy(m_floorFile);
  m_floorFile.reset();
}

// Finds a member by name. An empty result stands for a null name as well as for one the archive
// does not have.
FieldResManager::ArchiveMember FieldResManager::GetXbbData(const char* member, const Vop::Xbb& archive) {
  if (member == nullptr) return {};
  const unsigned int i = archive.FileID(member);
  if (!archive.Check(i)) return {};
  return {archive.FileAddress(i), archive.FileSize(i)};
}

namespace {

// The archive of a finished read; empty for a running or failed one or bytes that are no archive
// (said once, naming the file).
bool openArchive(const Main::FileRPtr& file, const std::string& path, Vop::Xbb& archive) {
  const unsigned char* bytes = file ? ParamFile::Bytes(file.get()) : nullptr;
  if (bytes == nullptr) return false;
  if (archive.SetData(bytes, file->BufSize())) return true;
  Vop::ReportDataFile(path, "is no archive (" + std::to_string(file->BufSize()) + " bytes; cut short or damaged)");
  return false;
}

}  // namespace

// The pattern turns the given name into the member name. The archive is opened anew on each call,
// so before the read has finished the answer is empty, and the same call can succeed later.
FieldResManager::ArchiveMember FieldResManager::floorMember(const char* name, const char* pattern) const {
  Vop::Xbb archive;
  if (name == nullptr || !openArchive(m_floorFile, m_floorPath, archive)) return {};
  char member[ResGraphicsManager::kPathMax + 1];
  std::snprintf(member, sizeof member, pattern, name);
  return GetXbbData(member, archive);
}

// Hit members are taken by number and not by name. One of size zero counts as absent, so a caller
// need not check the size as well.
FieldResManager::ArchiveMember FieldResManager::hitMember(unsigned int index) const {
  Vop::Xbb archive;
  if (!openArchive(m_hitFile, m_hitPath, archive) || !archive.Check(index) || archive.FileSize(index) == 0) return {};
  return {archive.FileAddress(index), archive.FileSize(index)};
}

void FieldResManager::StartLoadHitData(const char* map) {
  ReleaseHitData();
  const std::u16string path = archivePath("rom:/data/Field/HitData/%s_HIT.xbb", map);
  m_hitPath.assign(path.begin(), path.end());
  m_hitFile = ParamFile::ReadWholeAsync(path.c_str());
}

bool FieldResManager::WaitLoadHitData() { return waitRead(m_hitFile, m_hitPath); }

void FieldResManager::ReleaseHitData() {
  if (m_hitFile) Main::FileDestroy(m_hitFile);
  m_hitFile.reset();
}

namespace {

constexpr const char* kFieldMap = "3D/map/field";
constexpr const char* kC3b = ".c3b";

struct ItemModel {
  const char* folder;
  const char* name;
};
// The position is the slot offset from kSlotItem. Each model has an even index and its _C partner
// the odd one after it: o_rock is 16 and o_rock_C is 17. An entry put in the middle would shift
// the slots of all that follow.
constexpr ItemModel kItems[FieldResManager::kItemNum] = {
    {"o_item01A", "o_item01A"}, {"o_item01A", "o_item01A_C"}, {"o_item01B", "o_item01B"},
    {"o_item01B", "o_item01B_C"}, {"o_item01C", "o_item01C"}, {"o_item01C", "o_item01C_C"},
    {"o_item01D", "o_item01D"}, {"o_item01D", "o_item01D_C"}, {"o_item01E", "o_item01E"},
    {"o_item01E", "o_item01E_C"}, {"o_item01F", "o_item01F"}, {"o_item01F", "o_item01F_C"},
    {"o_jar01A", "o_jar01A"},   {"o_jar01A", "o_jar01A_C"},   {"o_jar02A", "o_jar02A"},
    {"o_jar02A", "o_jar02A_C"}, {"o_rock", "o_rock"},         {"o_rock", "o_rock_C"},
    {"o_tbox01A", "o_tbox01A"}, {"o_tbox01A", "o_tbox01A_C"}, {"o_tbox01B", "o_tbox01B"},
    {"o_tbox01B", "o_tbox01B_C"}, {"o_tbox01C", "o_tbox01C"}, {"o_tbox01C", "o_tbox01C_C"},
    {"o_well", "o_well"},       {"o_well", "o_well_C"},
};

std::string printf3(const char* pattern, const char* a, const char* b, const char* c) {
  char buf[ResGraphicsManager::kPathMax + 1];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

}  // namespace

int FieldResManager::StartLoadCustomParts(int part, const char* name) {
  if (name == nullptr || part < 0 || part >= kCustomPartNum) return -1;
  const int slot = kSlotCustomParts + part;
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "rom:/data/Model/Custom/%s.mres", name);
  StartLoad(slot, widen(path).c_str());
  return slot;
}

int FieldResManager::WaitLoadCustomParts(int part, int set) {
  if (part < 0 || part >= kCustomPartNum || set < 0 || set > 1) return -1;
  const int slot = kSlotCustomParts + part;
  waitLoad(slot);
  // The table holds the two sets one after the other, so part 2 of set 1 is entry kCustomPartNum +
  // 2. What it stores is the slot that StartLoadCustomParts filled for that part.
  m_parts[static_cast<std::size_t>(set * kCustomPartNum + part)] = slot;
  return slot;
}

bool FieldResManager::LoadCustomMonsterResource(const void*, int* slots, int set) {
  if (set < 0 || set > 1) return false;
  for (int part = 0; part < 5; ++part) {
    int32_t& held = m_parts[static_cast<std::size_t>(set * kCustomPartNum + part)];
    // A part that WaitLoadCustomParts has recorded keeps its slot; the others get the default slot
    // of their set. Nothing is loaded here, and slots may be null if only the table is to be
    // filled.
    if (held < 0) held = kSlotCustomParts + kCustomPartNum * set + part;
    if (slots != nullptr) slots[part] = held;
  }
  return true;
}

void FieldResManager::ReleaseCustomParts() {
  for (int i = 0; i < 2 * kCustomPartNum; ++i) Release(kSlotCustomParts + i);
  m_parts.fill(-1);
}

void FieldResManager::WaitLoadItemAll() {
  for (int i = 0; i < kItemNum; ++i) {
    const std::string path = printf3("%s/%s/%s", "3D/item", kItems[i].folder, kItems[i].name);
    // A missing file leaves its slot unmarked and the loop goes on, so the other items keep their
    // fixed slots.
    if (!fileExists(path + kC3b)) continue;
    createModel(kSlotItem + i, Resource::ITEM, path.c_str(), 0);
    m_loaded[static_cast<std::size_t>(kSlotItem + i)] = 1;
  }
}

void FieldResManager::ReleaseItemAll() {
  for (int i = 0; i < kItemNum; ++i) Release(kSlotItem + i);
}

// An object already held returns its slot at once, so several placements share one surface. A new
// one is waited for before the return, which makes this call block, and -1 means that all surface
// slots are taken.
int FieldResManager::LoadObjectSurface(int object) {
  // Object numbers come from the placement data: one without a name gets no slot.
  const char16_t* wide = object >= 0 && object < kObjectNum ? GetResName(kObjectFirstName + object) : nullptr;
  if (wide == nullptr) return -1;
  for (int i = 0; i < kSurfaceNum; ++i) {
    if (m_surface[static_cast<std::size_t>(i)] == object) return kSlotSurface + i;
  }
  int slot = -1;
  for (int i = 0; i < kSurfaceNum && slot < 0; ++i) {
    if (m_surface[static_cast<std::size_t>(i)] == -1) slot = kSlotSurface + i;
  }
  if (slot < 0) return -1;
  const std::string name = narrow(wide);
  createModel(slot, Resource::OBJECT, printf3("%s/%s/%s", "3D/object", name.c_str(), name.c_str()).c_str(), 0);
  m_loaded[static_cast<std::size_t>(slot)] = 1;
  m_surface[static_cast<std::size_t>(slot - kSlotSurface)] = object;
  waitLoad(slot);
  return slot;
}

void FieldResManager::WaitLoadObjectSurfaceAll() {
  // The range runs one past the surfaces, onto the first action icon.
  for (int slot = kSlotSurface; slot <= kSlotSurface + kSurfaceNum; ++slot) waitLoad(slot);
}

void FieldResManager::ReleaseObjectSurface() {
  for (int i = 0; i < kSurfaceNum; ++i) Release(kSlotSurface + i);
  // The slots and the table are cleared together; a number left behind would make
  // LoadObjectSurface return an empty slot as held.
  m_surface.fill(-1);
}

void FieldResManager::StartLoadActionIcon() {
  createModel(kSlotActionIconA, Resource::OBJECT, printf3("%s/%s/%s", "3D/object", "o_actioniconA", "o_actioniconA").c_str(), 0);
  createModel(kSlotActionIconB, Resource::OBJECT, printf3("%s/%s/%s", "3D/object", "o_actioniconB", "o_actioniconB").c_str(), 0);
  m_loaded[kSlotActionIconA] = 1;
  m_loaded[kSlotActionIconB] = 1;
}

void FieldResManager::WaitLoadActionIcon() {
  waitLoad(kSlotActionIconA);
  waitLoad(kSlotActionIconB);
}

void FieldResManager::ReleaseActionIcon() {
  Release(kSlotActionIconA);
  Release(kSlotActionIconB);
}

// The map table's decay texture of the map at the current decay level; 0 for a map without one.
void FieldResManager::loadMapModel(int slot, const std::string& path, const char* map) {
  // Without the file the slot and its mark stay as they were. Callers learn of it through
  // IsLoaded, as StartLoadAreaOne does.
  if (!fileExists(path + kC3b)) return;
  createModel(slot, Resource::MAP, path.c_str(), std::max(0, FieldMapDefs::GetTexNo_DizavDecay(map)));
  m_loaded[static_cast<std::size_t>(slot)] = 1;
}

void FieldResManager::StartLoadMapData(const char* map) {
  if (map == nullptr) return;
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "%s/MapData/%s/%s_ground/%s_G_E_0", kFieldMap, map, map, map);
  loadMapModel(kSlotMapGround, path, map);
}

void FieldResManager::ReleaseMapData() {
  Release(kSlotMapGround);
  Release(kSlotMapGroundSub);
}

// The first six characters of the name give the area folder. For abcdef_01 the folder is
// abcdef/abcdef_null, and the file is abcdef_01_null_E_0.c3b if it exists, else
// abcdef_01_null.c3b.
std::shared_ptr<Tovix2dEx::Bundle3DFile> FieldResManager::getMapNullData(const char* name) const {
  if (name == nullptr) return nullptr;
  const std::string part(name);
  const std::string area = part.substr(0, 6);
  const std::string prefix = "3D/map/field/MapData/" + area + "/" + area + "_null/" + part + "_";
  const std::string lit = prefix + "null_E_0" + kC3b;
  // The joined string is a temporary that lives until the end of this statement, so its pointer
  // holds during the call and must not be stored.
  return getNullData(fileExists(lit) ? lit.c_str() : (prefix + "null" + kC3b).c_str());
}

std::shared_ptr<Tovix2dEx::Bundle3DFile> FieldResManager::getNullData(const char* path) const {
  if (path == nullptr || !fileExists(path)) return nullptr;
  return Tovix2dEx::sharedBundle3DFile(path);
}

// Area abc, level 1, piece 7 gives 3D/map/field/AreaData/abc/abc_L1_007/abc_L1_007_E. The
// extension is left off: the loaders take the path as it is, and the file checks add .c3b.
std::string FieldResManager::LevelPiecePath(const char* area, int level, int piece) {
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "%s/%s/%s/%s_L%d_%03d/%s_L%d_%03d_E", kFieldMap, "AreaData", area, area, level,
                piece, area, level, piece);
  return path;
}

void FieldResManager::StartLoadAreaOne(const char* area, int piece) {
  // Failure is set first, so each early return below leaves a definite state. AREA_ONE_NONE is
  // left for the time after a release.
  m_areaOneState = AREA_ONE_FAILED;
  if (area == nullptr) return;
  const std::string path = LevelPiecePath(area, 1, piece);
  if (!fileExists(path + kC3b)) return;
  loadMapModel(kSlotAreaOne, path, area);
  m_areaOne = true;
  m_areaOneState = IsLoaded(kSlotAreaOne) ? AREA_ONE_DONE : AREA_ONE_FAILED;
}

void FieldResManager::ReleaseAreaOne() {
  if (m_areaOne) Release(kSlotAreaOne);
  m_areaOne = false;
  m_areaOneState = AREA_ONE_NONE;
}

// SetCurrent selects the entry that the other m_areaLod calls work on, so it has to come first
// here and in the methods below. If CheckAndUpdate returns false, no load is started.
void FieldResManager::StartLoadAreaLod(const char* key, int area, int lod, bool bank, int decayTex) {
  if (key == nullptr) return;
  m_areaLod.SetCurrent(key, area, lod, bank);
  if (!m_areaLod.CheckAndUpdate()) return;
  const int slot = kSlotAreaLod + m_areaLod.GetRegisterIndex();
  // The slot is recorded before the file is checked. A piece without a file so keeps its
  // registration, but the slot is not marked and GetAreaModelLod returns null for it.
  m_areaLod.SetResId(slot);
  const std::string path = LevelPiecePath(key, lod, area);
  if (!fileExists(path + kC3b)) return;
  preloadModel(slot, Resource::MAP, path.c_str(), decayTex < 0 ? 0 : decayTex, false);
  m_loaded[static_cast<std::size_t>(slot)] = 1;
}

// True means that at least one requested piece is still being preloaded; false means that none is
// pending, which includes the case that none was requested.
bool FieldResManager::IsLoadAreaLod() const {
  for (int slot = kSlotAreaLod; slot < kSlotAreaLod + kAreaLodNum; ++slot) {
    if (IsLoaded(slot) && !isEndPreload(slot)) return true;
  }
  return false;
}

void FieldResManager::SetupLoadAreaLod(const char* key, int area, int lod, bool bank) {
  m_areaLod.SetCurrent(key, area, lod, bank);
  waitLoad(m_areaLod.GetResId());
  // The flag is set after the wait, so an entry marked as set up has its resource ready.
  m_areaLod.SetSetupResource(true);
}

Vop::Mobile::ModelBasic* FieldResManager::GetAreaModelLod(const char* key, int area, int lod, bool bank) {
  m_areaLod.SetCurrent(key, area, lod, bank);
  const int slot = m_areaLod.GetResId();
  return IsLoaded(slot) ? getPreloadModel(slot) : nullptr;
}

void FieldResManager::ReleaseAreaLod(const char* key, int area, int lod, bool bank) {
  m_areaLod.SetCurrent(key, area, lod, bank);
  // The slot number is read before CheckAndRelease, so the release uses the number the entry had.
  // The slot is emptied only if that call returns true.
  const int slot = m_areaLod.GetResId();
  if (m_areaLod.CheckAndRelease()) Release(slot);
}

void FieldResManager::ReleaseAreaLodAll() {
  for (int slot = kSlotAreaLod; slot < kSlotAreaLod + kAreaLodNum; ++slot) Release(slot);
  m_areaLod.Clear();
}

int FieldResManager::GetAreaLodHeldNum() const {
  int held = 0;
  for (int i = 0; i < kAreaLodNum; ++i) held += m_areaLod.IsHeld(i) ? 1 : 0;
  return held;
}

void FieldResManager::StartLoadEnvData(int env) {
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "%s/EnvData/env%03d/env%03d_L_0.json", kFieldMap, env, env);
  // The first environment file is requested without a check, while the second is optional. For env
  // 5 they are env005/env005_L_0.json and env005/env005_L_1.json.
  createEnv(kSlotEnv, path);
  m_loaded[kSlotEnv] = 1;
  std::snprintf(path, sizeof path, "%s/EnvData/env%03d/env%03d_L_1.json", kFieldMap, env, env);
  if (!fileExists(path)) return;
  createEnv(kSlotEnv + 1, path);
  m_loaded[kSlotEnv + 1] = 1;
}

void FieldResManager::WaitLoadEnvData() {
  waitLoad(kSlotEnv);
  waitLoad(kSlotEnv + 1);
}

void FieldResManager::ReleaseEnvData() {
  Release(kSlotEnv);
  Release(kSlotEnv + 1);
}

void FieldResManager::StartLoadSkyModel(int sky) {
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "3D/map/sky/sky%02d/sky%02d", sky, sky);
  createModel(kSlotSky, Resource::MAP, path, 0);
  m_loaded[kSlotSky] = 1;
}

// Loads a map's ground and its pieces 0 to kSceneryNum - 1 of one level into slots apart from
// those of the current map, so both can be held at once. Pieces without a file are passed over,
// and piece i is still found at kSlotScenery + i.
void FieldResManager::StartLoadScenery(const char* name, int level) {
  if (name == nullptr) return;
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "%s/MapData/%s/%s_ground/%s_G_E_0", kFieldMap, name, name, name);
  loadMapModel(kSlotSceneryGround, path, name);
  for (int i = 0; i < kSceneryNum; ++i) loadMapModel(kSlotScenery + i, LevelPiecePath(name, level, i), name);
}

void FieldResManager::WaitLoadScenery() {
  waitLoad(kSlotSceneryGround);
  for (int i = 0; i < kSceneryNum; ++i) waitLoad(kSlotScenery + i);
}

void FieldResManager::ReleaseScenery() {
  Release(kSlotSceneryGround);
  for (int i = 0; i < kSceneryNum; ++i) Release(kSlotScenery + i);
}

bool FieldResManager::LoadEncountData(const char* area) {
  // The old archive goes first, so after a null area or a failed read no members of the former
  // area can be found.
  ReleaseEncountData();
  if (area == nullptr) return false;
  char path[ResGraphicsManager::kPathMax + 1];
  std::snprintf(path, sizeof path, "rom:/data/Param/EncountData/Encount_%s.xbb.gz_kiv", area);
  const std::u16string wide = widen(path);
  // An archive that does not inflate to a sound one is not kept: its members are none.
  return FieldParam::ReadArchive(wide.c_str(), &m_encount);
}

// Null stands for no archive, a null name or an unknown member. The address is valid only until
// the next LoadEncountData or ReleaseEncountData, since both drop the bytes.
const unsigned char* FieldResManager::GetEncountData(const char* member) const {
  if (m_encount.empty() || member == nullptr) return nullptr;
  Vop::Xbb xbb(m_encount.data(), m_encount.size());
  const unsigned int i = xbb.FileID(member);
  return xbb.Check(i) ? static_cast<const unsigned char*>(xbb.FileAddress(i)) : nullptr;
}

// Uses the same lookup as GetEncountData, so the size is 0 where that gives null.
unsigned int FieldResManager::GetEncountDataSize(const char* member) const {
  if (m_encount.empty() || member == nullptr) return 0;
  Vop::Xbb xbb(m_encount.data(), m_encount.size());
  const unsigned int i = xbb.FileID(member);
  return xbb.Check(i) ? xbb.FileSize(i) : 0;
}

void FieldResManager::ReleaseEncountData() {
  m_encount.clear();
  // clear alone keeps the memory reserved; this asks for it to be given back. The empty buffer is
  // also what the two getters take as no archive.
  m_encount.shrink_to_fit();
}
