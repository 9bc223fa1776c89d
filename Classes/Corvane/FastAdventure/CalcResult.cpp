#include "Corvane/FastAdventure/CalcResult.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/FastAdventure/Rules.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldItemDropData.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldResManager.h"

namespace Corvane {
namespace FastAdventure {
namespace {

constexpr const char* kSingleMonsterFile = "SingleMonster.bin";
constexpr uint32_t kSingleMonsterSize = 80;
constexpr int kItemPattern = 30;
constexpr int kMonsterMax = 1000;
// The most of one item a stock holds; a summed count past it would wrap the short it is given as.
constexpr int32_t kItemStockMax = 999;
// The symbol kinds after kind 0, in the order their weights are walked.
constexpr int kSymbolOrder[] = {1, 2, 4, 3, 6, 9, 10, 5, 8};
constexpr int kLastSymbol = 12;

int16_t S16(const unsigned char* p) { return static_cast<int16_t>(ParamFile::U16(p)); }

// The enemy parameter table as this calculation reads it: only numbers within the file count.
class EnemyTable {
public:
  EnemyTable() {
    m_file = ParamFile::ReadWhole(u"rom:/data/Param/BtlEnmyPrm.bin");
    const unsigned char* bytes = ParamFile::Bytes(m_file.get());
    if (bytes == nullptr || !ParamFile::CountedRowsFit(bytes, m_file->FileSize(), sizeof(BTLENMYPRM), &m_rows)) {
      m_rows = 0;
      return;
    }
    m_bytes = bytes;
  }
  ~EnemyTable() { Main::FileDestroy(m_file); }
  EnemyTable(const EnemyTable&) = delete;
  EnemyTable& operator=(const EnemyTable&) = delete;

