/*
 * Turns the named locators of a map model into records the field can query: map change points,
 * ladders, sliders, walk-downs, jump-outs, waterfalls, eddies, craters and bridge ends.
 * ReadLocators picks a record type from the first letters of a name, and the Add functions read
 * further numbers and letters from fixed positions in it. Once all locators are in, the Check
 * functions join related records, by list position or, for waterfalls, by letter. Everything lives
 * in m_info, which ExitMap clears before the next map is read.
 */
#include "Tarno/Field/FieldPlace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Graphics/NullModel.h"
#include "Math/Angle.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldResManager.h"

namespace {

using Vop::Mobile::Matrix44;
using Vop::Mobile::Vector3;

constexpr float kPi = 3.14159265358979f;
// Added to a point's depth on arrival, so a player placed at a sphere point stands 15 units
// outside the sphere instead of touching it again.
constexpr float kArrivalGap = 15.0f;
constexpr float kLineRadius = 5.0f;
constexpr float kHoleRadius = 3.0f;
constexpr float kWaterFallRadius = 3.0f;
// The float whose bits are 0x4EFF0000: the bound the nearest-terminal search starts from.
constexpr float kFarBound = 2139095040.0f;

// Names come from outside files: a position past the end reads as absent.
char ch(const char* name, std::size_t i) {
  const std::size_t n = std::strlen(name);
  return i < n ? name[i] : '\0';
}

// The decimal number from position i as the names write it, held inside the int range.
int numberFrom(const char* name, std::size_t i) {
  // Without this test strtol would start beyond the terminator. An absent number and a written 0
  // both read as 0.
  if (i >= std::strlen(name)) return 0;
  const long v = std::strtol(name + i, nullptr, 10);
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Three digits from position i, or -1 when any of them is not a digit.
int threeDigits(const char* name, std::size_t i) {
  int v = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const char c = ch(name, i + k);
    // ch gives '\0' past the end, so a name that stops early fails the digit test too: "007" gives
    // 7, "07" gives -1.
    if (!isDigit(c)) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The five characters of a map key from position 2, shorter when the name ends first.
std::string keyAt(const char* name) {
  std::string key;
  for (std::size_t i = 2; i < 7 && ch(name, i) != '\0'; ++i) key += ch(name, i);
  return key;
}

int entryAt(const char* name) {
  // 'A' is entry 0 and 'C' entry 2. A missing or other character also gives 0, the same as 'A'.
  const char c = ch(name, 7);
  return c >= 'A' && c <= 'Z' ? c - 'A' : 0;
}

// Elements 12 to 14 hold the translation, 0 to 2 the x axis and 8 to 10 the z axis. The axis
// lengths carry the locator's scale, which is how a locator states its width and depth.
Vector3 translationOf(const Matrix44& m) { return Vector3(m.m[12], m.m[13], m.m[14]); }
float xLength(const Matrix44& m) { return std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]); }
float zLength(const Matrix44& m) { return std::sqrt(m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10]); }
float angleOf(const Matrix44& m) { return m.m[8] != 0.0f && m.m[10] != 0.0f ? std::atan2(m.m[8], m.m[10]) : 0.0f; }

