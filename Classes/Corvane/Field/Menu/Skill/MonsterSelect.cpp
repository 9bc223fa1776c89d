/*
 * Opens the point allocation for a picked monster, or spends the free points of all concerned
 * monsters through the leave button. start() may first show a chain of explanation boxes. leave()
 * asks for confirmation behind a touch block; on yes, allocateAll() runs allocateSkill() for the
 * party and then the standby monsters, and a second box reports it. The box callbacks capture
 * this, so m_box keeps hold of the open box and the destructor can detach it.
 */
#include "Corvane/Field/Menu/Skill/MonsterSelect.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Field/Menu/Skill/Allocation.h"
#include "Corvane/Field/Menu/Skill/Helper.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {

namespace {

using Corvane::Menu::MonsterSelect::SelectCallbackInfo;
using Corvane::Menu::Window::NoticeWindow;
using Helper::ActionDataOverWritten;
using Helper::SkillData;

constexpr int kCommonFlagExplained = 1;
const tovix2d::Color4B kClear{0, 0, 0, 0};

std::vector<unsigned> concernedUids() {
  std::vector<unsigned> uids = SynGame_GetPartyMonsterUidArray();
  const std::vector<unsigned> standby = SynGame_GetStandbyMonsterUidArray();
  uids.insert(uids.end(), standby.begin(), standby.end());
  return uids;
}

// One free point and one unfinished set are enough. Slots with id 0 are empty and must be ruled
// out before isSkillMaster(), which fails for a skill without a table row. allocateSkill() picks
// its sets by the same test.
bool canTakePoints(const MONSTER_INFO& monster) {
  if (monster.prm.skill_point <= 0) return false;
  return std::any_of(std::begin(monster.skill), std::end(monster.skill),
                     [](const MONSTER_SKILL& s) { return s.id != 0 && !Helper::isSkillMaster(s); });
}

// Title and text are message numbers within (4, 53). The caller sets the callback and should keep
// the box in m_box, where the destructor finds it.
tovix2d::RefPtr<NoticeWindow> showBox(std::vector<NoticeWindow::eButton> buttons, uint16_t title, uint16_t text) {
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, std::move(buttons), false, true);
  box->setIndexText(Ui::Utils::message(4, 53, title));
  box->setText(Ui::Utils::message(4, 53, text));
  return box;
}

class MonsterSelectImpl final : public MonsterSelect {
public:
  ~MonsterSelectImpl() override {
    // An open box must not call back into a window that is gone.
    if (m_box) m_box->setCallback(nullptr);
    releaseTouchBlock();
  }

  void start() override {
    if (SynGame_GetCommonFlag(kCommonFlagExplained)) return;
    bool anyFree = false;
    for (unsigned uid : concernedUids()) {
      if (VOP_REF_OF_THROW(SynGame_GetMonsterInfo(uid)).prm.skill_point > 0) {
        anyFree = true;
        break;
      }
    }
    Corvane::Menu::Se::playOpenWindow();
    // Stays disabled until explain() has run out of texts.
    enable(false);
    if (anyFree) {
      SynGame_SetCommonFlag(kCommonFlagExplained, true);
      explain({22, 23, 24});
    } else {
      // Nobody can use the explanation yet: it comes back at the next opening.
      explain({25, 26});
    }
  }

  void selectCallback(const SelectCallbackInfo& info) override {
    tovix2d::RefPtr<Allocation> next = Allocation::create(info.uid, true);
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
  }

  void setupCallback() override {
    setVisible(Infomation01, false);
    setVisible(Infomation02, false);
    setLeaveButtonCallback([this] { leave(); });
  }

  std::string titleName() const override { return Ui::Utils::message(4, 53, 0); }
  std::string headlineName() const override { return Ui::Utils::message(4, 53, 29); }

  // Free points on a monster whose sets are all mastered don't count, so the button can be off
  // while points remain.
  bool isEnableLeaveButton() const override {
    for (unsigned uid : concernedUids()) {
      if (canTakePoints(VOP_REF_OF_THROW(SynGame_GetMonsterInfo(uid)))) return true;
    }
    return false;
  }

