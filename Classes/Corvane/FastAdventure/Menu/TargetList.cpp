/*
 * Lists the open targets, asks for confirmation and records the choice. setup() fixes the rows,
 * update() refreshes the clock and the lock each frame, and the list callbacks lead to decide(),
 * which opens a yes/no box. A choice waits in m_pending and reaches m_taken, which getDecision()
 * returns, only on yes. List indices are rows, not target numbers, so they go through targetAt()
 * first.
 */
#include "Corvane/FastAdventure/Menu/TargetList.h"

#include <memory>
#include <string>
#include <vector>

#include "Corvane/FastAdventure/Rules.h"
#include "Corvane/Field/Menu/Skill/Player/Util.h"
#include "Corvane/Field/Menu/SubMenuUtil.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

using Corvane::Menu::Choice::Item::TwoTap;
using Corvane::Menu::Window::NoticeWindow;

constexpr uint8_t kGroup = 4;
constexpr uint8_t kFile = 88;
constexpr uint32_t kRowsVisible = 6;

// Shared by the rows and the question text; an invalid target gives an empty string.
std::string targetName(int target) {
  const Target* t = getTarget(target);
  return t == nullptr ? std::string() : Ui::Utils::message(kGroup, 27, t->nameNumber);
}

class TargetListImpl final : public TargetList {
public:
  InitializationParameter initializationParameter() override { return kSceneFile; }
  void initializeCallback() override {}

  void setup() override {
    setupCloseButton(true, false);
    addBackButton(false);
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(kGroup, kFile, 0));

    m_targets = getOpenTargets();
    m_selectable = m_targets;
    // With nothing open there is no list, so m_list stays null and update() has to test it. The
    // header and close button are already in place.
    if (m_targets.empty()) return;
    // Must be known before the list is set up, since setupRow() greys the rows by it.
    m_locked = !isAvailable();
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(Tovix2dEx::child(*this, "node_skill_llist"), "node_list_view");
    config.itemNum = static_cast<uint32_t>(m_targets.size());
    config.columnNum = 1;
    config.rowNum = kRowsVisible;
    // Six targets still fit without scrolling; the seventh would turn it on.
    config.isScroll = m_targets.size() > kRowsVisible;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); }, nullptr);
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      const Target* t = getTarget(targetAt(info.index));
      // A set flag means the row has been selected before. The first selection hides the New mark
      // and sets the flag, so the mark does not return when the list is built again.
      if (t == nullptr || SynGame_GetEvtBitFlg(t->newFlag) != 0) return;
      if (auto* row = dynamic_cast<TwoTap*>(m_list->getItems().at(info.index).get())) row->setVisible(TwoTap::New, false);
      SynGame_SetEvtBitFlg(t->newFlag, 1);
    });
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(targetAt(info.index)); });
  }

  int32_t update() override {
    const int32_t result = TargetList::update();
    // Once the window is leaving, the rows take no more input.
    if ((result == Back || result == Close) && m_list) m_list->setEnableItemAll(false, false);
    const std::string remaining = getRemainingText(Ui::Utils::message(kGroup, 14, 11));
    if (tovix2d::Label* time = Tovix2dEx::findChild<tovix2d::Label>(*this, "lab_value_time")) time->setString(remaining);
    const bool locked = !isAvailable();
    if (m_list) {
      m_list->setEnable(!locked);
      // The rows are redrawn only when the lock changes, for example when the wait runs out while
      // the list is open.
      if (locked != m_locked) {
        m_locked = locked;
        m_list->setItemParamAll([this](const Corvane::Menu::List::ItemCallbackInfo& info) { applyAvailability(info); });
      }
    }
    return result;
  }

  std::optional<Decision> getDecision() const override { return m_taken; }
  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }

private:
  // Maps a row to its target: with targets 0 and 3 open, row 1 is target 3. A row past the end
  // gives -1, which getTarget() answers with null.
  int targetAt(uint32_t index) const { return index < m_targets.size() ? m_targets[index] : -1; }
  bool selectable(int target) const {
    for (int t : m_selectable) {
      if (t == target) return true;
    }
    return false;
  }

  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    const int target = targetAt(info.index);
    row->setTitle(targetName(target), TwoTap::TitleLeft, 0);
    applyAvailability(info);
    const Target* t = getTarget(target);
    if (t != nullptr && SynGame_GetEvtBitFlg(t->newFlag) == 0) row->setVisible(TwoTap::New, true);
  }

  // Used both when a row is built and when the lock changes, so it sets each property in both
  // directions. The decision button is hidden as well as disabled, and the title greyed.
  void applyAvailability(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    const bool available = selectable(targetAt(info.index)) && !m_locked;
    row->setBtnVisible(TwoTap::Decision, available);
    row->setBtn(TwoTap::Decision, available);
    row->setColorGray(TwoTap::TitleLeft, !available);
  }

  void decide(int target) {
    // m_locked is the value from the last update(), which matches what the rows show. A locked
    // list answers with the refusal sound, while a target that is not selectable is ignored
    // silently.
    if (m_locked) {
      Corvane::Menu::Se::playSe(Corvane::Menu::Se::Ng);
      return;
    }
    if (!selectable(target)) return;
    m_pending = Decision{kDecisionKind, target};
    Corvane::Menu::Se::playSe(Corvane::Menu::Se::Decide);
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No},
                                                     true, true);
    m_box->setText(targetName(target) + Ui::Utils::message(kGroup, kFile, 1));
    // Keeps the list below from taking input while the question is up; only the answer no turns it
    // on again.
    enable(false);
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      m_box = nullptr;
      if (button != NoticeWindow::Yes) {
        // Forgets the choice, so the player can pick again and no wait begins.
        m_pending.reset();
        enable(true);
        return;
      }
      // The choice is handed on in full before the window closes: the skill in use, the target,
      // then the time of use. Storing the time starts the wait, so it happens only on yes.
      m_taken = m_pending;
      Field::Menu::Skill::Player::Util::setUseSkill(Field::Menu::Skill::Player::Util::FastAdventure);
      Field::Menu::SubMenuUtil::setFastAdventure(m_taken->target);
      storeUseTime();
      setCloseProc();
    });
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::vector<int> m_targets;
  // Copied from m_targets in setup(), so at present each listed row can be selected once the wait
  // is over.
  std::vector<int> m_selectable;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  tovix2d::RefPtr<NoticeWindow> m_box;
  bool m_locked = false;
  std::optional<Decision> m_pending;
  std::optional<Decision> m_taken;
};

}  // namespace

tovix2d::RefPtr<TargetList> TargetList::create() { return Tovix2dEx::createNode<TargetListImpl, TargetList>(); }

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
