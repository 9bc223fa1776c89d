#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Corvane/Coupling/Coupling.h"
#include "GameData/MonsterInfo.h"

// The working state of one breeding: the two parents, the ten child candidates of the pair,
// the chosen child with its inheritable skill list and the player's choices, and the
// demon-book child that may follow. It owns its rule engine; one thread uses it at a time.
class MenuCouplingBornChildList {
public:
  static constexpr int kCandNum = Coupling::kChildlenMax;
  static constexpr int kSkillListNum = Coupling::kSkillRecordNum;
  static constexpr int kSelectNum = 6;
  static constexpr unsigned char kNoSelect = 48;

  struct CHILD_CAND {
    int32_t kind;  // 0: empty
    uint8_t bonus;
    int32_t step;
  };
  struct FEATDATA {
    uint16_t id;  // 0: none
    uint8_t sub;
  };

  MenuCouplingBornChildList();
  virtual ~MenuCouplingBornChildList();
  MenuCouplingBornChildList(const MenuCouplingBornChildList&) = delete;
  MenuCouplingBornChildList& operator=(const MenuCouplingBornChildList&) = delete;

  // Parents. Uid 0 clears that parent and every candidate.
  void SetFatherUID(unsigned int uid);
  void SetMotherUID(unsigned int uid);
  void SetFatherInfo(const MONSTER_INFO* info, unsigned int uid);
  void SetMotherInfo(const MONSTER_INFO* info, unsigned int uid);
  void ResetFatherMonster();
  void ResetMotherMonster();
  bool isSetParents() const { return m_father.kind != 0 && m_mother.kind != 0; }
  unsigned int GetFatherUID() const { return m_fatherUid; }
  unsigned int GetMotherUID() const { return m_motherUid; }
  MONSTER_INFO* GetFatherMonsInfo() { return &m_father; }
  MONSTER_INFO* GetMotherMonsInfo() { return &m_mother; }

  // Candidates: the distinct children of the ten variants, first in variant order.
  void UpdateShopCplChildCand();
  void ChildListInit();
  // Candidate n (0-9); beyond them std::out_of_range.
  CHILD_CAND GetChildKind(int n) const;
  MONSTER_INFO* CreateChildParam(int n);
  MONSTER_INFO* CreateChildParam(short kind, int step, unsigned char bonus);
  MONSTER_INFO* CreateChildParam(const MONSTER_INFO* father, const MONSTER_INFO* mother, short kind, int step,
                                 unsigned char bonus);
  void RecreateChildParam();
  MONSTER_INFO* GetChildInfo() { return m_child; }
  void ClearChildOptionalFeat();
  unsigned short GetChildNum(const MONSTER_INFO* a, const MONSTER_INFO* b, unsigned char variant, unsigned char* rule,
                             int* step) const;
  void SetExcludeParentKinds(bool on) { m_excludeParentKinds = on; }
  bool GetExcludeParentKinds() const { return m_excludeParentKinds; }

  // Skills and trait.
  int CreateSkillList(int n);
  MONSTER_SKILL** GetSkillList() { return m_skillList; }
  void SetSelectSkillIndex(unsigned char slot, unsigned char listIndex);
  unsigned char GetSelectSkillIndex(unsigned char slot) const;
  void ClearSelectSkillIndex();
  void SetSelectFeat(FEATDATA feat) { m_feat = feat; }
  unsigned int GetSelectFeat() const { return m_feat.id | (static_cast<unsigned int>(m_feat.sub) << 16); }
  int GetSpecificSkillID(short kind, unsigned char step) const { return Coupling::GetSpecificSkillID(kind, step); }
  int RemainingSkillNum() const;

  // Carries the breeding out: the parents leave the save, the child joins it with the chosen
  // skills. Answers the child's uid, or 0 with the save unchanged.
  unsigned int GetChildUID(int sexChoice);
  void SkillListReconstruction();

  // The demon-book child.
  int GetBornDemonBookKind() const;
  void CreateDemonBook(MONSTER_INFO* child);
  MONSTER_INFO* CreateDemonBookParam(short kind, int step, unsigned char bonus);
  MONSTER_INFO* GetDemonBookInfo() { return m_demonBook; }
  void ResetDemonBookData() { m_demonBook = nullptr; }
  void SetDemonBookSkill(short kind, const MONSTER_INFO* child);
  void ResetDemonBookSkill();
  bool IsDemonBookSkill(int skillId) const;

  // The engine's reverse queries.
  int GetStrongNo(int n) const { return m_coupling->GetStrongNo(n); }
  int CheckStrongMax(int kind) const { return m_coupling->CheckStrongMax(kind); }
  bool CheckStrongPossible(int kind) const { return m_coupling->CheckStrongPossible(kind); }
  int CheckSyuzokuReverse(int kind, short* p1, short* p2, int startRow) const {
    return m_coupling->CheckSyuzokuReverse(kind, p1, p2, startRow);
  }
  int CheckSyuzokuKeitouReverse(int kind, short* parentKind, unsigned char* family, int startRow) const {
    return m_coupling->CheckSyuzokuKeitouReverse(kind, parentKind, family, startRow);
  }
  int CheckStrongReverse_EqualEqual(int kind, int out[2], unsigned short* pos1, unsigned short* pos2) const {
    return m_coupling->CheckStrongReverse_EqualEqual(kind, out, pos1, pos2);
  }
  int CheckStrongReverse_EqualOther(int kind, unsigned char f1, unsigned char f2, unsigned char f3, int out[2],
                                    std::vector<unsigned short>& work, int* index, unsigned short* pos) const {
    return m_coupling->CheckStrongReverse_EqualOther(kind, f1, f2, f3, out, work, index, pos);
  }
  int CheckStrongReverse_OtherOther(int kind, unsigned char family, int* row, int out[2],
                                    std::vector<unsigned short>& work, int* index, unsigned short* pos,
                                    int column) const {
    return m_coupling->CheckStrongReverse_OtherOther(kind, family, row, out, work, index, pos, column);
  }
  Coupling& GetCoupling() { return *m_coupling; }

private:
  void setParent(MONSTER_INFO& record, unsigned int& uidOut, unsigned int uid);
  void closeSkillGaps();
  bool listHolds(int skillId) const;

  unsigned int m_fatherUid = 0;
  MONSTER_INFO m_father{};
  unsigned int m_motherUid = 0;
  MONSTER_INFO m_mother{};
  MONSTER_INFO* m_child = nullptr;
  MONSTER_INFO* m_demonBook = nullptr;
  std::unique_ptr<Coupling> m_coupling;
  CHILD_CAND m_cand[kCandNum] = {};
  MONSTER_SKILL* m_skillList[kSkillListNum] = {};
  unsigned char m_select[kSelectNum];
  FEATDATA m_feat{};
  uint32_t m_demonSkill[2] = {};
  bool m_demonSkillDrawn = false;
  bool m_excludeParentKinds = false;
};
