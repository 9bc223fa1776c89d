/*
 * Turns character ids into model names and model folders, and custom monster records into ids. The
 * id space is a run of neighbouring ranges: names() fills one table over it on first use, the
 * class tests compare against the range ends, and the path builder picks a folder by class before
 * it appends the name. For monster ids the kind table is asked first, and the built-in name serves
 * when that gives no monster model. Moving a range base means changing the table, the tests and
 * the record-to-id sums together.
 */
#include "GameData/CharacterID.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"

namespace {

// The upper ranges join without gaps: 168 custom parts from 2184, 6 animations from 2352, 6
// effects from 2358, 168 second parts from 2364, 53 field models from 2532 and 4 motion sets from
// 2585, ending at kNum = 2589.
constexpr int kFieldModelBase = 2532;
constexpr int kMotionBase = 2585;
// Room for 15 characters and the terminator; snprintf cuts a longer name.
constexpr int kNameSize = 16;
constexpr int kKindModelNameSize = 8;

// Gives a monster kind a separate model for the field. The position in the table is the id offset,
// so entry 6 (kind 807) is character id 2538, and an entry inserted in the middle renumbers those
// after it.
struct FieldModel {
  int kind;
  const char* model;
};
constexpr FieldModel kFieldModels[] = {
    {797, "m000"},   {798, "m000"},   {799, "m000"},   {800, "m000"},    {801, "m000"},   {806, "m906_o"},
    {807, "m415_o"}, {808, "m416_o"}, {809, "m000"},   {810, "m000"},    {811, "m000"},   {127, "m240_o"},
    {373, "m313_o"}, {375, "m316_o"}, {395, "m334_o"}, {396, "m356b_o"}, {384, "m359_o"}, {892, "m404_o"},
    {858, "m434_o"}, {860, "m435_o"}, {862, "m436_o"}, {134, "m550_o"},  {137, "m551_o"}, {518, "m704_o"},
    {520, "m706_o"}, {550, "m715_o"}, {534, "m716_o"}, {555, "m725_o"},  {541, "m732_o"}, {526, "m733_o"},
    {527, "m734_o"}, {529, "m736_o"}, {576, "m737_o"}, {574, "m738_o"},  {570, "m744_o"}, {547, "m753_o"},
    {560, "m777_o"}, {561, "m780_o"}, {626, "m792_o"}, {713, "m900_o"},  {711, "m902_o"}, {717, "m907_o"},
    {730, "m919_o"}, {721, "m922_o"}, {738, "m930_o"}, {739, "m931_o"},  {745, "m937_o"}, {770, "m960_o"},
    {773, "m964_o"}, {786, "m977_o"}, {778, "m969_o"}, {785, "m976_o"},  {896, "m990_o"},
};
static_assert(std::size(kFieldModels) == kMotionBase - kFieldModelBase, "one field model per id");

constexpr const char* kPeopleExtra[] = {"dm001", "balek", "cool", "synthe", "elder"};
constexpr const char* kMotionNames[] = {"battle_vuse", "battle_eyo", "field_vuse", "field_eyo"};

using NameTable = std::array<std::array<char, kNameSize>, CharacterID::kNum>;

// The built-in model names. People and monster kinds without a model of their own in the kind
// table use the numbered defaults of their range.
const NameTable& names() {
  // The lambda runs once, on the first call; later calls get the finished table. The zero fill
  // makes an id that is given no name read as an empty string.
  static const NameTable table = [] {
    NameTable t{};
    auto at = [&t](int id) { return t[static_cast<std::size_t>(id)].data(); };
    auto put = [&at](int id, const char* text) { std::snprintf(at(id), kNameSize, "%s", text); };
    put(0, "m000");
    put(1, "balek");
    put(2, "vuse00");
    put(3, "eyo00");
    put(4, "n007");
    put(5, "n007b");
    put(6, "n007c");
    // The number runs one ahead of the id: 7 gives n008 and 43 gives n044.
    for (int id = 7; id <= 43; ++id) std::snprintf(at(id), kNameSize, "n%03d", id + 1);
    put(44, "n068");
    put(45, "m863");
    put(46, "n117");
    put(47, "n006");
    put(48, "n102");
    put(49, "fig_m_00");
    put(50, "fig_f_00");
    for (int i = 0; i < 5; ++i) put(51 + i, kPeopleExtra[i]);
    // Four numbered ranges of 20 lie back to back: 56-75, 76-95, 96-115 and 116-135. Their number
    // 00 sits apart, at ids 2, 3, 49 and 50.
    for (int i = 1; i <= 20; ++i) {
      std::snprintf(at(55 + i), kNameSize, "vuse%02d", i);
      std::snprintf(at(75 + i), kNameSize, "eyo%02d", i);
      std::snprintf(at(95 + i), kNameSize, "fig_m_%02d", i);
      std::snprintf(at(115 + i), kNameSize, "fig_f_%02d", i);
    }
    for (int kind = 0; kind < kEnmyKindNum; ++kind) {
      if (kind < 1000) {
        std::snprintf(at(CharacterID::kMonsterBase + kind), kNameSize, "m%03d", kind);
      } else {
        // The letter carries the thousands, so kind 1234 becomes m234b.
        std::snprintf(at(CharacterID::kMonsterBase + kind), kNameSize, "m%03d%c", kind % 1000, 'a' + kind / 1000);
      }
    }
    for (int body = 0; body < 6; ++body) {
      for (int part = 0; part < 7; ++part) {
        for (int slot = 0; slot < 4; ++slot) {
          // 28 ids per body, 4 per part, one per slot. Body 1, part 2, slot 3 is offset 39: id
          // 2223 is cb02d and, in the second range, id 2403 is cb02d_md.
          const int offset = body * 28 + part * 4 + slot;
          std::snprintf(at(CharacterID::kCustomPartBase + offset), kNameSize, "c%c%02d%c", 'a' + body, part,
                        'a' + slot);
          std::snprintf(at(CharacterID::kCustomPartSecondBase + offset), kNameSize, "c%c%02d%c_md", 'a' + body, part,
                        'a' + slot);
        }
      }
      std::snprintf(at(CharacterID::kCustomAnimationBase + body), kNameSize, "c%c", 'a' + body);
      std::snprintf(at(CharacterID::kCustomEffectBase + body), kNameSize, "c%c", 'a' + body);
    }
    for (std::size_t i = 0; i < std::size(kFieldModels); ++i) {
      put(kFieldModelBase + static_cast<int>(i), kFieldModels[i].model);
    }
    for (int i = 0; i < 4; ++i) put(kMotionBase + i, kMotionNames[i]);
    return t;
  }();
  return table;
}

std::string tableName(int id) {
  if (id < 0 || id >= CharacterID::kNum) return {};
  return names()[static_cast<std::size_t>(id)].data();
}

// The kind table's model name when it names a monster model ("m..."); the name field is
// not always terminated.
bool kindModelName(int kind, std::string* out) {
  const char* name = EnmyKind_GetModelName(kind);
  // On failure out stays untouched and the caller goes on to the built-in table.
  if (name == nullptr || name[0] != 'm') return false;
  *out = std::string(name, strnlen(name, kKindModelNameSize));
  return true;
}

bool inRange(int id, int low, int high) { return id >= low && id <= high; }

}  // namespace