// Angles run from +z towards +x: turning (0, 0, 1) by a gives (sin a, 0, cos a), the direction
// angleOf measures.
Vector3 rotY(const Vector3& v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

// half is the distance from the centre to either end, so the segment is twice as long. At (10, 0,
// 0) with half 4 and angle 0 it runs from x 14 to x 6.
void setCapsule(HitObj* hit, float radius, const Vector3& pos, float half, float angle) {
  const Vector3 v = rotY(Vector3(half, 0.0f, 0.0f), angle);
  const HitObj::LineParam line{pos.x + v.x, pos.y + v.y, pos.z + v.z, pos.x - v.x, pos.y - v.y, pos.z - v.z};
  hit->SetLine(radius, line);
}

void copyName(char (&out)[32], const char* name) {
  // Clearing all 32 bytes first leaves the last one as terminator, since at most 31 characters are
  // copied.
  std::memset(out, 0, sizeof out);
  std::strncpy(out, name, sizeof out - 1);
}

int soundIdOf(int number) {
  switch (number) {
    case 43: return 0x1000141;
    case 53: return 0x1000143;
    case 101: return 0x100014B;
    case 154: return 0x100015D;
    case 172: return 0x1000165;
    case 173: return 0x1000166;
    default: return 0;
  }
}

struct ChangeCode {
  const char* code;
  int motion;
  int kind;
};
// The two letters at positions 9 and 10 of a change point's name select a row; a code not listed
// leaves motion and kind at their defaults. Kinds 5 and 6, from "hu" and "hd", later have their
// hit volume shrunk to a sphere of radius 0.
constexpr ChangeCode kChangeCodes[] = {{"ru", 1, 1}, {"dr", 9, 2}, {"st", 0, 3}, {"fa", 0, 4}, {"hu", 4, 5},
                                       {"hd", 7, 6}, {"ef", 0, 7}, {"wm", 26, 8}, {"sm", 19, 10}};

template <typename T, typename Pred>
void removeIf(std::vector<T>& list, Pred pred) {
  // remove_if moves the survivors forward in their old order and erase cuts off the tail, so
  // positions after a removed entry shift down.
  list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

}  // namespace

void FieldPlace::MapInfo::Reset() {
  changes.clear();
  ladders.clear();
  sliders.clear();
  downWalks.clear();
  jumpOuts.clear();
  bridgeStart.reset();
  bridgeEnd.reset();
  bridgeTerminals.clear();
  eddies.clear();
  craters.clear();
  waterFalls.clear();
}

FieldPlace::FieldPlace() = default;
FieldPlace::FieldPlace(Links links) : m_links(std::move(links)) {}
FieldPlace::~FieldPlace() = default;

int FieldPlace::InitMap() {
  // Eddies are kept in three numbered lists, which must exist before a point is added to one.
  m_info.eddies.assign(3, {});
  InitMapChange();
  return 1;
}

void FieldPlace::InitMapChange() {
  const char* key = m_links.mapKey ? m_links.mapKey() : nullptr;
  if (key == nullptr || m_links.resMan == nullptr) return;
  const auto file = m_links.resMan->getMapNullData(key);
  NullModel locators;
  // The records take positions by value and copy the names they keep, so nothing refers to the
  // file or the locators after this function returns.
  if (file == nullptr || !locators.Create(file.get())) return;
  ReadLocators(locators);
}

// Records are appended to what the lists already hold, so reading a second map without ExitMap in
// between would mix the points of both.
void FieldPlace::ReadLocators(const NullModel& locators) {
  if (m_info.eddies.size() != 3) m_info.eddies.assign(3, {});
  for (int i = 0; i < locators.GetCount(); ++i) {
    const char* name = locators.GetName(i);
    const Matrix44* m = locators.GetMatrix(i);
    if (name == nullptr || m == nullptr) continue;
    const char a = ch(name, 0), b = ch(name, 1);
    switch (a) {
      case 'c':
        if (b == 'r') AddMeteorCratorPoint(m);
        else if (b == '_') AddBridgeTerminal(m);
        break;
      case 'd':
      case 'u':
        // A 'u' locator is stored as the lower end of a ladder and a 'd' locator as the other;
        // both go into one list and are told apart by last.
        if (b == '_') AddLadderInfo(name, m, a == 'u');
        break;
      // The four slider letters are not checked against a second one; AddSliderInfo itself drops
      // names without three digits at position 9. The kinds form a chain: 0 start, 1 relay, 2
      // jump, 3 landing.
      case 'e': AddSliderInfo(name, m, 3, 0.0f); break;
      case 'j': AddSliderInfo(name, m, 2, 0.0f); break;
      case 'r': AddSliderInfo(name, m, 1, 0.0f); break;
      case 's': AddSliderInfo(name, m, 0, 0.0f); break;
      case 'f':
        if (b == 'p') AddEddyingPoint(name, m);
        else if (b == '_') AddJumpOutInfo(name, m);
        break;
      case 'i':
      case 'o':
        if (b == '_') AddDownWalkInfo(name, m);
        break;
      case 'w':
        if (b == '_') AddMapChangeInfo(name, m);
        else if (b == 'f') AddWaterFallSlider(name, m);
        break;
      default: break;
    }
  }
  // Partners may appear in any order in the model, so linking waits until all of them have been
  // read.
  CheckLadderPair();
  CheckDownWalkPair();
  CheckSliderPair();
  CheckWaterFallRelay();
}

void FieldPlace::ExitMap() { m_info.Reset(); }

void FieldPlace::AddMapChangeInfo(const char* name, const Matrix44* matrix) {
  if (name == nullptr || matrix == nullptr) return;
  ChangeInfo p;
  p.position = translationOf(*matrix);
  p.radius = xLength(*matrix);
  p.angle = angleOf(*matrix);
  copyName(p.name, name);
  bool sphere = false;
  int row = 0;
  // Row 0 stands for "no warp", so the search starts at 1. Only the row's own length is compared,
  // and the first matching prefix wins; a row whose name begins another row's name must therefore
  // come after it.
  for (int r = 1; r < kWarpRows; ++r) {
    if (std::strncmp(name, WARP_TABLE[r].name, std::strlen(WARP_TABLE[r].name)) == 0) {
      row = r;
      break;
    }
  }
  if (row != 0) {
    const WarpRow& w = WARP_TABLE[row];
    // Of the warp rows only 14 is a sphere; the others get a capsule across the locator's x axis.
    sphere = row == 14;
    p.warpNo = row;
    p.kind = w.kind;
    p.motion = w.motion;
    p.soundId = w.soundId;
    p.handler = w.handler;
    p.enabled = !w.startDisabled;
  } else {
    // An ordinary point spells its data by position. "w_m0101BSru_043" reads as map key "m0101",
    // entry 1, a sphere, code "ru" with motion 1 and kind 1, and sound number 43. A name with
    // neither S nor L at position 8 is no change point and is dropped.
    const char hit = ch(name, 8);
    if (hit != 'S' && hit != 'L') return;
    sphere = hit == 'S';
    const std::string key = keyAt(name);
    p.targetMap = FieldMap::GetMapId(key);
    // A point that leads to an unknown map is dropped, as it would have no destination.
    if (p.targetMap < 0) return;
    FieldFloorData::CommonMapInfo info;
    p.pointOption = FieldFloorData::GetCommonMapInfo(key.c_str(), &info) ? info.naviMapNo : -1;
    p.entry = entryAt(name);
    const char c0 = ch(name, 9), c1 = ch(name, 10);
    for (const ChangeCode& code : kChangeCodes) {
      if (c0 == code.code[0] && c1 == code.code[1]) {
        p.motion = code.motion;
        p.kind = code.kind;
        break;
      }
    }
    p.soundId = soundIdOf(numberFrom(name, 12));
  }
  if (sphere) {
    // depth is what the arrival position is later measured from: the radius for a sphere, the z
    // length of the locator for a capsule.
    p.hit.SetSphere(p.radius, p.position.x, p.position.y, p.position.z);
    p.depth = p.radius;
  } else {
    setCapsule(&p.hit, kLineRadius, p.position, p.radius, p.angle);
    p.depth = zLength(*matrix);
  }
  // The ladder kinds are taken standing on the point.
  if (row == 0 && (p.kind == 5 || p.kind == 6)) p.hit.SetSphere(0.0f, p.position.x, p.position.y, p.position.z);
  // Comes last so that it overrides the start state of a warp row as well; the points then stay
  // off until SetMapChangeNullEnable turns them on one by one.
  if (m_links.pointsStartDisabled && m_links.pointsStartDisabled()) p.enabled = false;
  m_info.changes.push_back(p);
}

void FieldPlace::RemoveMapChangeInfo(const char* name) {
  if (name == nullptr) return;
  const int target = FieldMap::GetMapId(keyAt(name));
  const int entry = entryAt(name);
  // Only map and entry are compared, so the shape, code and sound in the given name do not matter,
  // and each point with that pair goes.
  removeIf(m_info.changes, [&](const ChangeInfo& p) { return p.targetMap == target && p.entry == entry; });
}

void FieldPlace::SetMapChangeNullEnable(const char* name, bool enable) {
  if (name == nullptr) return;
  for (ChangeInfo& p : m_info.changes) {
    // The whole name has to match, not just its beginning, and only the first match is switched.
    if (std::strncmp(p.name, name, sizeof p.name) == 0) {
      p.enabled = enable;
      return;
    }
  }
}

const FieldPlace::ChangeInfo* FieldPlace::GetMapChangeInfo(int i) const { return at(m_info.changes, i); }

void FieldPlace::GetStartInfo(Vector3* pos, float* dir) const {
  if (!m_info.changes.empty()) {
    GetMapChangeStartInfoForPlayer(pos, dir, &m_info.changes.front());
    return;
  }
  // With no change point on the map the player starts 50 units above the origin.
  if (pos != nullptr) *pos = Vector3(0.0f, 50.0f, 0.0f);
  if (dir != nullptr) *dir = 0.0f;
}

// Places the player in front of a point, turned away from it. A point at (0, 0, 100) with angle 0
// and depth 10 gives a half turn and a step of 25, so the player stands at (0, 0, 75). A null
// point leaves both outputs as they were, which the callers that search by route rely on.
void FieldPlace::GetMapChangeStartInfoForPlayer(Vector3* pos, float* dir, const ChangeInfo* point) {
  if (point == nullptr) return;
  const float d = Vop::AdjustAngle(point->angle + kPi);
  if (dir != nullptr) *dir = d;
  if (pos != nullptr) *pos = point->position + rotY(Vector3(0.0f, 0.0f, point->depth + kArrivalGap), d);
}

const FieldPlace::ChangeInfo* FieldPlace::GetMapChangeStartInfo_Route(int map, int entry) const {
  for (const ChangeInfo& p : m_info.changes) {
    if (p.targetMap == map && p.entry == entry) return &p;
  }
  return nullptr;
}

void FieldPlace::GetMapChangeStartInfo_Route(Vector3* pos, float* dir, int map, int entry) const {
  // When no point matches, the lookup gives null and the caller's values stay untouched, so they
  // should be set beforehand.
  GetMapChangeStartInfoForPlayer(pos, dir, GetMapChangeStartInfo_Route(map, entry));
}

void FieldPlace::GetMapChangeStartInfo_ExtraChange(Vector3* pos, float* dir, int number) const {
  for (const ChangeInfo& p : m_info.changes) {
    if (p.warpNo == number) {
      GetMapChangeStartInfoForPlayer(pos, dir, &p);
      return;
    }
  }
}

bool FieldPlace::GetKeyQuestGoal(Vector3* pos, float* radius) const {
  // The link writes to locals, so the caller's values change only when there is a goal.
  Vector3 p;
  float r = 0.0f;
  if (!m_links.keyQuestGoal || !m_links.keyQuestGoal(&p, &r)) return false;
  if (pos != nullptr) *pos = p;
  if (radius != nullptr) *radius = r;
  return true;
}

void FieldPlace::GetTargetChangeInfo(int row, TargetChangeInfo* info) {
  // Row 0 is not a warp and some rows may have no handler; in these cases info is left as it was.
  if (info == nullptr || row < 1 || row >= kWarpRows || WARP_TABLE[row].handler == nullptr) return;
  WARP_TABLE[row].handler(info);
}

int FieldPlace::GetNextPlayerPosType(int startNumber) {
  // Tested first because 14 also lies within 1 to 25. So 14 gives 5, 7 gives 4, and 0 or 26 gives
  // 1.
  if (startNumber == 14) return 5;
  if (startNumber >= 1 && startNumber <= 25) return 4;
  return 1;
}

FieldPlace::TargetChangeInfo FieldPlace::MakeTargetChangeInfo(const ChangeInfo& point) {
  TargetChangeInfo t;
  t.direction = point.angle;
  t.position = point.position;
  t.targetMap = point.targetMap;
  t.entry = point.entry;
  t.motion = point.motion;
  t.soundId = point.soundId;
  t.kind = point.kind;
  t.warpNo = point.warpNo;
  t.pointOption = point.pointOption;
  return t;
}

// --- place records ---

void FieldPlace::AddLadderInfo(const char* name, const Matrix44* matrix, bool lowerEnd) {
  if (name == nullptr || matrix == nullptr) return;
  LadderInfo l;
  l.angle = angleOf(*matrix);
  l.position = translationOf(*matrix);
  l.radius = zLength(*matrix);
  // Both ends of a ladder carry the same number from position 9, and CheckLadderPair joins them by
  // it.
  l.group = numberFrom(name, 9);
  l.last = lowerEnd ? 1 : 0;
  l.hit.SetSphere(l.radius, l.position.x, l.position.y, l.position.z);
  m_info.ladders.push_back(l);
}

void FieldPlace::AddSliderInfo(const char* name, const Matrix44* matrix, int kind, float radius) {
  if (name == nullptr || matrix == nullptr) return;
  const int group = threeDigits(name, 9);
  if (group < 0) return;
  int relay = -1;
  if (kind == 1) {
    // Only a relay needs a second number, its place in the chain; a relay without one could not be
    // ordered and is dropped. For the other kinds last stays -1.
    relay = threeDigits(name, 13);
    if (relay < 0) return;
  }
  LadderInfo l;
  l.angle = angleOf(*matrix);
  l.position = translationOf(*matrix);
  // A radius of 0 means "take it from the locator's z length", which is what ReadLocators asks
  // for.
  l.radius = radius != 0.0f ? radius : zLength(*matrix);
  l.kind = kind;
  l.group = group;
  l.last = relay;
  m_info.sliders.push_back(l);
}

void FieldPlace::AddDownWalkInfo(const char* name, const Matrix44* matrix) {
  if (name == nullptr || matrix == nullptr) return;
  plMotPtInfo h;
  h.angle = angleOf(*matrix);
  h.position = translationOf(*matrix);
  h.length = zLength(*matrix);
  // 'o' and 'i' locators share one list; the flag keeps which side it was, and the number from
  // position 7 ties the two together.
  h.flag = ch(name, 0) == 'o' ? 1 : 0;
  setCapsule(&h.hit, kHoleRadius, h.position, h.length, h.angle);
  h.number = numberFrom(name, 7);
  m_info.downWalks.push_back(h);
}

void FieldPlace::AddJumpOutInfo(const char* name, const Matrix44* matrix) {
  if (name == nullptr || matrix == nullptr) return;
  plMotPtInfo j;
  j.angle = angleOf(*matrix);
  j.position = translationOf(*matrix);
  j.length = zLength(*matrix);
  // Jump-outs use the same record type as walk-downs but have no partner, so the flag is set to
  // neither side and no Check function visits them.
  j.flag = -1;
  j.hit.SetSphere(j.length, j.position.x, j.position.y, j.position.z);
  j.number = numberFrom(name, 7);
  m_info.jumpOuts.push_back(j);
}

int FieldPlace::GetWaterFallPoint(const char* name) {
  // All three characters must be there before they are copied. "wf_012_b" gives 12, and a name
  // that ends earlier gives -1.
  if (name == nullptr || ch(name, 3) == '\0' || ch(name, 4) == '\0' || ch(name, 5) == '\0') return -1;
  const char digits[4] = {name[3], name[4], name[5], '\0'};
  return static_cast<int>(std::strtol(digits, nullptr, 10));
}

void FieldPlace::AddWaterFallSlider(const char* name, const Matrix44* matrix) {
  if (name == nullptr || matrix == nullptr) return;
  WaterFallInfo w;
  w.angle = angleOf(*matrix);
  w.position = translationOf(*matrix);
  w.halfWidth = xLength(*matrix);
  w.group = GetWaterFallPoint(name);
  // The letter orders the falls of a group: 'a' is 0, 'b' is 1, and -1 means the name has none.
  w.letter = ch(name, 7) != '\0' ? ch(name, 7) - 'a' : -1;
  setCapsule(&w.hit, kWaterFallRadius, w.position, w.halfWidth, w.angle);
  m_info.waterFalls.push_back(w);
}

void FieldPlace::AddEddyingPoint(const char* name, const Matrix44* matrix) {
  if (name == nullptr || matrix == nullptr) return;
  // Characters '1' to '3' select lists 0 to 2; anything else is rejected before it can be used as
  // an index.
  const int list = ch(name, 8) - '1';
  if (list < 0 || list > 2) return;
  if (m_info.eddies.size() != 3) m_info.eddies.resize(3);
  EddyingPointInfo e;
  e.position = translationOf(*matrix);
  copyName(e.name, name);
  e.end = ch(name, 9) == 'e';
  m_info.eddies[static_cast<std::size_t>(list)].push_back(e);
}

void FieldPlace::AddBridgeTerminal(const Matrix44* matrix) {
  if (matrix != nullptr) m_info.bridgeTerminals.push_back(translationOf(*matrix));
}

void FieldPlace::AddMeteorCratorPoint(const Matrix44* matrix) {
  if (matrix != nullptr) m_info.craters.push_back(translationOf(*matrix));
}

void FieldPlace::AddDragonBridge(const char* name, const Matrix44* matrix) {
  // The character at position 10 tells the ends apart. '1' keeps the locator's own position, while
  // '2' moves to the bridge terminal nearest to it, so the terminals have to be read before the
  // end is added.
  if (name == nullptr || matrix == nullptr) return;
  const Vector3 pos = translationOf(*matrix);
  const char c = ch(name, 10);
  if (c == '1') {
    m_info.bridgeStart = std::make_unique<Vector3>(pos);
  } else if (c == '2') {
    Vector3 end(0.0f, 0.0f, 0.0f);
    float best = kFarBound;
    for (const Vector3& t : m_info.bridgeTerminals) {
      // Height is ignored, and squared distances are enough for comparing. The search bound is
      // squared too, so a terminal more than about 46250 units away is not taken; if none
      // qualifies, the end is the origin.
      const float dx = t.x - pos.x, dz = t.z - pos.z;
      const float d = dx * dx + dz * dz;
      if (d < best) {
        best = d;
        end = t;
      }
    }
    m_info.bridgeEnd = std::make_unique<Vector3>(end);
  }
}

namespace {

// Links entries with equal keys to each other by position. Keys 3, 7, 3 give the links 2, -1 and
// 0; an entry without a partner keeps -1. Both sides are written at once, so the second is skipped
// when its turn comes.
template <typename T, typename Key>
void pairUp(std::vector<T>& list, Key key) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].link != -1) continue;
    for (std::size_t j = 0; j < list.size(); ++j) {
      if (j != i && key(list[j]) == key(list[i])) {
        list[j].link = static_cast<int32_t>(i);
        list[i].link = static_cast<int32_t>(j);
        break;
      }
    }
  }
}

}  // namespace

