/*
 * Turns the giant-monster table into typed records for one map. Init reads the file and hands its
 * text to Load, which clears the old values, parses the text into a table and passes that to
 * ReadData. ReadData takes the common row named after the map key, then makes the one block of the
 * map's area and fills it through Reader, which looks entries up by name. Everything is copied
 * out, since the table lives only as long as Load. Blocks of the other areas stay null, so users
 * must go by the map id or test the pointer.
 */
#include "Tarno/Field/FieldTeraMonsterData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "App/MainFile.h"
#include "Script/ConstRes.h"

using namespace TeraMonsDataDefs;

namespace {

// The position in this array is the map id. ReadData's switch and the manager's
// CreateTeraController depend on the order, and each string is also the name of the map's common
// row in the table.
constexpr const char* kMapKeys[7] = {"AWA01", "ADD01", "ADD02", "ADD03", "BWA01", "CWA01", "MAA10"};

// Readers of one block: every value is read by its own type; a missing one stays 0.
struct Reader {
  // Held by reference, so a Reader must not outlive the table it was made from.
  const Vop::ConstRes& t;

  int i(const char* name) const { return t.Int(name); }
  float f(const char* name) const { return t.Float(name); }
  // For float fields whose table entry is read as an integer: the entry 30 becomes 30.0.
  float iToF(const char* name) const { return static_cast<float>(t.Int(name)); }
  // For integer fields whose table entry is read as a float; the fraction is dropped, so 12.9
  // becomes 12 and -12.9 becomes -12.
  int fToI(const char* name) const { return truncate(t.Float(name)); }
  std::string s(const char* name) const { return t.Str(name); }
  // N comes from the destination array, so the size declared in the record decides how many
  // entries are read. Resizing a field there changes the read here without any other edit.
  template <std::size_t N>
  void ints(const char* name, int32_t (&out)[N]) const {
    for (std::size_t k = 0; k < N; ++k) out[k] = t.IntFromArray(name, static_cast<int>(k));
  }
  template <std::size_t N>
  void floats(const char* name, float (&out)[N]) const {
    for (std::size_t k = 0; k < N; ++k) out[k] = t.FloatFromArray(name, static_cast<int>(k));
  }
  template <std::size_t N>
  void intsToFloats(const char* name, float (&out)[N]) const {
    for (std::size_t k = 0; k < N; ++k) out[k] = static_cast<float>(t.IntFromArray(name, static_cast<int>(k)));
  }
  template <std::size_t N>
  void strs(const char* name, std::string (&out)[N]) const {
    for (std::size_t k = 0; k < N; ++k) out[k] = t.StrFromArray(name, static_cast<int>(k));
  }
  // Gathers parallel arrays into records: entry k of each array belongs to effect k. For the group
  // "WALK" the ids come from "BWA01_WALK_EFFECT" and the x offsets from "BWA01_WALK_EFFECT_POS_X".
  // With rotation false the _ROT_Y array is not asked for and rotY is 0.
  template <std::size_t N>
  void effects(const char* group, EFC_COOP (&out)[N], bool rotation) const {
    const std::string p = std::string("BWA01_") + group + "_EFFECT";
    for (std::size_t k = 0; k < N; ++k) {
      const int n = static_cast<int>(k);
      EFC_COOP& e = out[k];
      e.effect = t.IntFromArray(p.c_str(), n);
      e.start = t.FloatFromArray((p + "_START").c_str(), n);
      e.x = t.FloatFromArray((p + "_POS_X").c_str(), n);
      e.y = t.FloatFromArray((p + "_POS_Y").c_str(), n);
      e.z = t.FloatFromArray((p + "_POS_Z").c_str(), n);
      e.scale = t.FloatFromArray((p + "_SCALE").c_str(), n);
      e.rotY = rotation ? t.FloatFromArray((p + "_ROT_Y").c_str(), n) : 0.0f;
      // The level is read as a float although the record keeps it as an integer.
      e.level = truncate(t.FloatFromArray((p + "_LEVEL").c_str(), n));
    }
  }
  // Towards zero, with values beyond the 32-bit range held at its ends rather than undefined.
  static int truncate(float v) {
    // Only NaN differs from itself. It has to be caught first, because it fails both range tests
    // below and would reach the cast, where the result is undefined.
    if (!(v == v)) return 0;
    // 2147483520 is the largest float below 2^31; the next one, 2147483648, no longer fits an int.
    if (v >= 2147483520.0f) return 2147483520;
    // Written as a subtraction because 2147483648 does not fit an int literal, so negating it
    // would not give an int.
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
  }
};

void readAWA01(const Reader& r, AWA01_DATA* d) {
  r.ints("AWA01_APPEAR_POINT", d->appearPoint);
  r.ints("AWA01_SLEEP_POINT", d->sleepPoint);
  d->appearAddFrame = r.f("AWA01_APPEAR_ADD_FRAME");
  d->appearRangeFrame = r.f("AWA01_APPEAR_RANGE_FRAME");
  d->appearRadius = r.f("AWA01_APPEAR_RADIUS");
  d->appearDeleteDist = r.f("AWA01_APPEAR_DELETE_DIST");
  d->sleepDeleteDist = r.f("AWA01_SLEEP_DELETE_DIST");
  r.strs("AWA01_FOOT_BONE_NAME", d->footBoneName);
  r.floats("AWA01_FOOT_WALK_FRAME", d->footWalkFrame);
  d->footSeDist = r.f("AWA01_FOOT_SE_DIST");
  r.ints("AWA01_EARTH_QUAKE_TIME", d->quakeTime);
  r.ints("AWA01_EARTH_QUAKE_CYCLE", d->quakeCycle);
  // The powers are integers in the table but floats in the record, unlike the times, cycles and
  // distances around them.
  r.intsToFloats("AWA01_EARTH_QUAKE_POWER", d->quakePower);
  r.ints("AWA01_EARTH_QUAKE_DIST", d->quakeDist);
  d->footEffectDist = r.f("AWA01_FOOT_EFFECT_DIST");
  d->animSkipDist = r.f("AWA01_ANIM_SKIP_DIST");
  r.floats("AWA01_ANIM_SKIP_AREA_MIN", d->animSkipAreaMin);
  r.floats("AWA01_ANIM_SKIP_AREA_MAX", d->animSkipAreaMax);
  d->animSkipRadius = r.f("AWA01_ANIM_SKIP_RADIUS");
  // Giant-monster points carry a two-digit index: past 98 a point's run (from 2 + point * n)
  // reaches none more, and a larger count would only overflow it.
  d->playerPosNum = std::clamp(r.i("PLAYER_POS_NUM"), 0, 98);
  d->playerCorrectDist = r.f("PLAYER_CORRECT_DIST");
  r.strs("AWA01_HIT_BONE_NAME", d->hitBoneName);
  r.floats("AWA01_HIT_RADIUS", d->hitRadius);
}

void readADD01(const Reader& r, ADD01_DATA* d) {
  // Read as an integer here, while AWA01_APPEAR_ADD_FRAME is read as a float; both records keep a
  // float. Entries with like endings can differ in type between areas, so a reader call should not
  // be copied from one block to another unchecked.
  d->appearAddFrame = r.iToF("ADD01_APPEAR_ADD_FRAME");
  d->appearRangeFrame = r.f("ADD01_APPEAR_RANGE_FRAME");
  r.floats("ADD01_POINT_DIR", d->pointDir);
  d->oasisTrans = r.f("ADD01_OASIS_TRANS");
  r.floats("ADD01_OASIS_WATER_LEVEL", d->oasisWaterLevel);
}

void readADD02(const Reader& r, ADD02_DATA* d) {
  r.floats("ADD02_POINT_DIR", d->pointDir);
  d->footSeVolume = r.f("ADD02_FOOT_SE_VOLUME");
  d->quakeFrame = r.i("ADD02_EARTH_QUAKE_FRAME");
  d->quakeTime = r.i("ADD02_EARTH_QUAKE_TIME");
  d->quakeCycle = r.i("ADD02_EARTH_QUAKE_CYCLE");
  // An integer entry in this block; ADD03 reads its quake power as a float.
  d->quakePower = r.iToF("ADD02_EARTH_QUAKE_POWER");
  d->camQuakeTime = r.i("ADD02_CAM_EARTH_QUAKE_TIME");
  d->camQuakeCycle = r.i("ADD02_CAM_EARTH_QUAKE_CYCLE");
  d->camQuakePower = r.iToF("ADD02_CAM_EARTH_QUAKE_POWER");
  r.floats("ADD02_MOVE_ACTION_WAIT_PARAM", d->waitParam);
  r.floats("ADD02_MOVE_ACTION_DOWN_PARAM", d->downParam);
  r.floats("ADD02_MOVE_ACTION_KEEP_PARAM", d->keepParam);
  r.floats("ADD02_MOVE_ACTION_UP_PARAM", d->upParam);
  r.floats("ADD02_OASIS_TRANS", d->oasisTrans);
}

void readADD03(const Reader& r, ADD03_DATA* d) {
  d->productionFrame = r.i("ADD03_PRODUCTION_FRAME");
  d->quakeTime = r.i("ADD03_EARTH_QUAKE_TIME");
  d->quakeCycle = r.i("ADD03_EARTH_QUAKE_CYCLE");
  d->quakePower = r.f("ADD03_EARTH_QUAKE_POWER");
  d->footSeVol = r.i("ADD03_FOOT_SE_VOL");
  d->footSePan = r.i("ADD03_FOOT_SE_PAN");
}

void readBWA01(const Reader& r, BWA01_DATA* d) {
  d->satietyEnemyId = r.i("BWA01_SATUETY_ENEMY_ID");
  d->appearRadius = r.f("BWA01_APPEAR_RADIUS");
  d->walkRand = r.i("BWA01_WALK_RAND");
  d->jumpRand = r.i("BWA01_JUMP_RAND");
  d->jumpDist = r.i("BWA01_JUMP_DIST");
  d->diviWalkRand = r.i("BWA01_DIVI_WALK_RAND");
  d->jumpEventFrame = r.f("BWA01_JUMP_EVENT_FRAME");
  d->bridgeTime = r.f("BWA01_BRIDGE_TIME");
  d->sleepEncountRadius = r.f("BWA01_SLEEP_ENCOUNT_RADIUS");
  d->walkEncountRadius = r.f("BWA01_WALK_ENCOUNT_RADIUS");
  d->correctAddDist = r.f("BWA01_CORRECT_ADD_DIST");
  d->sleepCorrectDist = r.f("BWA01_SLEEP_CORRECT_DIST");
  d->walkCorrectDist = r.f("BWA01_WALK_CORRECT_DIST");
  d->levitationTime = r.f("BWA01_LEVITATION_TIME");
  r.ints("BWA01_G_GRP_ID", d->gGrpId);
  r.ints("BWA01_S_GRP_ID", d->sGrpId);
  d->sGrpMin = r.i("BWA01_S_GRP_MIN");
  d->sGrpMax = r.i("BWA01_S_GRP_MAX");
  d->hpOfs = r.f("BWA01_HP_OFS");
  d->headSeId = r.i("BWA01_HEAD_SE_ID");
  d->headSeDist = r.i("BWA01_HEAD_SE_DIST");
  d->diveSeId = r.i("BWA01_DIVE_SE_ID");
  d->diveSeDist = r.i("BWA01_DIVE_SE_DIST");
  d->diveSeUpdateRate = r.i("BWA01_DIVE_SE_UPDATE_RATE");
  d->jumpSeId = r.i("BWA01_JUMP_SE_ID");
  d->jumpSeDist = r.i("BWA01_JUMP_SE_DIST");
  d->motionFrame = r.i("BWA01_MOTION_FRAME");
  d->walkToDiviSinkStart = r.i("BWA01_WALK_TO_DIVI_SINK_START");
  d->walkToDiviSinkFrame = r.i("BWA01_WALK_TO_DIVI_SINK_FRAME");
  // The four sink and float offsets are float entries kept as whole numbers, so a fraction such as
  // 0.5 is lost and becomes 0.
  d->walkToDiviSinkOffset = r.fToI("BWA01_WALK_TO_DIVI_SINK_OFFSET");
  d->walkToDiviFloatFrame = r.i("BWA01_WALK_TO_DIVI_FLOAT_FRAME");
  d->walkToDiviFloatOffset = r.fToI("BWA01_WALK_TO_DIVI_FLOAT_OFFSET");
  d->diviToWalkSinkStart = r.i("BWA01_DIVI_TO_WALK_SINK_START");
  d->diviToWalkSinkFrame = r.i("BWA01_DIVI_TO_WALK_SINK_FRAME");
  d->diviToWalkSinkOffset = r.fToI("BWA01_DIVI_TO_WALK_SINK_OFFSET");
  d->diviToWalkFloatFrame = r.i("BWA01_DIVI_TO_WALK_FLOAT_FRAME");
  d->diviToWalkFloatOffset = r.fToI("BWA01_DIVI_TO_WALK_FLOAT_OFFSET");
  d->animSkipRadius = r.f("BWA01_ANIM_SKIP_RADIUS");
  r.floats("BWA01_ANIM_SKIP_DIST", d->animSkipDist);
  d->sleepMnsHitRadius = r.f("BWA01_SLEEP_MNS_HIT_RADIUS");
  d->walkMnsHitRadius = r.f("BWA01_WALK_MNS_HIT_RADIUS");
  r.effects("WALK", d->walk, true);
  r.effects("DIVE", d->dive, true);
  r.effects("LEVI", d->levi, true);
  // The jump group is read without rotation, so its four effects keep rotY at 0.
  r.effects("JUMP", d->jump, false);
  d->rippleX = r.f("BWA01_RIPPLE_EFFECT_POS_X");
  d->rippleY = r.f("BWA01_RIPPLE_EFFECT_POS_Y");
  d->rippleZ = r.f("BWA01_RIPPLE_EFFECT_POS_Z");
  d->rippleScale = r.f("BWA01_RIPPLE_EFFECT_SCALE");
  r.strs("BWA01_SATIETY_BONE_NAME", d->satietyBoneName);
  r.floats("BWA01_SATIETY_SCALE", d->satietyScale);
  // The spat-out groups are placed from a 10-entry order.
  if (d->sGrpMin < 0) d->sGrpMin = 0;
  // The lower bound is settled before the upper one is compared with it, which leaves 0 <= sGrpMin
  // <= sGrpMax <= 10. A table with 12 and 5 ends as 10 and 10; one with 3 and 20 ends as 3 and 10.
  if (d->sGrpMin > 10) d->sGrpMin = 10;
  if (d->sGrpMax < d->sGrpMin) d->sGrpMax = d->sGrpMin;
  if (d->sGrpMax > 10) d->sGrpMax = 10;
}

void readCWA01(const Reader& r, CWA01_DATA* d) {
  d->appearRadius = r.f("CWA01_APPEAR_RADIUS");
  d->camRadius = r.f("CWA01_CAM_RADIUS");
  d->correctDist = r.f("CWA01_CORRECT_DIST");
  d->gimmickStart = r.i("CWA01_GIMMICK_START");
  // Three distances and three speeds are read, as the record declares them.
  r.floats("CWA01_INHALE_DIST", d->inhaleDist);
  r.floats("CWA01_INHALE_SPEED", d->inhaleSpeed);
  d->sleepHeadBone = r.s("CWA01_SLEEP_HEAD_BONE");
  r.floats("CWA01_SLEEP_HEAD_OFFSET", d->sleepHeadOffset);
  d->sleepHeadScale = r.f("CWA01_SLEEP_HEAD_SCALE");
  d->sleepNoseBone = r.s("CWA01_SLEEP_NOSE_BONE");
  r.floats("CWA01_SLEEP_NOSE_OFFSET", d->sleepNoseOffset);
  d->inhaleBone = r.s("CWA01_INHALE_BONE");
  r.floats("CWA01_INHALE_OFFSET", d->inhaleOffset);
  d->waitBlendFrame = r.i("CWA01_WAIT_BLEND_FRAME");
  d->inhaleBlendFrame = r.i("CWA01_INHALE_BLEND_FRAME");
  d->sleepFrame = r.i("CWA01_SLEEP_FRAME");
  d->inhaleFrame = r.i("CWA01_INHALE_FRAME");
  d->breakFrame = r.i("CWA01_BREAK_FRAME");
  d->runawayBone = r.s("CWA01_RUNAWAY_BONE");
  d->runawayEffectFrame = r.i("CWA01_RUNAWAY_EFFECT_FRAME");
  r.floats("CWA01_RUNAWAY_EFFECT_OFFSET", d->runawayEffectOffset);
  d->animSkipRadius = r.f("CWA01_ANIM_SKIP_RADIUS");
  r.floats("CWA01_ANIM_SKIP_DIST", d->animSkipDist);
  d->footSeDist = r.f("CWA01_FOOT_SE_DIST");
  // This block has three quake entries per array where AWA01 has four; the count again follows
  // from the record.
  r.ints("CWA01_EARTH_QUAKE_TIME", d->quakeTime);
  r.ints("CWA01_EARTH_QUAKE_CYCLE", d->quakeCycle);
  r.intsToFloats("CWA01_EARTH_QUAKE_POWER", d->quakePower);
  r.ints("CWA01_EARTH_QUAKE_DIST", d->quakeDist);
  d->mnsHitRadius = r.f("CWA01_MNS_HIT_RADIUS");
}

}  // namespace