int CharacterID::IsValid(int id) { return inRange(id, 0, kNum - 1); }
int CharacterID::IsHuman(int id) { return inRange(id, 0, 136); }
int CharacterID::IsPlayer(int id) { return id == 2 || id == 3 || inRange(id, 56, 95); }
int CharacterID::IsEyo(int id) { return id == 3 || inRange(id, 76, 95); }
int CharacterID::IsVuse(int id) { return id == 2 || inRange(id, 56, 75); }
int CharacterID::IsNpc(int id) { return inRange(id, 4, 55); }
// Ids 49 and 50 pass IsNpc as well, so these two classes overlap.
int CharacterID::IsFigure(int id) { return id == 49 || id == 50 || inRange(id, 96, 135); }
int CharacterID::IsMonster(int id) { return inRange(id, kMonsterBase, kCustomPartBase - 1); }
int CharacterID::IsCustomMonster(int id) { return inRange(id, kCustomPartBase, kCustomEffectBase + 5); }
int CharacterID::IsCustomMonsterAnimation(int id) {
  return inRange(id, kCustomAnimationBase, kCustomAnimationBase + 5);
}
int CharacterID::IsCustomMonsterEffect(int id) { return inRange(id, kCustomEffectBase, kCustomEffectBase + 5); }
int CharacterID::IsMotion(int id) { return inRange(id, kMotionBase, kMotionBase + 4); }

