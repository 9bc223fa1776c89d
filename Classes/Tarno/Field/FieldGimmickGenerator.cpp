/*
 * Turns a map's locator nodes into placement records, loads their models and builds the gimmick
 * class that four characters of the name select. InitMap runs these steps in a fixed order: list,
 * start loads, wait, create. Models held back there can be built later on request, by a load, poll
 * and create sequence tracked in loadState. Finished gimmicks belong to the object manager; a
 * placement keeps just the slot index, so a lookup goes from placement to slot to object.
 * Destruction is deferred: a request queues the placement index, and the next Update frees object
 * and model.
 */
#include "Tarno/Field/FieldGimmickGenerator.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Graphics/NullModel.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldGimmickAirPlate.h"
#include "Tarno/Field/FieldGimmickCrate.h"
#include "Tarno/Field/FieldGimmickEddying.h"
#include "Tarno/Field/FieldGimmickEnviron.h"
#include "Tarno/Field/FieldGimmickEvent.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tovix2dEx/Bundle3DFile.h"

using Vop::Mobile::Vector3;

namespace {

constexpr int kEddyingDef = 39;

// Compares at most four characters, so a longer string matches on its start: "010a_03" counts as
// 010a.
bool is(const char* model, const char* name) { return std::strncmp(model, name, 4) == 0; }

// A model tied to an event flag. With shownWhileSet false it is there until the flag is set, with
// true from then on.
struct EventRow {
  const char* model;
  uint32_t flag;
  bool shownWhileSet;
  uint8_t hitType;
};
// Rows that share a flag can trade places: once 1558 is set, 157a and 158a give way to 157b and
// 158b.
constexpr EventRow kEventRows[] = {
    {"001a", 1500, false, 1}, {"001b", 1501, false, 4}, {"004b", 1501, true, 0}, {"004c", 1501, false, 4},
    {"007a", 1501, true, 0},  {"007b", 1501, false, 4}, {"011a", 1511, false, 1}, {"011b", 1511, true, 0},
    {"126b", 1549, true, 0},  {"126c", 1550, true, 0},  {"126d", 1551, true, 0},  {"126e", 1552, true, 0},
    {"157a", 1558, false, 4}, {"158a", 1558, false, 4}, {"157b", 1558, true, 4},  {"158b", 1558, true, 4},
    {"251a", 1513, false, 1},
};

// Models that need no class of their own; a row just supplies the two constructor settings of
// FieldGimmickSimple.
struct SimpleRow {
  const char* model;
  uint8_t hitType;
  uint8_t viewMode;
};
constexpr SimpleRow kSimpleRows[] = {
    {"023a", 6, 1}, {"023b", 4, 2}, {"029a", 1, 1}, {"049a", 0, 1}, {"076b", 1, 0}, {"076d", 1, 0}, {"078a", 5, 2},
    {"135a", 4, 0}, {"902a", 6, 2}, {"006a", 4, 1}, {"006b", 4, 1}, {"039a", 4, 1}, {"046a", 4, 1}, {"050a", 4, 1},
    {"050b", 4, 1}, {"133a", 4, 1}, {"134a", 4, 1}, {"136a", 4, 1}, {"138a", 4, 1}, {"252a", 0, 1}, {"254a", 0, 1},
    {"254b", 0, 1}, {"257a", 0, 1}, {"257b", 0, 1}, {"258a", 0, 1}, {"258b", 0, 1}, {"264a", 0, 1}, {"264b", 0, 1},
};

// fromLevel is the lowest decay level at which the swap applies, and higher levels keep it. The
// replacement is a whole placement name, not a bare model, because it overwrites the locator's
// name.
struct DecayRow {
  const char* model;
  const char* replacement;
  int fromLevel;
};
// At level 3, 250a and 252a are swapped while 254a still stands until level 4. No row starts below
// 2, and CheckCreateGimmick relies on that to leave early, so a row for level 1 would also need
// that test changed.
constexpr DecayRow kDecayRows[] = {
    {"250a", "g_250b_00", 3}, {"252a", "g_252b_00", 2}, {"254a", "g_254b_00", 4}, {"257a", "g_257b_00", 4},
    {"258a", "g_258b_00", 4}, {"264a", "g_264b_00", 4}, {"804a", "g_804b_00", 4}, {"268a", "g_268b_00", 3},
    {"269a", "g_269b_00", 3}, {"270a", "", 3},          {"271a", "g_271b_00", 3}, {"272a", "g_272b_00", 3},
    {"273a", "g_273b_00", 3}, {"274a", "g_274b_00", 3},
};

// Skipped by the map's own loading and creation, whatever the key. Create does not consult this
// list, so explicit requests can still build these models.
constexpr const char* kHeldBack[] = {"070a", "041a", "023a", "046a", "023c"};

// The four model characters of a placement name; empty for a name too short.
std::string modelOf(const char* name) {
  // Six characters are the least that hold a two-character prefix and the model: "g_010a_03" gives
  // "010a". The prefix itself is not checked here.
  if (name == nullptr || std::strlen(name) < 6) return std::string();
  return std::string(name + 2, 4);
}

}  // namespace