  // The row of a 1-based number, copied out; false outside the file.
  bool row(int param, BTLENMYPRM* out) const {
    if (m_bytes == nullptr || param < 1 || static_cast<uint32_t>(param) > m_rows) return false;
    std::memcpy(out, m_bytes + 8 + static_cast<std::size_t>(param - 1) * sizeof(BTLENMYPRM), sizeof(BTLENMYPRM));
    return true;
  }

private:
  Main::FileRPtr m_file;
  const unsigned char* m_bytes = nullptr;
  uint32_t m_rows = 0;
};

// The manager the encounter archives are read through, made once: building its graphics slots
// for every calculation cost more than reading the archives. Each read releases what it loaded,
// so one calculation leaves nothing for the next. Never destroyed: no static destructor runs it.
FieldResManager& encounterReader() {
  static FieldResManager* const res = new FieldResManager();
  return *res;
}

std::vector<Candidate> gatherCandidates(int target, const EnemyTable& enemies) {
  std::vector<Candidate> list;
  FieldResManager& res = encounterReader();
  for (const char* map : getTargetMaps(target)) {
    if (!res.LoadEncountData(map)) continue;
    const unsigned char* data = res.GetEncountData(kSingleMonsterFile);
    const uint32_t size = res.GetEncountDataSize(kSingleMonsterFile);
    for (uint32_t at = 0; data != nullptr && at + kSingleMonsterSize <= size; at += kSingleMonsterSize) {
      const int param = S16(data + at + 2);
      if (ParamFile::U16(data + at + 50) == 0) continue;
      bool listed = false;
      for (const Candidate& c : list) listed = listed || c.param == param;
      BTLENMYPRM row;
      // A number the parameter file does not hold cannot be rewarded or join.
      if (listed || !enemies.row(param, &row)) continue;
      const int kind = S16(data + at + 4);
      list.push_back(Candidate{param, kind, SynGame_GetMonsterDataSize(kind, nullptr)});
    }
    res.ReleaseEncountData();
  }
  return list;
}

// The drop check of the battle over a blank monster carrying the enemy's drops.
int checkDrop(const BTLENMYPRM& e) {
  auto info = std::make_unique<BTLMNSINFO>();
  if (e.drop_item != 0) {
    info->drop[0].item = e.drop_item;
    info->drop[0].rarity = e.drop_rarity;
  } else if (const ENMYKINDTBL_STRC* kind = EnmyKind_GetEnmyKindInfo(e.kind)) {
    info->drop[0].item = kind->drop_item1;
    info->drop[0].rarity = kind->drop_value1;
    info->drop[1].item = kind->drop_item2;
    info->drop[1].rarity = kind->drop_value2;
  }
  auto monster = std::make_unique<BTLMNS>();
  monster->info = info.get();
  return BtlFin_CheckItem(monster.get(), false) & 0xFFFF;
}

int chooseSymbol(const FieldItemDropData& drops, int row, int r) {
  const int first = drops.GetSymbolRand(row, 0);
  if (first != 0 && first > r) return 0;
  int b = r + 1 - first;
  for (int kind : kSymbolOrder) {
    const int w = drops.GetSymbolRand(row, kind);
    if (w == 0) continue;
    b -= w;
    if (b <= 0) return kind;
  }
  const int last = drops.GetSymbolRand(row, kLastSymbol);
  return last != 0 && last >= b ? kLastSymbol : 0;
}

void drawItems(const FieldItemDropData& drops, int draws, std::vector<Compensation::DropItem>& list) {
  for (int d = 0; d < draws; ++d) {
    for (int row = 0; row < drops.GetPatternNum(); ++row) {
      if (drops.GetPatternWord(row, FieldItemDropData::kWordGroup) != kItemPattern) continue;
      const int symbol = chooseSymbol(drops, row, Vop::Random::RandInt(100));
      int item = 0;
      int num = 0;
      if (!drops.SetDropItem(row, symbol, &item, &num, false)) continue;
      // A count of none or fewer in the file gives nothing rather than taking items away.
      if (item != 0 && num > 0) addToDropList(list, item, num);
      break;
    }
  }
}

}  // namespace

void CalcResult(Compensation* out, int target) {
  if (out == nullptr) return;
  EnemyTable enemies;
  FieldItemDropData drops;
  drops.Init(false);
  out->m_world = target;

  const std::vector<Candidate> party =
      drawParty(gatherCandidates(target, enemies), [](int n) { return SynRnd_GetRand(n); });

  Btl_SetBtlType(0);
  Btl_SetRule(0);
  BtlDlvr_Init();
  BtlDlvr_SetMagazineFlg(SynGame_GetMagazineFlg());
  int slots[4] = {-1, -1, -1, -1};
  for (std::size_t k = 0; k < party.size() && k < 4; ++k) slots[k] = party[k].param;
  BtlDlvr_SetEnmyParty(slots[0], slots[1], slots[2], slots[3]);
  BtlDlvr_SetBossFlg(0);
  BtlDlvr_SetDropItemFlag(1);

  std::vector<Compensation::DropItem> list;
  for (const Candidate& member : party) {
    BTLENMYPRM e;
    if (!enemies.row(member.param, &e)) continue;
    out->addGold(e.gold);
    out->addExp(e.exp);
    const int item = checkDrop(e);
    if (item != 0) addToDropList(list, item, 1);
  }
  out->subRewardByWorldRate();

  if (const Target* t = getTarget(target)) drawItems(drops, t->itemDraws, list);
  limitEquipment(list, SynGame_GetEquipNum(), [](int id) { return Item_GetCategory0(id); });
  handOverDrops(std::move(list), *out, [](int n) { return Vop::Random::RandInt(n); });
  out->sortDropItem();

  if (party.empty() || SynGame_GetMonsterNum() >= kMonsterMax) return;
  const int r = Vop::Random::RandInt(100);
  const Candidate& joining = party[static_cast<std::size_t>(chooseJoiningMember(party, r))];
  BTLENMYPRM e;
  if (!enemies.row(joining.param, &e)) return;
  const unsigned uid = Coupling::Menu::Coupling::MonsterInfo::addDefaultMonster(static_cast<short>(e.kind));
  const MONSTER_INFO* monster = uid != 0 ? SynGame_GetMonsterInfo(uid) : nullptr;
  if (monster == nullptr) return;
  out->m_join_param = joining.param;
  out->m_join_kind = monster->kind;
  out->m_join_sex = monster->sex;
  out->m_join_uid = static_cast<int32_t>(uid);
}

int PrepareCompensation(const Compensation& record) {
  Btl_SetBtlType(0);
  BtlDlvr_Init();
  BtlDlvr_SetAllyParty();
  BtlDlvr_SetAllyStandby();
  Battle::Auto::InitBtlMnsFromBtlDlvr();
  return BtlFin_CalcPartyExp(record.m_exp);
}

GivenCompensation WriteCompensation(const Compensation& record) {
  GivenCompensation given;
  given.partyExp = BtlFin_CalcPartyExp(record.m_exp);
  MONSTER_INFO* joined = record.m_join_uid != 0 ? SynGame_GetMonsterInfo(static_cast<unsigned>(record.m_join_uid))
                                                : nullptr;
  if (joined != nullptr) joined->sleep_flg = 1;
  given.scoutGaugeSe = BtlFin_isPlaySeSctGageup();
  BtlFin_AddMonsterExp(&given.partyLevelUp, &given.standbyLevelUp, record.m_exp, false, BTL_EXP_MODE_REDUCED);
  if (joined != nullptr) joined->sleep_flg = 0;

  // The record's gold may be saturated; the save clamps the result to its own maximum.
  BtlDlvr_SetGold(static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(SynGame_GetGold()) + record.m_gold, 0, INT32_MAX)));
  BtlMns_CopyMnsToDlvr(false);
  BtlDlvr_ReturnToGameData();

  const int n = std::min(record.m_drop_item_num, static_cast<int32_t>(Compensation::kDropItemMax));
  for (int k = 0; k < n; ++k) {
    const int num = std::clamp(record.m_drop_item[k].m_num, 0, kItemStockMax);
    SynGame_AddItem(record.m_drop_item[k].m_item_id, static_cast<short>(num));
  }
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->GetBattleDlvr().Reset();
  return given;
}

GivenCompensation GiveCompensation(const Compensation& record) {
  PrepareCompensation(record);
  return WriteCompensation(record);
}

}  // namespace FastAdventure
}  // namespace Corvane