void FieldPlace::CheckLadderPair() {
  pairUp(m_info.ladders, [](const LadderInfo& l) { return l.group; });
}

void FieldPlace::CheckDownWalkPair() {
  pairUp(m_info.downWalks, [](const plMotPtInfo& h) { return h.number; });
}

// Links run one way, from each slider piece to the next of its group. A start looks for relay 1
// and relay n for relay n + 1; if there is none, both go on to the jump, and the jump goes to the
// landing. Start, relays 1 and 2, jump and landing at positions 0 to 4 get the links 1, 2, 3, 4
// and -1.
void FieldPlace::CheckSliderPair() {
  auto& s = m_info.sliders;
  auto find = [&s](std::size_t self, auto pred) -> int32_t {
    for (std::size_t j = 0; j < s.size(); ++j) {
      if (j != self && pred(s[j])) return static_cast<int32_t>(j);
    }
    return -1;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].link != -1) continue;
    const int32_t group = s[i].group;
    int32_t next = -1;
    if (s[i].kind == 0 || s[i].kind == 1) {
      const int32_t relay = s[i].kind == 0 ? 1 : s[i].last + 1;
      next = find(i, [&](const LadderInfo& o) { return o.kind == 1 && o.group == group && o.last == relay; });
      if (next == -1) next = find(i, [&](const LadderInfo& o) { return o.kind == 2 && o.group == group; });
    } else if (s[i].kind == 2) {
      next = find(i, [&](const LadderInfo& o) { return o.kind == 3 && o.group == group; });
    }
    s[i].link = next;
  }
}

