/*
 * Finds the skill sets that teach one action and shows up to eight of them in rows.
 * initializeCallback() scans the table, sorts the hits, sets the state of all eight rows and only
 * then writes names, so a row without a hit keeps the state 0 it was given.
 */
#include "Corvane/Field/Menu/Library/Action/WinSkillAction.h"

#include <algorithm>
#include <vector>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Action {
namespace {

constexpr int kSkillSets = 512;
constexpr std::size_t kRows = 8;

class WinSkillActionImpl final : public WinSkillAction {
public:
  explicit WinSkillActionImpl(int number) : m_number(number) {}

  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_win_monster_tokugi.ccreator"; }

  void initializeCallback() override {
    m_list.clear();
    const uint16_t action = static_cast<uint16_t>(m_number);
    if (m_number != 0) {
      // An action whose sort2 is 0 skips the scan, which leaves the list empty.
      const bool listed = GetActionLibParam(action).sort2 != 0;
      for (int s = 0; listed && s < kSkillSets; ++s) {
        const SKILLTBL_STRC* row = Skill_GetSkillTblData(s);
        if (row == nullptr) continue;
        if (std::any_of(std::begin(row->lv), std::end(row->lv), [&](const SKILLTBL_LV& lv) { return lv.act == action; })) {
          m_list.push_back(s);
        }
      }
      // Hits arrive in rising set number and the stable sort keeps that order among equal keys:
      // sets 7 and 40 with the same sort1 stay 7, 40.
      std::stable_sort(m_list.begin(), m_list.end(), [](int a, int b) {
        return GetSkillLibParam(static_cast<unsigned short>(a)).sort1 < GetSkillLibParam(static_cast<unsigned short>(b)).sort1;
      });
    }
    setDataSkillNode(0, m_list.empty() ? 0 : 1);
    for (eNode k = 1; k < kRows; ++k) setDataSkillNode(k, m_list.size() > k ? 1 : 0);
    // Ten hits fill the eight rows and turn this on; exactly eight leave it off.
    setDataEtc(m_list.size() > kRows);
    if (m_number == 0) {
      setDataNone();
      return;
    }
    for (std::size_t r = 0; r < std::min(m_list.size(), kRows); ++r) {
      const int set = m_list[r];
      setDataSkillNode(static_cast<eNode>(r), static_cast<uint32_t>(m_number));
      // A set not yet found still takes its row, with a placeholder text in place of its name.
      const bool found = SynGame_GetSkillFoundRecord(set) != 0 || Helper::isLibraryAllFree();
      setDataSkillNodeText(static_cast<eNode>(r), found ? getTextSkillName(static_cast<int16_t>(set)) : getTextHatena8(), true);
    }
  }

private:
  int m_number;
  std::vector<int> m_list;
};

}  // namespace

tovix2d::RefPtr<WinSkillAction> WinSkillAction::create(int number) {
  return Tovix2dEx::createNode<WinSkillActionImpl, WinSkillAction>(number);
}

}  // namespace Action
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