  void leave() override {
    // Removes a layer left from an earlier press before m_touch_block_layer is overwritten, or
    // that layer would stay attached.
    releaseTouchBlock();
    m_touch_block_layer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    tovix2d::Node* hud =
        StaticInstance::mSceneRenderTree != nullptr ? StaticInstance::mSceneRenderTree->getHudLayer() : nullptr;
    if (hud != nullptr) hud->addChild(m_touch_block_layer.get());
    m_box = showBox({NoticeWindow::No, NoticeWindow::Yes}, 30, 31);
    m_box->setBackgroundColor(kClear);
    m_box->setButtonSe(NoticeWindow::Yes, Corvane::Menu::Se::SkillSet);
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      // Let go of first, because the yes branch stores the second box in the same member.
      m_box = nullptr;
      if (button != NoticeWindow::Yes) {
        releaseTouchBlock();
        return;
      }
      // The touch block stays up on this path; the second box's callback releases it.
      allocateAll();
      m_box = showBox({NoticeWindow::Decision}, 30, 32);
      m_box->setBackgroundColor(kClear);
      m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
        m_box = nullptr;
        releaseTouchBlock();
      });
    });
  }

  // Fills the unfinished sets in slot order, each up to its last threshold before the next gets
  // anything. With 10 free points, a set at 45 of 50 takes 5 and the following set gets the other
  // 5.
  void allocateSkill(MONSTER_INFO& monster, unsigned uid) override {
    std::vector<MONSTER_SKILL*> sets;
    for (MONSTER_SKILL& s : monster.skill) {
      if (s.id != 0 && !Helper::isSkillMaster(s)) sets.push_back(&s);
    }
    std::vector<std::pair<SkillData, ActionDataOverWritten>> learned;
    learned.reserve(Helper::getSkillNum());
    // Must be taken before any set gains a level, since it records which action had which settings
    // in the old list order.
    const std::vector<ActionDataOverWritten> snapshot = Helper::getRewriteSkillInfoList(uid);
    for (MONSTER_SKILL* slot : sets) {
      MONSTER_SKILL& s = VOP_REF_OF_THROW(slot);
      if (monster.prm.skill_point < 1) break;
      const std::vector<SkillData> levels = Helper::makeSkillDataList(static_cast<int16_t>(s.id));
      // An empty list has no last threshold to read, and getSkillLevel() doesn't accept one.
      if (levels.empty()) continue;
      // With 30 points in the set, 25 free and a last threshold of 50, the target is min(55, 50) =
      // 50, and 30 + 25 - 50 = 5 points stay free.
      const int32_t target = std::min<int32_t>(s.value + monster.prm.skill_point, levels.back().needPoint);
      learned.clear();
      // getSkillLevel() returns a count, which is also the index of the next level to reach. Going
      // from 2 reached levels to 4 therefore handles the indices 2 and 3.
      for (int32_t l = Helper::getSkillLevel(levels, s.value); l < Helper::getSkillLevel(levels, target); ++l) {
        learned.emplace_back(levels.at(static_cast<size_t>(l)), ActionDataOverWritten{});
        // Collected while s.value still holds the old points; overwriteAct() applies it after the
        // new value is written.
        Helper::getOverWrittenSkillInfo(uid, s, learned.back().first, learned.back().second);
      }
      // Has to precede the write to s.value, as the remainder is worked out from the old value.
      monster.prm.skill_point =
          static_cast<decltype(monster.prm.skill_point)>(std::max(0, s.value + monster.prm.skill_point - target));
      s.value = static_cast<uint16_t>(target);
      Helper::overwriteAct(uid, s, learned);
    }
    // With false, actions that the snapshot lacks, such as those just learned, keep the settings
    // overwriteAct() gave them.
    Helper::rewriteAct(uid, snapshot, false);
  }

private:
  // Shows the texts one after another; the last box's decision enables the window.
  void explain(std::vector<uint16_t> texts) {
    // Each box's callback holds its own shortened copy of the list. {22, 23, 24} gives two boxes
    // with Next and a last one with Decision, after which the empty list ends the chain here.
    if (texts.empty()) {
      enable(true);
      return;
    }
    const uint16_t text = texts.front();
    texts.erase(texts.begin());
    const NoticeWindow::eButton button = texts.empty() ? NoticeWindow::Decision : NoticeWindow::Next;
    m_box = showBox({button}, 0, text);
    m_box->setCallback([this, texts](NoticeWindow&, NoticeWindow::eButton) {
      m_box = nullptr;
      explain(texts);
    });
  }

  void allocateAll() {
    for (unsigned uid : SynGame_GetPartyMonsterUidArray()) {
      allocateSkill(VOP_REF_OF_THROW(SynGame_GetMonsterInfo(uid)), uid);
    }
    for (unsigned uid : SynGame_GetStandbyMonsterUidArray()) {
      allocateSkill(VOP_REF_OF_THROW(SynGame_GetMonsterInfo(uid)), uid);
    }
    // Done once after both loops: the leave button's state depends on what every monster has left.
    SynGame_UpdateMnsSkillRecord();
    refreshStatus();
    updateLeaveButtonState();
  }

  // Does nothing without a layer, so the destructor and leave() can call it at any time.
  void releaseTouchBlock() {
    if (m_touch_block_layer) m_touch_block_layer->removeFromParent();
    m_touch_block_layer = nullptr;
  }

  // Held from leave() until the question is declined or the second box is closed.
  tovix2d::RefPtr<tovix2d::Node> m_touch_block_layer;
  // The box that calls back into the window, while it is open.
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<MonsterSelect> MonsterSelect::create() {
  tovix2d::RefPtr<MonsterSelect> window = Tovix2dEx::createNode<MonsterSelectImpl, MonsterSelect>();
  // This window brings its own settings, where SelectMenu and FieldMenuSkill leave them to their
  // opener.
  window->m_menuId = 0;
  window->m_closeTargetId = 1;
  window->m_openEffect = 3;
  window->m_closeEffect = 1;
  window->m_keepLowerVisible = true;
  window->m_isPreset = false;
  window->m_forceBackButton = false;
  window->m_ownTouchBlock = true;
  return window;
}

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