void FieldPlace::CheckWaterFallRelay() {
  ResetWaterFallNextRelay();
  auto& w = m_info.waterFalls;
  // Sorting puts the falls of a group side by side in letter order, so the next entry is the next
  // relay. Gaps do no harm: letters 0, 2 and 3 lead from 0 to 2 and from 2 to 3.
  std::stable_sort(w.begin(), w.end(), [](const WaterFallInfo& a, const WaterFallInfo& b) {
    return a.group != b.group ? a.group < b.group : a.letter < b.letter;
  });
  // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i].nextLetter == -1 && w[i + 1].group == w[i].group) w[i].nextLetter = w[i + 1].letter;
  }
}

void FieldPlace::SetYukiyaMammothSliderPair(int groupA, int groupB) {
  auto& s = m_info.sliders;
  int landing = -1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].kind == 3 && (s[i].group == groupA || s[i].group == groupB)) {
      // The first landing found in either group is moved into groupA, and the jump of groupA is
      // then pointed at it. Links of other pieces stay as they are, and with no such landing
      // nothing changes.
      s[i].group = groupA;
      landing = static_cast<int>(i);
      break;
    }
  }
  if (landing < 0) return;
  for (LadderInfo& l : s) {
    if (l.kind == 2 && l.group == groupA) {
      l.link = landing;
      return;
    }
  }
}