std::string CharacterID::ModelName(int id) {
  std::string name;
  if (IsMonster(id) && kindModelName(id - kMonsterBase, &name)) return name;
  return tableName(id);
}

std::string CharacterID::MasterModelName(int id) { return ModelName(id); }

std::string CharacterID::MonsterModelName(int kind) {
  if (kind < 0 || kind >= kEnmyKindNum) return {};
  std::string name;
  if (kindModelName(kind, &name)) return name;
  return tableName(kind + kMonsterBase);
}

// A kind listed in kFieldModels gets its own entry, such as m415_o for 807; other kinds keep their
// usual model.
std::string CharacterID::FieldMonsterModelName(int kind) {
  for (std::size_t i = 0; i < std::size(kFieldModels); ++i) {
    if (kFieldModels[i].kind == kind) return tableName(kFieldModelBase + static_cast<int>(i));
  }
  return MonsterModelName(kind);
}

// Follows the part numbering of names(): kind 2, slot 1, parts_id 3 gives 2184 + 56 + 12 + 1 =
// 2253, named cc03b. A no_parts of 1 for the slot moves it up by 180, to 2433. The sum stays in
// its range as long as kind is at most 5 and parts_id at most 6.
int CharacterID::GetCustomMonster_ChrId(const CUSTOMMONSTER_PARAM* c, int slot) {
  if (c == nullptr || slot < 0 || slot > 3) return -1;
  const int base = c->no_parts[slot] == 1 ? kCustomPartSecondBase : kCustomPartBase;
  return slot + c->kind * 28 + c->parts_id[slot] * 4 + base;
}

int CharacterID::GetCustomMonster_Motion_ChrId(const CUSTOMMONSTER_PARAM* c) {
  return c != nullptr ? c->kind + kCustomAnimationBase : -1;
}

int CharacterID::GetCustomMonster_Effect_ChrId(const CUSTOMMONSTER_PARAM* c) {
  return c != nullptr ? c->kind + kCustomEffectBase : -1;
}

int CharacterID::GetMotion_ChrId(int /*id*/, bool /*flag*/) { return -1; }

char* CharacterID::ModelPathInto(int id, char* buffer, std::size_t size) {
  if (buffer == nullptr) return buffer;
  const std::string name = ModelName(id);
  // These ids share the two player folders, so their model name plays no part in the path.
  if (IsHuman(id) && !IsNpc(id) && id != 1) {
    std::snprintf(buffer, size, "%s/%s", "3D/chara/player", IsEyo(id) ? "eyo" : "vuse");
  } else if (IsCustomMonsterEffect(id)) {
    // Effect ids pass IsCustomMonster too, so they have to be caught before the last branch.
    std::snprintf(buffer, size, "%s/effect/%s", "3D/chara/custom", name.c_str());
  } else if (!IsCustomMonster(id)) {
    // Id 45 lies among the people but carries a monster model, m863, and so takes the monster
    // folder.
    const char* folder = id == 45 || IsMonster(id) ? "3D/chara/monster" : "3D/chara/npc";
    std::snprintf(buffer, size, "%s/%s", folder, name.c_str());
  } else {
    // The slots of one body and shape share a folder named without the slot letter: cb02d lies
    // under cb02.
    const std::string stem = name.empty() ? name : name.substr(0, name.size() - 1);
    std::snprintf(buffer, size, "%s/%s/%s", "3D/chara/custom", stem.c_str(), name.c_str());
  }
  return buffer;
}