// Leaves every link empty, which is why the methods below test a link before they use it.
FieldGimmickGenerator::FieldGimmickGenerator() = default;
FieldGimmickGenerator::FieldGimmickGenerator(Links links) : m_links(std::move(links)) {}
FieldGimmickGenerator::~FieldGimmickGenerator() = default;

// For "g_010a_12" and position 7 the digits 1 and 2 give 10 * 1 + 2 = 12; "g_010a_x1" gives -1.
// The name must hold two characters from that position on, otherwise the answer is also -1.
int FieldGimmickGenerator::ReadNumber(const char* name, std::size_t at) {
  if (name == nullptr || std::strlen(name) < at + 2) return -1;
  if (!std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
  // A lone digit before another character is the number by itself, never a sum with that character.
  if (!std::isdigit(static_cast<unsigned char>(name[at + 1]))) return name[at] - '0';
  return 10 * (name[at] - '0') + (name[at + 1] - '0');
}

// --- creation by model name ---

std::unique_ptr<FieldGimmick> FieldGimmickGenerator::Create(const char* model) const {
  if (model == nullptr || std::strlen(model) < 4) return nullptr;
  // Has to come before the model tests: while demo data is loaded, the model no longer decides the
  // class, and even a whirlpool or crate becomes a FieldGimmickDemo.
  if (m_links.demoLoaded && m_links.demoLoaded()) return std::make_unique<FieldGimmickDemo>();
  for (const EventRow& r : kEventRows) {
    if (is(model, r.model)) return std::make_unique<FieldGimmickEvent>(r.flag, r.shownWhileSet, r.hitType);
  }
  if (is(model, "010a")) return std::make_unique<FieldGimmickCrate>();
  if (is(model, "023c")) return std::make_unique<FieldGimmickAppearOasis>();
  if (is(model, "024a") || is(model, "024b") || is(model, "024c") || is(model, "024d") || is(model, "067a")) {
    return std::make_unique<FieldGimmickEnviron>(1, 6);
  }
  if (is(model, "025a")) return std::make_unique<FieldGimmickEddying>();
  if (is(model, "026a")) return std::make_unique<FieldGimmickMangrove>(0, 1);
  if (is(model, "026b")) return std::make_unique<FieldGimmickMangrove>(1, 0);
  if (is(model, "027a")) return std::make_unique<FieldGimmickPirateShip>();
  if (is(model, "041a")) return std::make_unique<FieldGimmickDragonBridge>();
  if (is(model, "056a")) return std::make_unique<FieldGimmickTree>();
  if (is(model, "070a")) return std::make_unique<FieldGimmickYukiyaMammoth>();
  if (is(model, "126a")) return std::make_unique<FieldGimmickUltimateDoor>();
  if (is(model, "351a")) return std::make_unique<FieldGimmickWireless>();
  if (is(model, "900a")) return std::make_unique<FieldGimmickRecoverySpot>();
  if (is(model, "904a")) return std::make_unique<FieldGimmickAirPlate>(0);
  if (is(model, "904b")) return std::make_unique<FieldGimmickAirPlate>(1);
  for (const SimpleRow& r : kSimpleRows) {
    if (is(model, r.model)) return std::make_unique<FieldGimmickSimple>(r.hitType, r.viewMode);
  }
  // Covers 140a to 140l with one range test; 140m would drop through to the default at the end.
  if (std::strncmp(model, "140", 3) == 0 && model[3] >= 'a' && model[3] <= 'l') {
    return std::make_unique<FieldGimmickSimple>(4, 1);
  }
  // From here whole families are chosen by their first digit. The tests above name no model
  // starting with 4, 5 or 7, so a special case for one, such as 401a, must be placed before these
  // lines to take effect.
  if (model[0] == '4' || model[0] == '5') return std::make_unique<FieldGimmickWindow>();
  if (model[0] == '7') return std::make_unique<FieldGimmickKeepOut>();
  // The default for unlisted models: 804a, for example, gets hit type 4 and view mode 2.
  return std::make_unique<FieldGimmickSimple>(4, 2);
}

std::unique_ptr<FieldGimmick> FieldGimmickGenerator::Create(int definition) const {
  std::string model;
  if (!FieldResManager::GetGimmickModelName(definition, model)) return nullptr;
  std::unique_ptr<FieldGimmick> g = Create(model.c_str());
  // Stamped here because the model overload does not know the number. SetUpGimmick fills in a
  // definition only where it is still negative, so this one is kept.
  if (g) g->SetDefinition(definition);
  return g;
}

// Takes a full placement name such as "g_056a_01" and hands its model part to Create; a name too
// short for a model gives null.
std::unique_ptr<FieldGimmick> FieldGimmickGenerator::CreateEx(const char* name) const {
  const std::string model = modelOf(name);
  return model.empty() ? nullptr : Create(model.c_str());
}

// Decides what map set-up leaves out. The caller must pass at least one character, since model[0]
// is read without a test; IsInitCreate checks the length first.
bool FieldGimmickGenerator::heldBack(const char* model) const {
  for (const char* h : kHeldBack) {
    if (is(model, h)) return true;
  }
  // Without the hook the map counts as an ordinary one: 027a is then allowed and the models
  // starting with 7 are held back. In a key world both answers turn round.
  const bool keyWorld = m_links.customKey && m_links.customKey();
  if (is(model, "027a")) return keyWorld;
  if (model[0] == '7') return !keyWorld;
  return false;
}

bool FieldGimmickGenerator::IsInitCreate(const char* model) const {
  return model != nullptr && std::strlen(model) >= 4 && !heldBack(model);
}

// Null has two meanings here: the model is held back, or the name is null or shorter than four
// characters.
std::unique_ptr<FieldGimmick> FieldGimmickGenerator::InitCreate(const char* model) const {
  return IsInitCreate(model) ? Create(model) : nullptr;
}

// Rewrites the name in the caller's buffer and leaves it untouched when no row applies. A text
// longer than the buffer is cut to size - 1 characters.
void FieldGimmickGenerator::CheckCreateGimmick(char* name, std::size_t size, int decayLevel) {
  if (name == nullptr || size == 0 || decayLevel < 2) return;
  const std::string model = modelOf(name);
  if (model.empty()) return;
  for (const DecayRow& r : kDecayRows) {
    if (model != r.model || decayLevel < r.fromLevel) continue;
    std::snprintf(name, size, "%s", r.replacement);
    return;
  }
}

// --- the placement list ---

void FieldGimmickGenerator::MakeGimmickList() {
  // Cleared before the early returns, so a map without locator data ends with an empty list
  // instead of the last map's placements.
  m_placements.clear();
  if (m_links.res == nullptr || !m_links.mapKey) return;
  const auto file = m_links.res->getMapNullData(m_links.mapKey());
  if (!file) return;
  NullModel locators;
  if (!locators.Create(file.get())) return;
  MakeGimmickList(locators);
}

void FieldGimmickGenerator::MakeGimmickList(const NullModel& locators) {
  m_placements.clear();
  // A first pass counts the candidates so that the vector is reserved once. The count is an upper
  // limit, as nodes without a matrix and dropped names are still skipped below.
  std::size_t count = 0;
  for (int i = 0; i < locators.GetCount(); ++i) {
    const char* name = locators.GetName(i);
    if (name != nullptr && name[0] == 'g') ++count;
  }
  m_placements.reserve(count);
  const int decay = SynGame_GetDizavDecayLevel();
  for (int i = 0; i < locators.GetCount(); ++i) {
    const char* name = locators.GetName(i);
    const Vop::Mobile::Matrix44* m = locators.GetMatrix(i);
    if (name == nullptr || m == nullptr || name[0] != 'g') continue;
    ObjectPosInfo p;
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.matrix = *m;
    // Must run before the number and definition are read, since both come from the rewritten name.
    // At decay level 4, "g_254a_03" becomes "g_254b_00", so the placement is number 0 with the
    // definition of 254b.
    CheckCreateGimmick(p.name, sizeof p.name, decay);
    if (p.name[0] == '\0') continue;
    p.number = ReadNumber(p.name, 7);
    const std::string model = modelOf(p.name);
    // The value -1 marks a placement whose definition is unknown, either for want of a model name
    // or of the resource manager.
    p.definition = model.empty() || m_links.res == nullptr ? -1 : m_links.res->GetGimId(model.c_str());
    m_placements.push_back(p);
  }
}

// Requests the models without waiting, so that the loads are all under way before WaitLoadModel
// blocks on them. Held-back placements keep resource -1.
void FieldGimmickGenerator::StartLoadModel() {
  if (m_links.res == nullptr) return;
  for (ObjectPosInfo& p : m_placements) {
    const std::string model = modelOf(p.name);
    if (model.empty() || !IsInitCreate(model.c_str())) continue;
    p.resource = m_links.res->LoadGimmickObjectModel(model.c_str());
  }
}

void FieldGimmickGenerator::WaitLoadModel() {
  if (m_links.res != nullptr) m_links.res->WaitLoadGimmickObjectModelAll();
}

// Applies the same IsInitCreate test as StartLoadModel; the two must agree, or a placement would
// be built without a requested model.
void FieldGimmickGenerator::CreateObject() {
  for (ObjectPosInfo& p : m_placements) {
    const std::string model = modelOf(p.name);
    // A model that could not be loaded makes no gimmick.
    if (model.empty() || !IsInitCreate(model.c_str()) || p.resource == -1) continue;
    if (std::unique_ptr<FieldGimmick> g = Create(model.c_str())) SetUpGimmick(std::move(g), p);
  }
}

// Gives a new gimmick its place and hands it to the object manager. If there is no manager, the
// gimmick is destroyed on return and the placement stays unchanged.
void FieldGimmickGenerator::SetUpGimmick(std::unique_ptr<FieldGimmick> gimmick, ObjectPosInfo& placement) {
  if (!gimmick || m_links.objects == nullptr) return;
  // The plain pointer is taken before the move below empties the unique_ptr; from then on the
  // object manager owns the gimmick.
  FieldGimmick* g = gimmick.get();
  g->SetGenerator(this);
  if (g->GetDefinition() < 0) g->SetDefinition(placement.definition);
  g->setNearFade(false);
  g->setFarFade(false);
  g->SetWorldMatrix(placement.matrix);
  g->setPos(placement.matrix.getTranslation());
  g->SetPlacementNumber(placement.number);
  const int slot = m_links.objects->AddGimmick(std::move(gimmick), placement.resource);
  // The slot is stored on both sides: the placement needs it for lookups and deletion, the gimmick
  // to know its own index.
  placement.objectIndex = slot;
  g->SetObjectIndex(slot);
  if (Vop::Mobile::ModelBasic* m = g->getModel()) m->enableUserFlags(4, true);
  // Starts the gimmick fully transparent.
  g->setAlpha(0.0f, false, true);
}

// Builds a gimmick at a free position, without a placement record. Lookups by definition and
// number therefore cannot find it, while GetGimmick can, because that walks the object manager's
// list.
FieldGimmick* FieldGimmickGenerator::ArrangeCreate(int definition, int resource, const Vector3& position, float angle,
                                                   bool ground) {
  // A resource that could not be loaded makes no gimmick.
  if (resource == -1 || m_links.objects == nullptr) return nullptr;
  std::unique_ptr<FieldGimmick> made = Create(definition);
  if (!made) return nullptr;
  FieldGimmick* g = made.get();
  g->SetGenerator(this);
  g->setNearFade(false);
  g->setFarFade(false);
  Vector3 at = position;
  g->setScene(m_links.objects);
  // With ground set, initPos may move the point, so the result is read back and used for the
  // matrix. Otherwise the given position is used as it is.
  if (ground) {
    g->initPos(position, true);
    at = g->getPos();
  }
  g->SetMatrix(at, angle);
  const int slot = m_links.objects->AddGimmick(std::move(made), resource);
  g->SetObjectIndex(slot);
  if (Vop::Mobile::ModelBasic* m = g->getModel()) m->enableUserFlags(4, true);
  g->setAlpha(0.0f, false, true);
  return g;
}

// --- requests by placement ---

FieldGimmickGenerator::ObjectPosInfo* FieldGimmickGenerator::find(int definition, int number) {
  // The first match wins when two placements share definition and number, so later duplicates
  // cannot be reached this way.
  for (ObjectPosInfo& p : m_placements) {
    if (p.definition == definition && p.number == number && p.name[0] != '\0') return &p;
  }
  return nullptr;
}

const FieldGimmickGenerator::ObjectPosInfo* FieldGimmickGenerator::find(int definition, int number) const {
  // The cast is sound because the other overload changes nothing; it just hands out a pointer,
  // which becomes const again here.
  return const_cast<FieldGimmickGenerator*>(this)->find(definition, number);
}

// First step of a creation on request. True means that the placement exists and a load was asked
// for, not that the load succeeded.
bool FieldGimmickGenerator::LoadGimmickModel(int definition, int number) {
  ObjectPosInfo* p = find(definition, number);
  if (p == nullptr || m_links.res == nullptr) return false;
  p->resource = m_links.res->LoadGimmickObjectModel(modelOf(p->name).c_str());
  p->loadState = 1;
  return true;
}

// Second step, to be polled: besides answering, it moves loadState to 2, which CreateGimmickObject
// insists on. True means the wait is over, and after a failed load that is true as well.
bool FieldGimmickGenerator::IsLoadGimmickModel(int definition, int number) {
  ObjectPosInfo* p = find(definition, number);
  if (p == nullptr) return false;
  if (p->loadState == 2) return true;
  if (m_links.res != nullptr && p->resource != -1 && m_links.res->IsLoadEndGimmickObjectModel(p->resource)) {
    p->loadState = 2;
    return true;
  }
  // A failed load ends the wait: the placement stays without a gimmick.
  if (p->resource == -1) {
    p->loadState = 2;
    return true;
  }
  return false;
}

// Last step. It does nothing until IsLoadGimmickModel has returned true, and a failed load is
// caught here by resource -1.
void FieldGimmickGenerator::CreateGimmickObject(int definition, int number) {
  ObjectPosInfo* p = find(definition, number);
  if (p == nullptr || p->loadState != 2 || p->resource == -1) return;
  if (std::unique_ptr<FieldGimmick> g = Create(modelOf(p->name).c_str())) {
    SetUpGimmick(std::move(g), *p);
    p->loadState = 3;
  }
}

// Takes the gimmick out of play at once but leaves it in memory until the next Update, so pointers
// to it stay valid for the rest of this pass.
void FieldGimmickGenerator::DestroyGimmickObject(int definition, int number) {
  ObjectPosInfo* p = find(definition, number);
  if (p == nullptr || m_links.objects == nullptr) return;
  FieldObject* o = m_links.objects->GetGimmick(p->objectIndex);
  auto* g = dynamic_cast<FieldGimmick*>(o);
  if (g == nullptr) return;
  // The queue stores a position in m_placements, so that list must not be rebuilt while entries
  // wait. ExitMap clears both together.
  const int index = static_cast<int>(p - m_placements.data());
  // A repeat before the next Update would delete the placement twice.
  for (int queued : m_deleteQueue) {
    if (queued == index) return;
  }
  g->Disable();
  g->setActive(false);
  m_deleteQueue.push_back(index);
}

void FieldGimmickGenerator::UpdateDeleteGimmick() {
  for (int index : m_deleteQueue) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_placements.size()) continue;
    ObjectPosInfo& p = m_placements[static_cast<std::size_t>(index)];
    // The object goes first, then the model resource it was using.
    if (m_links.objects != nullptr) m_links.objects->DeleteGimmick(p.objectIndex);
    if (m_links.res != nullptr && p.resource != -1) m_links.res->ReleaseGimmickModel(p.resource);
    // Back to the initial state, so the same placement can be loaded and created again by a new
    // request.
    p.resource = -1;
    p.objectIndex = -1;
    p.loadState = 0;
  }
  m_deleteQueue.clear();
}

