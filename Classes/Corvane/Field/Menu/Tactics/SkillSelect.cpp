/*
 * Implements two per-monster skill windows: one edits how the AI may use each action, the other
 * which actions are marked as favourites. Both keep the monster's uid and work the same way:
 * getInitValueInItem turns the saved state into the value a row starts with, and onSelectInItem
 * writes the player's pick straight back. There is no separate confirm step, so the two
 * conversions must stay exact opposites.
 */
#include "Corvane/Field/Menu/Tactics/SkillSelect.h"

#include <vector>

#include "Battle/ActionSet.h"
#include "Corvane/Field/Menu/Tactics/Main.h"
#include "Corvane/Field/Menu/Tactics/Utils.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/TutorialWindow.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {

namespace {

using Corvane::Menu::StrategySkillSelect::CallbackInfo;

constexpr int kDispSkillTutorialFlag = 1624;

// Turns a row index into its action id, with -1 for a row past the end; callers test for a
// negative id before using it.
int actionAt(const Corvane::Menu::StrategySkillSelect::Base& window, unsigned index) {
  const auto& entries = window.getMenuEntries();
  return index < entries.size() ? entries[index].action : -1;
}

}  // namespace

namespace AIUseSkillSelect {
namespace {

class MainImpl final : public Main {
public:
  explicit MainImpl(unsigned uid) : Main(uid), m_uid(uid) {}

  using Main::setup;
  // The using line above keeps the base's setup(bool) visible on this class, since this override
  // would otherwise hide it.
  void setup() override { Main::setup(true); }

  int getInitValueInItem(unsigned index) override {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_uid);
    const int action = actionAt(*this, index);
    if (monster == nullptr || action < 0) return 0;
    // Shown and stored values differ: a stored 1 gives 0 here, a stored 0 gives 1, and 2 stays 2.
    return Utils::aiUseShownValue(
        SynGame_GetActSetUseBySkillUid(&monster->prm, monster->skill, static_cast<unsigned short>(action)));
  }

  void onSelectInItem(const CallbackInfo& info) override {
    Corvane::Menu::Se::playDecide();
    const auto& entries = getMenuEntries();
    int found = -1;
    // The callback names an action, not a row, so the row to select is searched for; the first
    // match wins.
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].action == info.action) {
        found = static_cast<int>(i);
        break;
      }
    }
    const bool on = found >= 0;
    // With no match, on is false and the index is just -1 converted to unsigned, not a real row.
    selectList(on, static_cast<unsigned>(found));
    if (getList() != nullptr) getList()->select(static_cast<uint32_t>(found), on);
    MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_uid);
    // Only listed actions are given by the skills; others have no place to write.
    if (monster == nullptr || !on) return;
    // The monster is looked up by uid at each write, so no pointer to its record is held between
    // callbacks. Picking value 1 stores 0.
    SynGame_SetActSetUseBySkillUid(&monster->prm, monster->skill, static_cast<unsigned short>(info.action),
                                   Utils::aiUseStoredValue(info.index));
  }

private:
  unsigned m_uid;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(unsigned uid) { return Tovix2dEx::createNode<MainImpl, Main>(uid); }

}  // namespace AIUseSkillSelect

namespace DispSkillSelect {
namespace {

class MainImpl final : public Main {
public:
  explicit MainImpl(unsigned uid) : Main(uid), m_uid(uid) {}

  void start() override {
    Main::start();
    // The tutorial appears once per flag. Without a manager the flag stays unset, so a later start
    // can still show it.
    if (SynGame_GetEvtBitFlg(kDispSkillTutorialFlag) != 0 || getMenuManager() == nullptr) return;
    tovix2d::RefPtr<Ui::TutorialWindow> tutorial =
        Ui::TutorialWindow::create({6}, {{15, "2D/textures/tutorial_img_05.png"}});
    tutorial->m_menuId = 0;
    tutorial->m_closeTargetId = 1;
    tutorial->m_openEffect = 3;
    tutorial->m_closeEffect = 3;
    // Unlike the sub screens, the tutorial keeps the window beneath it visible.
    tutorial->m_keepLowerVisible = true;
    tutorial->m_isPreset = false;
    tutorial->m_forceBackButton = false;
    tutorial->m_ownTouchBlock = true;
    getMenuManager()->push(tutorial);
    SynGame_SetEvtBitFlg(kDispSkillTutorialFlag, 1);
  }

  using Main::setup;
  void setup() override { Main::setup(true); }

  int getInitValueInItem(unsigned index) override {
    const int action = actionAt(*this, index);
    if (action < 0) return 1;
    // Value 0 means favourite and 1 means not, the reverse of the flag; a row without an action
    // starts at 1.
    return SynGame_IsMonsterFavoriteAct(m_uid, static_cast<short>(action)) != 0 ? 0 : 1;
  }

  void onSelectInItem(const CallbackInfo& info) override {
    Corvane::Menu::Se::playDecide();
    // Mirrors getInitValueInItem: value 0 sets the mark and any other value clears it.
    SynGame_SetMonsterFavoriteAct(m_uid, static_cast<short>(info.action), info.index == 0);
  }

private:
  unsigned m_uid;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(unsigned uid) { return Tovix2dEx::createNode<MainImpl, Main>(uid); }

}  // namespace DispSkillSelect

}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
