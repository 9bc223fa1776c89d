/*
 * Shows a monster's skill sets next to the levels of the selected one and moves free points into a
 * set. Selecting a set runs showSkill(), which rebuilds the level list; deciding on one runs
 * chooseSkill(), which slides the numerical window in. That window asks stepUp() and stepDown()
 * for its jumps, previews through changed() and commits through decided(); closed() then starts
 * the slide out. Neither slide blocks: update() polls the stored action and unlocks the input that
 * was locked at its start. The set pointers aim into the monster's record, so decided() writes
 * straight through them.
 */
#include "Corvane/Field/Menu/Skill/Allocation.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Skill/Helper.h"
#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {

namespace {

using Corvane::Menu::NumericalSelectWindow;
using Corvane::Menu::Choice::Item::TwoTap;
using Corvane::Menu::List::RadioButton;
using Corvane::Menu::Window::NoticeWindow;
using Helper::ActionDataOverWritten;
using Helper::SkillData;

constexpr int kGuideBitSkillLearned = 10;
constexpr int kCommonFlagFirstOpening = 2;

tovix2d::RefPtr<NoticeWindow> showBox(NoticeWindow::eButton button, uint16_t title, const std::string& text) {
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {button}, false, true);
  box->setIndexText(Ui::Utils::message(4, 53, title));
  box->setText(text);
  return box;
}

// Kept in the unnamed namespace, so other code reaches it only through Allocation and its
// create().
class AllocationImpl final : public Allocation {
public:
  AllocationImpl(unsigned uid, bool useCloseButton) : m_uid(uid), m_use_close_button(useCloseButton) {}

  // An open box must not call back into a screen that is gone.
  ~AllocationImpl() override {
    if (m_box) m_box->setCallback(nullptr);
  }

  InitializationParameter initializationParameter() override { return "2D/scene/field_skill/kz_menu_skill.ccreator"; }

  void initializeCallback() override {
    WindowBase::initializeCallback();
    if (tovix2d::Node* plate = Tovix2dEx::findChild(*this, "spr_win_plate")) plate->setVisible(false);
    MONSTER_INFO& monster = getMonsterInfo();
    m_header = Corvane::Menu::Header::create();
    m_header->setMonsterNameWithIcon(Ui::Utils::mesToUtf8(monster.name), monster.kind,
                                     SynGame_GetMonsterAssign(m_uid) == 1 ? "2D/textures/icon_standby_01.png"
                                                                          : "2D/textures/icon_party_02.png");
    Tovix2dEx::child(*this, "node_header").addChild(m_header.get());

    // Slots with id 0 are left out, so an index into this list is a row of the skill list and not
    // a slot number of the record: with ids 7, 0, 9 row 1 is the third slot.
    for (MONSTER_SKILL& slot : monster.skill) {
      if (slot.id != 0) m_monster_skill_list.push_back(&slot);
    }
    tovix2d::Node& summary = Tovix2dEx::child(*this, "node_summarize");
    m_summaries = {&Tovix2dEx::child(summary, "node_win_skill02"), &Tovix2dEx::child(summary, "node_win_skill03")};
    // Without a set, both lists and the numerical window stay null; showSkill() then only hides
    // the name and the star and empties the level view.
    if (m_monster_skill_list.empty()) {
      showSkill(nullptr);
    } else {
      buildSkillList();
      buildNumericalWindow();
    }
    refreshFreePoints();
    // For a monster with sets, showSkill() is reached only from the select callback, so the first
    // row is selected here to bring up its levels.
    if (m_skill_list) m_skill_list->select(0, true);
  }