// Null covers several cases: no such placement, no object manager, or a slot that holds no
// gimmick.
FieldGimmick* FieldGimmickGenerator::GetGimmickObject(int definition, int number) const {
  const ObjectPosInfo* p = find(definition, number);
  if (p == nullptr || m_links.objects == nullptr) return nullptr;
  return dynamic_cast<FieldGimmick*>(m_links.objects->GetGimmick(p->objectIndex));
}

FieldGimmick* FieldGimmickGenerator::GetGimmickObject(const char* model, int number) const {
  const ObjectPosInfo* p = GetObjectPosInfo(model, number);
  if (p == nullptr || m_links.objects == nullptr) return nullptr;
  return dynamic_cast<FieldGimmick*>(m_links.objects->GetGimmick(p->objectIndex));
}

int FieldGimmickGenerator::GetGimmickIdx(int definition, int number) const {
  const ObjectPosInfo* p = find(definition, number);
  return p == nullptr ? -1 : static_cast<int>(p - m_placements.data());
}

const FieldGimmickGenerator::ObjectPosInfo* FieldGimmickGenerator::GetObjectPosInfo(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_placements.size()) return nullptr;
  return &m_placements[static_cast<std::size_t>(index)];
}

// Only the first four characters of the given model count, so both "056a" and "056a_01" find a
// placement named "g_056a_01" when the number is 1.
const FieldGimmickGenerator::ObjectPosInfo* FieldGimmickGenerator::GetObjectPosInfo(const char* model, int number) const {
  if (model == nullptr) return nullptr;
  for (const ObjectPosInfo& p : m_placements) {
    if (p.number == number && modelOf(p.name) == std::string(model, strnlen(model, 4))) return &p;
  }
  return nullptr;
}

