#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "OldMenu/MenuBase.h"

struct BTLMNS;
struct CUSTOMMONSTER_PARAM;
struct MONSTER_INFO;
class MenuDesignFont;
class MenuPageIcon;
class MonsterIconPaneEx;

// The older upper-screen status of one monster: page layouts (base, traits, tolerances,
// skills, family tree) turned with L and R. The monster is a kept one by uid, or a record the
// caller keeps.
class MenuStatus : public MenuUpper {
public:
  enum PAGE_KIND { PAGE_BASE = 0, PAGE_FEATURE = 1, PAGE_TOLERANCE = 2, PAGE_SKILL = 3, PAGE_PEDIGREE = 4 };
  enum SLIDE_DIR { SLIDE_NONE = 0, SLIDE_L = 1, SLIDE_R = 2 };
  using STATUS_FILE = int;
  static constexpr int kResourceNum = 7;
  static constexpr int kPaneNum = 20;
  static constexpr int kFeaturesPerPage = 20;
  static constexpr int kSkillsPerPage = 2;
  // Display flags: the parents' names left out on the family page.
  static constexpr uint8_t kHideFather = 0x01;
  static constexpr uint8_t kHideMother = 0x02;

  explicit MenuStatus(eMENU_ID_U id);
  ~MenuStatus() override;

  bool OnCreate() override;
  bool OnDestroy() override;
  void SetVisible(bool on) override;
  bool KeyInput() override;
  void OnUpdate() override;
  bool OnL() override;
  bool OnR() override;
  void MoveWork() override {}
  bool IsLocalSlide() const override { return m_slideState != 0; }

  virtual bool IsLoadResourceFile(int index) { return index != 0; }
  virtual void LoadResourceList();
  // Recounts the trait and skill pages of the shown monster.
  virtual void ChangeStatusPage();
  // How a slide runs is the subclass's: it calls SelectLytId.
  virtual void SlideChangeProc() {}
  // Turns one page in the slide direction; answers the new page's layout.
  virtual unsigned SelectLytId();
  virtual void DrawStatus();
  virtual void TitleInfo() {}
  virtual void PageInfo() {}
  virtual void CommonInfo(STATUS_FILE file);
  virtual void BaseInfo() {}
  virtual void FeatureInfo();
  virtual void ToleranceInfo() {}
  virtual int GetTolerLevel(unsigned char* levels, int i) { return levels != nullptr ? levels[i] : 0; }
  // A step-1 monster before neo breeding is unlocked: only its name is drawn.
  virtual bool CheckDrawQuestion();

  void ChangeStatusMonsUid(unsigned uid, uint8_t flags);
  void ChangeStatusMonsInfo(MONSTER_INFO* info, const CUSTOMMONSTER_PARAM* custom, uint8_t flags);
  void UpdateRequest();
  void UpdateRequestBase();
  unsigned GetMonsterUid() const;
  MONSTER_INFO* GetMONSTER_INFO() const { return m_info; }
  const CUSTOMMONSTER_PARAM* GetCUSTOMMONSTER_PARAM() const { return m_custom; }
  const CUSTOMMONSTER_PARAM* GetCustomMonsterParam() const;
  MONSTER_INFO* GetMonsInfo() const;
  void SetBattleMode(bool on) { m_battleMode = on; }
  const char* GetLayoutName(int index) const;
  const char* GetWindowPaneName() const { return "win_whiteline_00"; }
  int GetPanePoint(int i) const;

  // The last page index of count entries shown perPage a page; 0 for none.
  static int LastPageOf(int count, int perPage);

  PAGE_KIND GetPageKind() const { return m_pageKind; }
  int GetPageEntry() const { return m_pageEntry; }
  int GetFeaturePage() const { return m_featurePage; }
  int GetFeaturePageLast() const { return m_featurePageLast; }
  int GetSkillPage() const { return m_skillPage; }
  int GetSkillPageLast() const { return m_skillPageLast; }
  uint8_t GetDispFlags() const { return m_flags; }

protected:
  void SkillInfo();
  void PedigreeInfo();
  // The drawing of the current page kind.
  void DrawPage();
  tirro::LayoutBase* pageLayout(int entry) const;

  unsigned m_uid = 0;
  unsigned m_drawnUid = 0;
  MONSTER_INFO* m_info = nullptr;
  const CUSTOMMONSTER_PARAM* m_custom = nullptr;
  uint8_t m_flags = 0;
  bool m_redraw = false;
  bool m_visibleFlag = false;
  bool m_battleMode = false;
  int m_resources[kResourceNum];
  std::vector<int> m_pageEntries;
  std::vector<unsigned> m_pageLayouts;
  PAGE_KIND m_pageKind = PAGE_BASE;
  int m_pageEntry = 0;
  int m_featurePageLast = 0;
  int m_featurePage = 0;
  int m_skillPageLast = 0;
  int m_skillPage = 0;
  int m_slideState = 0;
  SLIDE_DIR m_slideDir = SLIDE_NONE;
  std::unique_ptr<MonsterIconPaneEx> m_iconPane;
  std::unique_ptr<MenuDesignFont> m_fonts[2];
  std::unique_ptr<MenuPageIcon> m_pageIcon;
};

// A monster in battle as a monster record for the status display: its hand-over slot's name,
// kind, traits and skills, its battle parameters as they stand; sleep flag and family cleared,
// individual parameters and favourite actions of out left as they were.
void MenuBtlMnsToMonsterInfo(MONSTER_INFO* out, const BTLMNS* monster);