void FieldPlace::ResetWaterFallNextRelay() {
  for (WaterFallInfo& w : m_info.waterFalls) w.nextLetter = -1;
}

void FieldPlace::RemoveLadderInfo(const char* name) {
  if (name == nullptr) return;
  const int pair = numberFrom(name, 9);
  // Both ends carry the number, so one name removes the whole ladder.
  removeIf(m_info.ladders, [pair](const LadderInfo& l) { return l.group == pair; });
}

void FieldPlace::RemoveSliderInfo(const char* name) {
  if (name == nullptr) return;
  const char c = ch(name, 11);
  const int group = isDigit(c) ? c - '0' : 0;
  removeIf(m_info.sliders, [group](const LadderInfo& l) { return l.group == group; });
}

void FieldPlace::RemoveWaterFallSlider(const char* name) {
  if (name == nullptr) return;
  const int group = GetWaterFallPoint(name);
  // The letter in the name plays no part: the group goes as a whole, so no remaining fall names a
  // next letter that was removed.
  removeIf(m_info.waterFalls, [group](const WaterFallInfo& w) { return w.group == group; });
}

void FieldPlace::RemoveEddyingPoint(const char* name) {
  if (name == nullptr) return;
  const std::size_t n = std::strlen(name);
  for (auto& list : m_info.eddies) {
    // Only as many characters as the given name has are compared, so a shared beginning removes
    // several points at once, from all three lists.
    removeIf(list, [&](const EddyingPointInfo& e) { return std::strncmp(e.name, name, n) == 0; });
  }
}

void FieldPlace::RemoveDragonBridge(const char* name) {
  if (name == nullptr) return;
  const char c = ch(name, 10);
  // Just the chosen end is dropped; the terminals stay, so AddDragonBridge can set it again.
  if (c == '1') m_info.bridgeStart.reset();
  else if (c == '2') m_info.bridgeEnd.reset();
}

int FieldPlace::GetNextRelayWaterFallInfo(int i) const {
  const WaterFallInfo* w = GetWaterFallInfo(i);
  if (w == nullptr) return 0;
  if (w->nextLetter == -1) return -1;
  // The record stores the letter of the next fall, not its position, because sorting and removal
  // move entries. The position is looked up afresh each time.
  return GetNextRelayWaterFallInfo(w->group, w->nextLetter);
}

int FieldPlace::GetNextRelayWaterFallInfo(int group, int letter) const {
  for (std::size_t j = 0; j < m_info.waterFalls.size(); ++j) {
    if (m_info.waterFalls[j].group == group && m_info.waterFalls[j].letter == letter) return static_cast<int>(j);
  }
  // No fall of that group and letter is in the list.
  return -1;
}