// Appends to the list without clearing it, so a caller that reuses a vector must empty it first.
// It also finds gimmicks that were arranged without a placement.
void FieldGimmickGenerator::GetGimmick(int definition, std::vector<FieldGimmick*>& out) const {
  if (m_links.objects == nullptr) return;
  for (int i = 0;; ++i) {
    if (static_cast<std::size_t>(i) >= m_links.objects->GetGimmickCount()) break;
    auto* g = dynamic_cast<FieldGimmick*>(m_links.objects->GetGimmick(i));
    if (g != nullptr && g->GetDefinition() == definition) out.push_back(g);
  }
}

void FieldGimmickGenerator::DemoSetVisibleGimmickType(int definition, bool visible) {
  std::vector<FieldGimmick*> list;
  GetGimmick(definition, list);
  for (FieldGimmick* g : list) g->SetDemoVisible(visible);
}

// Poses every gimmick of the type at one frame of its skeletal, visibility and material animation,
// then pauses it so that the pose holds.
void FieldGimmickGenerator::SetAnimationGimmickType(int definition, int frame) {
  std::vector<FieldGimmick*> list;
  GetGimmick(definition, list);
  for (FieldGimmick* g : list) {
    Vop::Mobile::ModelBasic* m = g->getModel();
    if (m == nullptr) continue;
    m->setSkeletalAnimFrame(static_cast<float>(frame), 0);
    m->setVisibilityAnimFrame(static_cast<float>(frame), 0);
    m->setMaterialAnimFrame(static_cast<float>(frame), -1);
    g->pause(true);
  }
}

