#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Corvane/Coupling/CplTbl.h"
#include "GameData/MonsterInfo.h"

// The breeding rule engine: the child kinds of a pair (ten numbered variants), the child's
// record and inheritable skills, the replacement of the parents by the child in the save, and
// the rules run backwards. Each engine owns its tables; the game-wide skill-evolution tables
// stay loaded while any engine lives. One engine is used by one thread at a time.
class Coupling {
public:
  static constexpr unsigned short kNone = 0xFFFF;
  static constexpr int kChildlenMax = 10;
  static constexpr int kSkillRecordNum = 48;

  // One parent combination of the reverse search: a kind, or 0x2000 + a family (any kind of
  // it); holy-beast rows use 0x8000 on a family for "rank above 6" and 0x6008 for the holy parent.
  struct Parents {
    uint16_t rule;
    uint16_t parent[4];
  };
  enum SEARCH_RESULT {
    SEARCH_HOLYBEAST = 1,
    SEARCH_QUAD = 2,
    SEARCH_KIND = 3,
    SEARCH_KINDTYPE = 4,
    SEARCH_NORMAL = 5,
  };

  Coupling();
  ~Coupling();
  Coupling(const Coupling&) = delete;
  Coupling& operator=(const Coupling&) = delete;

  static int GetChildlenMax() { return kChildlenMax; }
  const CplTbl& GetCplTbl() const { return *m_tbl; }
  CplTbl& GetCplTbl() { return *m_tbl; }

  // Indexes over the kind table; rebuild them after the kind table changed.
  void set_strong_no();
  void set_rank_strong_no();
  // The kind of strong number n, -1 for none; n outside 0-2047 raises std::out_of_range.
  int GetStrongNo(int n) const;
  int GetRankStrongNo(int rank) const;
  static int GetKindStrong(int kind);
  static int GetKindFamily(int kind);
  static bool IsGiant(int kind);

  bool Is4G(short kind) const { return m_tbl->IsFourGrandChild(kind); }
  const CouplingTbl::Couple4GTbl* Get4GTbl(int row) const { return m_tbl->Get4GTbl(row); }
  int ReviseStrong(short kind, int step, int plus) const;
  int CheckStrongMax(int kind) const;
  bool CheckStrongPossible(int kind) const { return m_tbl->CheckNotRank(kind); }

  // Child kinds. Kinds come back as 16 bits, 0xFFFF for none.
  unsigned short haigou_get_one_omiai(const MONSTER_INFO& a, const MONSTER_INFO& b, unsigned char e,
                                      unsigned char* rule, int* step, bool omiai) const;
  unsigned short haigou_get_one(const MONSTER_INFO& a, const MONSTER_INFO& b, unsigned char e, unsigned char* rule,
                                unsigned char* bonus, int* step) const;
  // The n-th distinct child over the ten variants, -1 when there are fewer.
  int haigou_get(const MONSTER_INFO& a, const MONSTER_INFO& b, unsigned char n, unsigned char* rule,
                 unsigned char* bonus, int* step) const;
  unsigned short haigou_grand(const MONSTER_INFO& a, const MONSTER_INFO& b) const;
  int syuzoku_syuzoku(short kindA, short kindB) const;
  unsigned short holybeast_haigou(short holyKind, short otherKind, int otherStep, int otherPlus) const;
  unsigned short keitou_haigou_get(short kindA, short kindB, int strongA, int strongB, unsigned char e, int c) const;
  unsigned short syuzoku_keitou(short kind, unsigned short family) const;
  static unsigned short keitou_gousei(unsigned short familyA, unsigned short familyB);

