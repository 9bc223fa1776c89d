/*
 * Supplies the breeding lists with ranks, levels, texts and filtered sets of monsters. The
 * instance methods read through a borrowed record pointer, so the record has to outlive the view.
 * The static ones work from a kind number or the save data: some select kinds or records, one
 * builds a free-standing record for display, and one adds a real monster to the kept list and
 * writes its starting values.
 */
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"

#include <cstring>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {
constexpr int kAutoCouplingExcludedKind = 809;
std::string rankMessage(int rank) {
  return Corvane::Ui::Utils::message(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(rank)));
}
}  // namespace

// The plus value and the step both go into the rank, so this can differ from defaultRank, which
// reads only the kind's table row.
unsigned char MonsterInfo::rank() const {
  return static_cast<unsigned char>(EnmyKind_GetRank(m_info->kind, m_info->step, m_info->couple_plus));
}

int MonsterInfo::level() const { return m_info->prm.level; }

bool MonsterInfo::alive() const { return m_info->prm.hp != 0; }

bool MonsterInfo::canCoupling() const { return isIdentifiable() && level() >= 10; }

bool MonsterInfo::isIdentifiable() const { return !Corvane::isUnknownIcon(m_info); }

std::string MonsterInfo::getLevelString() const { return std::to_string(level()); }

std::string MonsterInfo::getRankString(bool withPlus) const {
  std::string text = rankMessage(rank());
  // With rank text "A", a plus of 0 gives "A" and a plus of 5 gives "A+", or "A+5" when the value
  // is asked for. At 100 a message takes the place of the digits.
  if (m_info->couple_plus == 0) return text;
  text += "+";
  if (withPlus) text += m_info->couple_plus == 100 ? Corvane::Ui::Utils::message(4, 5, 9) : std::to_string(m_info->couple_plus);
  return text;
}

std::vector<short> MonsterInfo::listMonstersWithoutCustomMonster(EK_RANK rank) {
  std::vector<short> kinds;
  for (int kind = 0; kind < kEnmyKindNum; ++kind) {
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
    // Only the low 13 bits of the number count here, so a row with nothing but higher bits set is
    // left out as well. A result of -1 means that the kind is not a custom monster.
    if ((row->library_no & 0x1FFF) == 0 || SynGame_GetCustomMonsterKindToNo(kind) != -1) continue;
    if (EnmyKind_GetRank(kind, 0, 0) == rank) kinds.push_back(static_cast<short>(kind));
  }
  return kinds;
}

bool MonsterInfo::hasBeenNakama(short kind) { return SynGame_GetMonsterNakamaRecord(kind, 3) != 0; }

std::vector<MonsterInfo> MonsterInfo::makeMonsterInfos() {
  std::vector<MonsterInfo> out;
  for (const MONSTER_INFO* m : Corvane::Menu::makeMonsterInfoByCouplingSaveData(
           [](const MONSTER_INFO* x) { return !Corvane::isUnknownIcon(x); })) {
    out.emplace_back(m);
  }
  return out;
}

// Stricter than makeMonsterInfos: besides unidentified monsters it drops custom kinds, the one
// excluded kind and monsters with 0 HP.
std::vector<MonsterInfo> MonsterInfo::makeMonsterInfosForAutoCoupling() {
  std::vector<MonsterInfo> out;
  for (const MONSTER_INFO* m : Corvane::Menu::makeMonsterInfoByCouplingSaveData([](const MONSTER_INFO* x) {
         return SynGame_GetCustomMonsterKindToNo(x->kind) == -1 && x->kind != kAutoCouplingExcludedKind &&
                x->prm.hp != 0 && !Corvane::isUnknownIcon(x);
       })) {
    out.emplace_back(m);
  }
  return out;
}

std::unique_ptr<MONSTER_INFO> MonsterInfo::makeMonsterInfo(short kind) {
  auto info = std::make_unique<MONSTER_INFO>();
  // Whatever the helper does not write stays zero. The kind must have a table row, since its skill
  // is read below without a check.
  std::memset(info.get(), 0, sizeof(MONSTER_INFO));
  Corvane::Field::Menu::Library::Helper::init_monsterInfo(kind, *info);
  info->sex = 2;
  info->skill[0] = MONSTER_SKILL{EnmyKind_GetEnmyKindInfo(kind)->skill, 0};
  return info;
}

// Adds the monster, then overwrites the record with level 1 values from the kind's table row:
// plus, breeding count and traits are cleared, and HP and MP start full. A uid of 0 from the add
// means failure and is passed on before anything is written.
unsigned int MonsterInfo::addDefaultMonster(short kind) {
  const unsigned int uid = SynGame_AddMonster(kind, 0);
  if (uid == 0) return 0;
  MONSTER_INFO* rec = SynGame_GetMonsterInfo(uid);
  if (rec == nullptr) return 0;
  rec->sex = static_cast<uint8_t>(EnmyKind_GetCouplingSex(kind));
  rec->optional_feat = OPTIONAL_FEAT{};
  rec->couple_plus = 0;
  rec->couple_count = 0;

  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  MONSTER_PARAM prm = {};
  prm.level = 1;
  prm.hpmax = prm.hp = static_cast<int16_t>(row->base_max[0]);
  prm.mpmax = prm.mp = static_cast<int16_t>(row->base_max[1]);
  prm.attack = static_cast<int16_t>(row->base_max[2]);
  prm.defense = static_cast<int16_t>(row->base_max[3]);
  prm.quick = static_cast<int16_t>(row->base_max[4]);
  prm.wise = static_cast<int16_t>(row->base_max[5]);
  SynGame_SetMonsterParam(uid, &prm);
  SynGame_SetMonsterSkill(uid, 0, nullptr);

  // Fetched again so that level and step are read after the setters above have run.
  rec = SynGame_GetMonsterInfo(uid);
  int length = 0;
  const int32_t* exp = MnsPrm_GetLevelUpTbl(EnmyKind_GetExpType(kind, rec->step), &length);
  const int level = rec->prm.level;
  // The table is indexed from level 1 at entry 0: level 1 takes exp[0] as its own total and exp[1]
  // as the next. At a level equal to the table's length there is no next entry and next_exp is
  // left alone; a null table leaves both fields alone.
  const int at = (level > 1 ? level : 1) - 1;
  if (exp != nullptr && at < length) rec->prm.exp = exp[at];
  if (exp != nullptr && level < length) rec->prm.next_exp = exp[level];
  return uid;
}

unsigned char MonsterInfo::defaultRank(short kind) {
  // The rank is the low four bits, so a value of 0x25 gives 5.
  return static_cast<unsigned char>(EnmyKind_GetEnmyKindInfo(kind)->rank_family & 0x0F);
}

std::string MonsterInfo::getDefaultRankMsg(short kind) { return rankMessage(defaultRank(kind)); }

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