// --- task phases ---

bool FieldGimmickGenerator::InitMap() {
  // Restarts the indexes that GetEnvironGimIdx hands out, so the first gimmick of a new map that
  // asks gets 0 again.
  m_environCount = 0;
  MakeGimmickList();
  StartLoadModel();
  WaitLoadModel();
  CreateObject();
  m_deleteQueue.clear();
  return true;
}

// Passes the new floor to the gimmicks, then sets up the whirlpools: key worlds switch the mermaid
// throw off, other maps choose one whirlpool for the monster.
bool FieldGimmickGenerator::InitFloor() {
  if (m_links.objects != nullptr) {
    for (std::size_t i = 0; i < m_links.objects->GetGimmickCount(); ++i) {
      if (auto* g = dynamic_cast<FieldGimmick*>(m_links.objects->GetGimmick(static_cast<int>(i)))) g->InitFloor();
    }
  }
  if (m_links.customKey && m_links.customKey())
    FobidEddyingBlowMermaid();
  else
    SetUpEddyingKing();
  return true;
}

void FieldGimmickGenerator::ExitFloor() {
  if (m_links.objects == nullptr) return;
  for (std::size_t i = 0; i < m_links.objects->GetGimmickCount(); ++i) {
    if (auto* g = dynamic_cast<FieldGimmick*>(m_links.objects->GetGimmick(static_cast<int>(i)))) g->ExitFloor();
  }
}