  void start() override {
    if (SynGame_GetCommonFlag(kCommonFlagFirstOpening)) return;
    Corvane::Menu::Se::playOpenWindow();
    // The flag is set before the first box opens, so leaving the screen between the two boxes does
    // not bring them back at a later opening.
    SynGame_SetCommonFlag(kCommonFlagFirstOpening, true);
    enable(false);
    m_box = showBox(NoticeWindow::Next, 0, Ui::Utils::message(4, 53, 27));
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
      // The second box takes the first one's place in m_box, so the destructor detaches whichever
      // is open. Input comes back only once the second is answered.
      m_box = showBox(NoticeWindow::Decision, 0, Ui::Utils::message(4, 53, 28));
      m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
        m_box = nullptr;
        enable(true);
      });
    });
  }

  void setup() override {
    setupCloseButton(m_use_close_button, false);
    addBackButton();
  }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    // chooseSkill() locked the back button and left the window disabled. Both open up only now, so
    // no points are entered while the window is still moving.
    if (m_slide_in_action && m_slide_in_action->isDone()) {
      m_slide_in_action = nullptr;
      enableBackCloseButton(true);
      if (m_numerical_window) m_numerical_window->enable(true);
    }
    // Hiding waits for the end of the slide, since a window hidden in closed() would vanish
    // without it. The rows that chooseSkill() locked are released here too, so another set can be
    // selected again.
    if (m_slide_out_action && m_slide_out_action->isDone()) {
      m_slide_out_action = nullptr;
      enableBackCloseButton(true);
      if (m_numerical_window) {
        m_numerical_window->setVisible(false);
        m_numerical_window->enable(false);
      }
      setSummaryGray(false);
      if (m_skill_list) m_skill_list->setEnableItemAll(true, true);
    }
    return proc;
  }

  // A monster without skill sets has neither list nor numerical window: only what exists follows.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_numerical_window) m_numerical_window->enable(on);
    if (m_action_list) {
      m_action_list->setPause(!on);
      // Repainting with preview 0 drops any yellow rows, leaving only reached and unreached
      // levels.
      if (on) setActionListItemAll(0);
    }
    if (m_skill_list) m_skill_list->setPause(!on);
  }

  MONSTER_INFO& getMonsterInfo() const override { return VOP_REF_OF_THROW(SynGame_GetMonsterInfo(m_uid)); }

  // Throws when there is no skill list or no selected row. The result refers into the monster's
  // record, so a write through it changes the monster itself.
  MONSTER_SKILL& getSelectSkill() const override {
    const std::optional<uint32_t> index = m_skill_list ? m_skill_list->getFirstSelectIndex() : std::nullopt;
    VOP_THROW_IF(!index);
    return VOP_REF_OF_THROW(m_monster_skill_list.at(*index));
  }

  // The preview is a total of points, not an increase; 0 stands for no preview.
  void setActionListItemAll(unsigned preview) override {
    if (!m_action_list) return;
    m_action_list->setItemParamAll(
        [this, preview](const Corvane::Menu::List::ItemCallbackInfo& info) { fillLevel(info, preview); });
  }

  // Rebuilds the level list from m_skill_data_list, which has to be filled first. With no levels
  // the view is just cleared and m_action_list stays null, hence the null checks wherever it is
  // used.
  void makeActionList() override {
    m_action_list.reset();
    tovix2d::Node& view = Tovix2dEx::child(*this, "node_list_view01");
    // The scrollbar is a child of the view and would go with the old rows. The RefPtr keeps it
    // alive while it has no parent, and it is added back once the rows are removed.
    tovix2d::RefPtr<tovix2d::Node> scrollbar(Tovix2dEx::findChild(view, "node_scrollbar"));
    if (scrollbar) scrollbar->removeFromParent();
    view.removeAllChildren();
    if (scrollbar) view.addChild(scrollbar.get());
    if (m_skill_data_list.empty()) return;
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &view;
    config.itemNum = static_cast<uint32_t>(m_skill_data_list.size());
    config.columnNum = 1;
    config.rowNum = config.itemNum;
    config.isScroll = true;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
    m_action_list = RadioButton::create(config);
    if (!m_action_list) return;
    m_action_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { fillLevel(info, 0); }, nullptr);
    m_action_list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    m_action_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { showHelp(info.index); });
  }

  RadioButton* getSkillList() const override { return m_skill_list.get(); }
  RadioButton* getActionList() const override { return m_action_list.get(); }
  NumericalSelectWindow* getNumericalWindow() const override { return m_numerical_window.get(); }

