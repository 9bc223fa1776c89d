/*
 * Fills the window of one skill set and answers taps on its rows. The entries are built first,
 * because the list takes its row count from them and both row setup and tap handling index into
 * them. A decided row goes to NoticeWindow, which opens a help notice unless decisions are off.
 * The owner reads the open state through isNoticeOpen, and the notice's close callback clears it.
 */
#include "Corvane/Field/Menu/Library/Skill/WinSkill.h"

#include <memory>
#include <vector>

#include "Corvane/Field/Menu/Library/Skill/WinMonsterSkill.h"
#include "Corvane/Field/Menu/Skill/Helper.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameLibrary.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Skill {
namespace {

using Row = Corvane::Menu::Choice::Item::Basic;
using Corvane::Field::Menu::Skill::Helper::SkillData;
using Notice = Corvane::Menu::Window::NoticeWindow;

class WinSkillImpl final : public WinSkill {
public:
  WinSkillImpl(InitializationParameter param, int number) : m_param(std::move(param)), m_number(number) {}

  // The notice lives in the front layer, not under this window, and its callback captures this.
  // Emptying the callback keeps a later close from writing to a destroyed object.
  ~WinSkillImpl() override {
    if (m_notice) m_notice->setCallbackClose({});
  }

  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    tovix2d::Node& win = Tovix2dEx::child(*this, "node_win");
    Tovix2dEx::child<tovix2d::Label>(win, "lab_category").setString(Corvane::Ui::Utils::getSkillName(m_number));
    m_entries = Corvane::Field::Menu::Skill::Helper::makeSkillDataList(static_cast<int16_t>(m_number));

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(win, "node_list_view");
    config.itemNum = static_cast<uint32_t>(m_entries.size());
    config.columnNum = 1;
    // One column with as many rows as entries, so every level has its place without scrolling.
    config.rowNum = config.itemNum;
    config.isScroll = false;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Row::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    if (m_list) {
      m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); }, nullptr);
      m_list->setCallbackOnDecideSingle(
          [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { NoticeWindow(static_cast<int>(info.index)); });
    }

    m_monster = WinMonsterSkill::create(m_number);
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_win_monster_skill");
    holder.addChild(m_monster.get());
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_monster);
  }

  void setDecideEnabled(bool on) override { m_decideEnabled = on; }
  bool isNoticeOpen() const override { return m_noticeOpen; }
  void setListEnabled(bool on) override {
    if (m_list) m_list->setPauseFlag(!on);
  }
  // The width is the frame's alone, while the heights add up: a 600 by 400 frame with a holder
  // area 200 high gives 600 by 600.
  tovix2d::Size getWindowSize() override {
    const tovix2d::Size flame = Tovix2dEx::child(Tovix2dEx::child(*this, "node_win"), "spr_win_flame").getContentSize();
    const tovix2d::Size monster = Tovix2dEx::child(*this, "node_win_monster_skill").getContentSize();
    return tovix2d::Size(flame.width, flame.height + monster.height);
  }
  tovix2d::Vec2 getRootPosition() override { return Tovix2dEx::child(*this, "node_root").getPosition(); }
  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }

private:
  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<Row*>(info.item.get());
    if (row == nullptr) return;
    const SkillData& entry = m_entries.at(info.index);
    row->setType(Row::Skill);
    // List indices start at 0, the level numbers shown at 1.
    row->setSkill(static_cast<int>(info.index) + 1, entry.id, entry.isAction, entry.needPoint);
    if (m_number != 0) {
      // With a recorded level of 3, indices 0 to 2 are normal and index 3 onwards is gray. Set
      // number 0 skips this and leaves the label colour alone.
      const bool reached = static_cast<int>(info.index) < SynGame_GetSkillLevelRecord(m_number);
      row->setSkillLabelColor(reached ? Row::Normal : Row::Gray);
    }
  }

  void NoticeWindow(int index) {
    if (!m_decideEnabled) return;
    const SkillData& entry = m_entries.at(static_cast<std::size_t>(index));
    // Raised before the notice is made and taken back if none comes, since a flag left on would
    // make the owner refuse to step for good.
    m_noticeOpen = true;
    m_notice = Notice::createAndAddToFront2DLayer(Notice::WithIndex, {Notice::Close}, true, true);
    if (!m_notice) {
      m_noticeOpen = false;
      return;
    }
    // The id is looked up among actions or among traits depending on this flag, so the same number
    // can name two different things.
    if (entry.isAction) {
      m_notice->setIndexText(Corvane::Ui::Utils::getActionName(entry.id));
      m_notice->setText(Corvane::Ui::Utils::getActionHelp(entry.id));
    } else {
      m_notice->setIndexText(Corvane::Ui::Utils::getTokuseiName(entry.id));
      m_notice->setText(Corvane::Ui::Utils::getTokuseiHelp(entry.id));
    }
    // m_notice keeps its reference after closing, so the flag, not the pointer, tells whether a
    // notice is open.
    m_notice->setCallbackClose([this] { m_noticeOpen = false; });
  }

  InitializationParameter m_param;
  int m_number;
  tovix2d::RefPtr<WinMonsterSkill> m_monster;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::vector<SkillData> m_entries;
  // Starts off: rows open nothing until the owner has called setDecideEnabled(true).
  bool m_decideEnabled = false;
  bool m_noticeOpen = false;
  tovix2d::RefPtr<Notice> m_notice;
};

}  // namespace

tovix2d::RefPtr<WinSkill> WinSkill::create(int number) {
  return create("2D/scene/library/kz_win_skill.ccreator", number);
}

tovix2d::RefPtr<WinSkill> WinSkill::create(const InitializationParameter& param, int number) {
  return Tovix2dEx::createNode<WinSkillImpl, WinSkill>(param, number);
}

}  // namespace Skill
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