void FieldGimmickGenerator::ExitMap() {
  // Gimmicks are deleted before their models are released, as in UpdateDeleteGimmick.
  if (m_links.objects != nullptr) m_links.objects->DeleteGimmickAll();
  if (m_links.res != nullptr) m_links.res->ReleaseGimmickAll();
  m_placements.clear();
  m_deleteQueue.clear();
  m_environCount = 0;
}

void FieldGimmickGenerator::Update() { UpdateDeleteGimmick(); }

// --- whirlpools ---

void FieldGimmickGenerator::SetUpEddyingKing() {
  std::vector<FieldGimmick*> all;
  GetGimmick(kEddyingDef, all);
  std::vector<FieldGimmickEddying*> choice;
  for (FieldGimmick* g : all) {
    // The cast matters while a demo is loaded: its gimmicks can carry the whirlpool definition yet
    // be of the demo class, and they are left out here.
    if (auto* e = dynamic_cast<FieldGimmickEddying*>(g)) choice.push_back(e);
  }
  if (choice.empty()) return;
  // With flag 146 set, whirlpools with event bits 183 and 184 drop out. From three with bits 182,
  // 183 and 184, just the first would remain.
  if (SynGame_GetEvtBitFlg(146) != 0) {
    std::vector<FieldGimmickEddying*> left;
    for (FieldGimmickEddying* e : choice) {
      if (e->GetMnsEvtBitNumber() != 183 && e->GetMnsEvtBitNumber() != 184) left.push_back(e);
    }
    choice.swap(left);
  }
  // The filter may have removed the last candidate, and the random pick below needs at least one.
  if (choice.empty()) return;
  choice[static_cast<std::size_t>(Vop::Random::RandInt(static_cast<int>(choice.size())))]->SetUpMonster();
}

void FieldGimmickGenerator::FobidEddyingBlowMermaid() {
  std::vector<FieldGimmick*> all;
  GetGimmick(kEddyingDef, all);
  for (FieldGimmick* g : all) {
    if (auto* e = dynamic_cast<FieldGimmickEddying*>(g)) e->SetMermaidThrow(false);
  }
}