  // The child.
  static int calculation_coupling_plus(const MONSTER_INFO& a, const MONSTER_INFO& b, bool neoAllowed);
  MONSTER_INFO* create_baby_monster_info(const MONSTER_INFO& a, const MONSTER_INFO& b, short kind, int step,
                                         int bonusSkillPoints);
  static void set_baby_param(MONSTER_INFO& child, const MONSTER_INFO& a, const MONSTER_INFO& b);
  // Fills the 48 list places with pointers to the engine's skill records; answers the count.
  int create_baby_skill(const MONSTER_INFO& a, const MONSTER_INFO& b, short kind, unsigned char step,
                        MONSTER_SKILL** list48);
  static int GetSpecificSkillID(short kind, unsigned char step);
  static bool CheckSkillRepeat(const MONSTER_SKILL* skills, int n, MONSTER_SKILL* const* list, int m, int skillId);
  int set_baby_monster_sex(const MONSTER_INFO& a, const MONSTER_INFO& b, short kind, int sexChoice);
  // Replaces both parents by the child record in the save. Answers the child's uid, or 0 with
  // the save unchanged when the child cannot be added.
  unsigned create_baby_monster(const MONSTER_INFO* a, const MONSTER_INFO* b, int sexChoice);
  unsigned add_baby(unsigned char sex);
  MONSTER_INFO* GetBabyInfo() { return &m_baby; }
  MONSTER_SKILL* GetSkillRecord(int i) { return &m_skill.at(static_cast<std::size_t>(i)); }
  int GetSkillRecordNum() const { return m_skillNum; }

  // The rules backwards.
  int SearchCoupling(unsigned short kind, std::vector<Parents>& out) const;
  bool SearchCouplingHolyBeast(unsigned short kind, std::vector<unsigned short>& kinds, std::vector<Parents>& out) const;
  bool SearchCouplingKind(unsigned short kind, std::vector<unsigned short>& kinds, std::vector<Parents>& out) const;
  bool SearchCouplingKindType(unsigned short kind, std::vector<unsigned short>& kinds, std::vector<Parents>& out) const;
  bool SearchCouplingQuad(unsigned short kind, std::vector<unsigned short>& kinds, std::vector<Parents>& out) const;
  bool SearchCouplingNormal(unsigned short kind, std::vector<unsigned short>& kinds, std::vector<Parents>& out) const;
  static void AddParents(std::vector<Parents>& out, SEARCH_RESULT rule, unsigned short p1, unsigned short p2,
                         unsigned short p3 = 0, unsigned short p4 = 0);
  unsigned short SearchLowStrongMonster(unsigned char family, unsigned short strong,
                                        const std::vector<unsigned short>& kinds) const;
  unsigned short SearchHiStrongMonster(unsigned char family, unsigned short strong,
                                       const std::vector<unsigned short>& kinds) const;

  int CheckSyuzokuReverse(int kind, short* parent1, short* parent2, int startRow) const;
  int CheckSyuzokuKeitouReverse(int kind, short* parentKind, unsigned char* family, int startRow) const;
  int CheckStrongReverse_EqualEqual(int kind, int out[2], unsigned short* pos1, unsigned short* pos2) const;
  int CheckStrongReverse_EqualOther(int kind, unsigned char family1, unsigned char family2, unsigned char family3,
                                    int out[2], std::vector<unsigned short>& work, int* index,
                                    unsigned short* pos) const;
  int CheckStrongReverse_OtherOther(int kind, unsigned char family, int* row, int out[2],
                                    std::vector<unsigned short>& work, int* index, unsigned short* pos,
                                    int column) const;
  static void grand_check_syuzoku(const CouplingTbl::Couple4GTbl* row, short kind, char found[4], signed char* count);

private:
  struct Band {
    int cap;
    int bonus;
  };
  static Band plusBand(const MONSTER_INFO& a, const MONSTER_INFO& b);
  static bool neoImpossible(const MONSTER_INFO& a, const MONSTER_INFO& b);
  bool eligible(int kind, int family) const;
  int appendSkill(int id, int points);

  std::unique_ptr<CplTbl> m_tbl;
  std::array<int16_t, CouplingTbl::kKindNum> m_strongNo{};
  std::array<int, 10> m_rankStrongNo{};
  MONSTER_INFO m_baby{};
  std::array<MONSTER_SKILL, kSkillRecordNum> m_skill{};
  int m_skillNum = 0;
};

// Conditions of the awakened breeding of a custom monster with a breeding weapon.
namespace ArousalCheck {
bool CheckArousalCoupling(const MONSTER_INFO& a, const MONSTER_INFO& b);
// 0 without a breeding weapon; else bit 0: the plus value allows it, bit 1: item 405 is owned.
int CheckArousalCouplingStage(const MONSTER_INFO& a, const MONSTER_INFO& b);
}  // namespace ArousalCheck