FieldTeraMonsterData::FieldTeraMonsterData() = default;
FieldTeraMonsterData::~FieldTeraMonsterData() = default;

// Needs an exact, case-sensitive match: "BWA01" gives 4, while "bwa01" or "BWA0" gives -1, as does
// null.
int FieldTeraMonsterData::GetTeraMapID(const char* mapKey) {
  if (mapKey == nullptr) return -1;
  for (int id = 0; id < 7; ++id) {
    if (std::strcmp(mapKey, kMapKeys[id]) == 0) return id;
  }
  return -1;
}

void FieldTeraMonsterData::Init(const char* mapKey) {
  // A map without giant-monster data ends here, before any file is read and without clearing
  // values already held.
  if (GetTeraMapID(mapKey) < 0) return;
  const std::string path(kPath);
  // Widens the path one char at a time, which is enough because kPath is plain ASCII.
  const std::u16string wide(path.begin(), path.end());
  const std::vector<unsigned char> text = Main::FileReadWhole(wide.c_str(), 3);
  // An empty read is reported without calling Load. A failure is only logged, so the caller goes
  // on: in the manager's InitMap the new object then has zeros and null blocks, and a controller
  // is still made.
  if (text.empty() || !Load(mapKey, text.data(), text.size())) {
    std::fprintf(stderr, "giant monster data \"%s\" not read for %s\n", kPath, mapKey);
  }
}