private:
  void buildSkillList() {
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(*this, "node_list_view02");
    config.itemNum = static_cast<uint32_t>(m_monster_skill_list.size());
    config.columnNum = 1;
    config.rowNum = config.itemNum;
    config.isScroll = true;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
    m_skill_list = RadioButton::create(config);
    if (!m_skill_list) return;
    m_skill_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { fillSkill(info); }, nullptr);
    m_skill_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      if (info.isSelect) showSkill(&VOP_REF_OF_THROW(m_monster_skill_list.at(info.index)));
    });
    m_skill_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { chooseSkill(info.index); });
  }

  // Made once and from then on only shown and hidden; chooseSkill() hands it fresh data for each
  // use.
  void buildNumericalWindow() {
    m_numerical_window = NumericalSelectWindow::create(NumericalSelectWindow::SkillPoint);
    Tovix2dEx::child(*this, "node_win_numerical_input").addChild(m_numerical_window.get());
    m_numerical_window->setVisible(false);
    m_numerical_window->enable(false);
    m_numerical_window->setAutoDisable(false);
    m_numerical_window->setCallbackStepUp([this](const NumericalSelectWindow::Data& d) { return stepUp(d); });
    m_numerical_window->setCallbackStepDown([this](const NumericalSelectWindow::Data& d) { return stepDown(d); });
    m_numerical_window->setCallbackChanged([this](const NumericalSelectWindow::Data& d) { changed(d); });
    m_numerical_window->setCallbackDecided([this](int32_t total) { decided(total); });
    m_numerical_window->setCallbackClosed([this] { closed(); });
  }

  void fillSkill(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    const MONSTER_SKILL& skill = VOP_REF_OF_THROW(m_monster_skill_list.at(info.index));
    row->setBtn(TwoTap::Allocate, true);
    row->setCallbackTap(TwoTap::Allocate, [this](const Corvane::Menu::Button::CallbackInfo&) {
      Corvane::Menu::Se::playDecide();
      // The button goes through the list's own decision, so it ends in chooseSkill() just as a
      // decision on the row does.
      if (m_skill_list) m_skill_list->decide();
    });
    const bool mastered = Helper::isSkillMaster(skill);
    // A mastered set shows the star and grey titles instead of the button. chooseSkill() repeats
    // the test, because hiding the button does not stop a decision on the row.
    row->setBtnVisible(TwoTap::Allocate, !mastered);
    if (const auto& button = row->getButtonInfo(TwoTap::Allocate).button) button->setEnable(!mastered);
    row->setVisible(TwoTap::Star, mastered);
    row->setColorGray(TwoTap::TitleRightOfIcon, mastered);
    row->setColorGray(TwoTap::TitleRight, mastered);
    row->setTitle(Ui::Utils::getSkillName(skill.id), TwoTap::TitleRightOfIcon, 1);
    row->setTitleLeftOfBtn(std::to_string(skill.value));
    if (Helper::isHiddenSkill(static_cast<int16_t>(skill.id))) {
      row->setLabelColor(TwoTap::TitleRightOfIcon, Corvane::Menu::Utils::getColorHiddenSkillName());
    }
  }

  void fillLevel(const Corvane::Menu::List::ItemCallbackInfo& info, unsigned preview) {
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
    if (row == nullptr || info.index >= m_skill_data_list.size()) return;
    const SkillData& level = m_skill_data_list[info.index];
    row->setType(Corvane::Menu::Choice::Item::Basic::Skill);
    row->setSkill(static_cast<int>(info.index) + 1, level.id, level.isAction, level.needPoint);
    // Reached levels are Normal, levels that only the preview reaches are Yellow, the rest Gray.
    // With 10 points shown and a preview of 20, levels needing 8, 18 and 30 come out Normal,
    // Yellow and Gray.
    const unsigned points = m_shown_points;
    Corvane::Menu::Choice::Item::Basic::eSkillLabelColor color = Corvane::Menu::Choice::Item::Basic::Gray;
    if (points >= level.needPoint) {
      color = Corvane::Menu::Choice::Item::Basic::Normal;
    } else if (preview >= level.needPoint) {
      color = Corvane::Menu::Choice::Item::Basic::Yellow;
    }
    row->setSkillLabelColor(color);
  }

  // The set shown in the level list; null for a monster without skill sets.
  void showSkill(const MONSTER_SKILL* skill) {
    const uint16_t id = skill != nullptr ? skill->id : 0;
    if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(*this, "lab_skill")) {
      label->setVisible(id != 0);
      if (id != 0) {
        label->setString(Ui::Utils::getSkillName(id));
        label->setTextColor(Helper::isHiddenSkill(static_cast<int16_t>(id))
                                ? Corvane::Menu::Utils::getColorHiddenSkillName()
                                : tovix2d::Color4B::WHITE);
      }
    }
    if (tovix2d::Node* star = Tovix2dEx::findChild(*this, "spr_icon_star")) {
      // A null skill gives id 0, and the id is tested first so that the pointer is not
      // dereferenced in that case.
      star->setVisible(id != 0 && Helper::isSkillMaster(*skill));
    }
    // The points and the levels must be in place before makeActionList(), because fillLevel()
    // reads both when it fills the new rows.
    m_shown_points = skill != nullptr ? skill->value : 0;
    m_skill_data_list = id != 0 ? Helper::makeSkillDataList(static_cast<int16_t>(id)) : std::vector<SkillData>{};
    makeActionList();
  }

  void showHelp(uint32_t index) {
    if (index >= m_skill_data_list.size()) return;
    const SkillData& level = m_skill_data_list[index];
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Close}, false, true);
    box->setIndexText(level.isAction ? Ui::Utils::getActionName(level.id) : Ui::Utils::getTokuseiName(level.id));
    box->setText(level.isAction ? Ui::Utils::getActionHelp(level.id) : Ui::Utils::getTokuseiHelp(level.id));
  }

  void chooseSkill(uint32_t index) {
    const MONSTER_SKILL& skill = VOP_REF_OF_THROW(m_monster_skill_list.at(index));
    // The levels used below are those of the selected set, so index has to be the selected row. An
    // empty level list is refused because levelOf() would throw on it later.
    if (Helper::isSkillMaster(skill) || !m_numerical_window || m_skill_data_list.empty()) return;
    const int32_t free = getMonsterInfo().prm.skill_point;
    const int32_t last = m_skill_data_list.back().needPoint;
    // The total is capped by the free points and by the last level's need. A set at 40 with 30
    // free points and a last need of 100 can go to 70; with 80 free points it stops at 100.
    const int32_t highest = std::min<int32_t>(skill.value + free, last);
    m_numerical_window->setData(NumericalSelectWindow::Data(skill.value, highest, skill.value, skill.value, free));
    m_numerical_window->setSkillPointColorYellow(false);
    m_numerical_window->setVisible(true);
    m_numerical_window->enable(false);
    Tovix2dEx::adjustPosition(*m_numerical_window);
    m_slide_in_action = Ui::Utils::createActionSlide(*m_numerical_window, true, tovix2d::Vec2::ZERO);
    enableBackCloseButton(false);
    setSummaryGray(true);
    // The rows stay locked while the window is up, because decided() asks getSelectSkill() again
    // and must get the set this window was opened for.
    m_skill_list->setEnableItemAll(false, true);
  }

  int32_t levelOf(int32_t points) const { return Helper::getSkillLevel(m_skill_data_list, points); }

  // Returns the distance to the next threshold, or 0 when there is none to go to. The number of
  // reached levels is also the index of the next one: with needs 3, 7, 12 and a value of 10, two
  // are reached, entry 2 needs 12, and the step is 2.
  int32_t stepUp(const NumericalSelectWindow::Data& d) const {
    if (d.value >= d.max || m_skill_data_list.empty()) return 0;
    const int32_t l = levelOf(d.value);
    if (static_cast<size_t>(l) >= m_skill_data_list.size()) return 0;
    return m_skill_data_list[static_cast<size_t>(l)].needPoint - d.value;
  }

  // Returns the distance down to the nearest threshold below the value. With needs 3, 7, 12 a
  // value of 10 steps 3 down to 7. A value of 7 already sits on a threshold, so it steps 4 down to
  // 3. Below or on the first threshold the distance is the whole value.
  int32_t stepDown(const NumericalSelectWindow::Data& d) const {
    if (d.min >= d.value || m_skill_data_list.empty()) return 0;
    const int32_t l = levelOf(d.value);
    if (l == 0) return d.value;
    if (m_skill_data_list[static_cast<size_t>(l - 1)].needPoint < d.value) {
      return d.value - m_skill_data_list[static_cast<size_t>(l - 1)].needPoint;
    }
    if (l == 1) return d.value;
    return d.value - m_skill_data_list[static_cast<size_t>(l - 2)].needPoint;
  }

  void changed(const NumericalSelectWindow::Data& d) {
    setActionListItemAll(static_cast<unsigned>(std::max(d.value, 0)));
    const int32_t level = levelOf(d.value);
    // The list scrolls only when the previewed level differs from the one already paid for; small
    // changes within a level leave it where it is.
    if (m_action_list && level != levelOf(static_cast<int32_t>(m_shown_points))) {
      const int32_t a = level - 1;
      const int32_t top = m_action_list->getDispTopItemIndex();
      if (a >= 0 && a < top) {
        m_action_list->jump(static_cast<uint32_t>(a));
      } else if (top + 4 < a) {
        m_action_list->jump(static_cast<uint32_t>(level - 5));
      }
    }
    bool atThreshold = false;
    for (const SkillData& e : m_skill_data_list) atThreshold = atThreshold || e.needPoint == d.value;
    // Yellow marks a total that lands exactly on a level's need, but not the starting total, where
    // nothing has been added yet.
    m_numerical_window->setSkillPointColorYellow(d.value != d.start && atThreshold);
  }

  // Commits the new total, which replaces the set's points rather than adding to them. The old
  // favourites and use settings are read first, then the points are written, and only then are the
  // settings put back.
  void decided(int32_t total) {
    MONSTER_SKILL& skill = getSelectSkill();
    MONSTER_INFO& monster = getMonsterInfo();
    // Taken before skill.value changes, because the list of actions is worked out from the
    // monster's skills and can differ afterwards.
    const std::vector<ActionDataOverWritten> snapshot = Helper::getRewriteSkillInfoList(m_uid);
    std::vector<std::pair<SkillData, ActionDataOverWritten>> learned;
    // Collects the levels gained. With needs 3, 7, 12 a move from 5 to 12 goes from level 1 to
    // level 3, so entries 1 and 2 are learned. An unchanged level leaves the list empty.
    for (int32_t l = levelOf(skill.value); l < levelOf(total); ++l) {
      learned.emplace_back(m_skill_data_list.at(static_cast<size_t>(l)), ActionDataOverWritten{});
      Helper::getOverWrittenSkillInfo(m_uid, skill, learned.back().first, learned.back().second);
    }
    // Must run before skill.value is overwritten, as it needs the old points: 10 in the set and 20
    // free with a total of 25 leave 5.
    const int32_t free = std::max(0, static_cast<int32_t>(skill.value) + monster.prm.skill_point - total);
    monster.prm.skill_point = static_cast<decltype(monster.prm.skill_point)>(free);
    skill.value = static_cast<uint16_t>(total);
    // Updated before the repaint, so the levels just bought turn from Yellow to Normal.
    m_shown_points = skill.value;
    setActionListItemAll(0);
    if (const std::optional<uint32_t> row = m_skill_list->getFirstSelectIndex()) m_skill_list->setItemParam(*row);
    refreshFreePoints();
    Helper::overwriteAct(m_uid, skill, learned);
    // Runs after overwriteAct(). With false, actions absent from the snapshot are skipped, so
    // newly learned ones keep what overwriteAct() gave them.
    Helper::rewriteAct(m_uid, snapshot, false);
    if (SynGame_GetGuideBitFlg(kGuideBitSkillLearned) == 0 &&
        std::any_of(learned.begin(), learned.end(), [](const auto& e) { return e.first.isAction; })) {
      SynGame_SetGuideBitFlg(kGuideBitSkillLearned, 1);
    }
    if (learned.empty()) {
      m_numerical_window->closeWithoutSound();
    } else {
      // The macro buffer has to hold the name before message() builds the line that uses it. The
      // loop below refills the same slot 0 for each learned level, so the lines must be built one
      // at a time.
      SetMcrMesBuf_ExitMsg(monster.name, 0);
      std::string text = Ui::Utils::message(4, 53, 34);
      for (const auto& e : learned) {
        if (const unsigned char* name = GetMessageStartPoint(e.first.isAction ? 5 : 8, 0, e.first.id)) {
          SetMcrMesBuf_ExitMsg(name, 0);
        }
        text += Ui::Utils::message(4, 53, 35);
      }
      // The window stays up but disabled behind the box and closes from the box's callback, so a
      // second decision cannot come in meanwhile.
      m_numerical_window->enable(false);
      m_box = showBox(NoticeWindow::Decision, 33, text);
      m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
        m_box = nullptr;
        if (m_numerical_window) m_numerical_window->closeWithoutSound();
      });
    }
    // The records are updated after the new points are written, without waiting for the box to be
    // answered.
    SynGame_UpdateMnsSkillRecord();
    SynGame_UpdateMnsFeatRecord();
  }

  void closed() {
    // Clears the preview, which matters when the window closes without a decision. The slide that
    // starts next is finished off in update().
    setActionListItemAll(0);
    m_slide_out_action = Ui::Utils::createActionSlide(*m_numerical_window, false, tovix2d::Vec2::ZERO);
    enableBackCloseButton(false);
  }

  void refreshFreePoints() {
    if (tovix2d::Node* label = Tovix2dEx::findChild(*this, "lab_skill_pint02")) {
      Ui::Utils::setLabelNum(*label, getMonsterInfo().prm.skill_point);
    }
  }

  void setSummaryGray(bool gray) {
    for (tovix2d::Node* node : m_summaries) Corvane::Menu::Utils::setGrayOutNode(*node, gray);
  }

  unsigned m_uid;
  bool m_use_close_button;
  // Not owned: the entries point into the monster's record. The order matches the rows of
  // m_skill_list.
  std::vector<MONSTER_SKILL*> m_monster_skill_list;
  std::shared_ptr<RadioButton> m_skill_list;
  // Levels of the selected set; entry i is row i of m_action_list and level i + 1.
  std::vector<SkillData> m_skill_data_list;
  std::shared_ptr<RadioButton> m_action_list;
  tovix2d::RefPtr<NumericalSelectWindow> m_numerical_window;
  // Set only while the slide runs. Holding the reference keeps the action alive so that update()
  // can still ask whether it is done.
  tovix2d::RefPtr<tovix2d::Action> m_slide_in_action;
  tovix2d::RefPtr<tovix2d::Action> m_slide_out_action;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  // The box that calls back into the screen, while it is open.
  tovix2d::RefPtr<NoticeWindow> m_box;
  std::vector<tovix2d::Node*> m_summaries;
  // The points of the set in the level list, as last written.
  unsigned m_shown_points = 0;
};

}  // namespace

// Returns the window with the sub-screen settings already applied; showing it is left to the
// caller.
tovix2d::RefPtr<Allocation> Allocation::create(unsigned uid, bool useCloseButton) {
  tovix2d::RefPtr<Allocation> window = Tovix2dEx::createNode<AllocationImpl, Allocation>(uid, useCloseButton);
  setSubScreenSettings(*window);
  return window;
}

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