bool FieldTeraMonsterData::Load(const char* mapKey, const void* text, std::size_t size) {
  // Clearing comes before any check, so a failed load leaves zeros, and loading for another map
  // leaves no block of the previous area behind.
  Exit();
  Vop::ConstRes table;
  if (text == nullptr || size == 0 || !table.Load(text, size)) return false;
  // The result tells only whether the text loaded: a key without an id makes ReadData return at
  // once, and Load still gives true.
  ReadData(mapKey, table);
  return true;
}

// Does not clear first; a direct caller that changes maps needs Exit beforehand, or the earlier
// area's block stays beside the new one.
void FieldTeraMonsterData::ReadData(const char* mapKey, const Vop::ConstRes& table) {
  const int id = GetTeraMapID(mapKey);
  if (id < 0) return;
  const Reader r{table};
  const char* row = kMapKeys[id];
  // For "CWA01" the row is the array of that name: entry 0 is the monster kind, 1 and 2 the enemy
  // parties, and 3 to 7 the common values.
  monsterKind = table.IntFromArray(row, 0);
  enemyParty[0] = table.IntFromArray(row, 1);
  enemyParty[1] = table.IntFromArray(row, 2);
  // The index in value equals the entry's place in the row, so value[4] is entry 4 and value[0] to
  // value[2] stay unused at 0.
  for (int k = 3; k < 8; ++k) value[k] = table.FloatFromArray(row, k);
  // Each case stores a fresh record in its member and passes the raw pointer on, so ownership
  // stays with this object while the reader fills the fields.
  switch (id) {
    case 0: readAWA01(r, (awa01 = std::make_unique<AWA01_DATA>()).get()); break;
    case 1: readADD01(r, (add01 = std::make_unique<ADD01_DATA>()).get()); break;
    case 2: readADD02(r, (add02 = std::make_unique<ADD02_DATA>()).get()); break;
    case 3: readADD03(r, (add03 = std::make_unique<ADD03_DATA>()).get()); break;
    case 4: readBWA01(r, (bwa01 = std::make_unique<BWA01_DATA>()).get()); break;
    case 5: readCWA01(r, (cwa01 = std::make_unique<CWA01_DATA>()).get()); break;
    default: break;  // MAA10 has its common row only
  }
}

// Returns the object to its starting state and may be called repeatedly. Pointers taken from the
// blocks are dead afterwards, which is why the manager drops its controller before calling this.
void FieldTeraMonsterData::Exit() {
  monsterKind = 0;
  enemyParty[0] = enemyParty[1] = 0;
  for (float& v : value) v = 0.0f;
  awa01.reset();
  add01.reset();
  add02.reset();
  add03.reset();
  bwa01.reset();
  cwa01.reset();
}
