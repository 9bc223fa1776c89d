/*
 * Lets the player tick the skills the child takes over and writes the chosen row numbers into the
 * selection slots of the shared record. initializeCallback turns the record's skill list into
 * m_rows, builds the list and works out how many may be chosen. After that update drives a state
 * machine: start box, choosing, pushing the final check, then a reset that leads back to choosing.
 * Skill taps act only in the choosing state and change the slots, the row marks and the remaining
 * count together; update moves on when that count reaches zero.
 */
#include "Corvane/Coupling/Menu/Coupling/SkillReceive.h"

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/Coupling/Menu/Coupling/ChildTopView.h"
#include "Corvane/Coupling/Menu/Coupling/MixCheck.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/View/MenuListView.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "Script/MenuWndMsg.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;
using Corvane::Menu::Window::NoticeWindow;

// The normal path is 1, 2, 4, 3 and back to 2: the reset comes after the check has been pushed,
// not before it.
enum eState : int32_t { StateStartBox = 1, StateChoose = 2, StateReset = 3, StatePushCheck = 4 };
// Marks an empty selection slot. The slots hold row numbers, so no row may have this number.
constexpr unsigned char kNoSkill = 48;
constexpr uint32_t kPlaceholderRows = 5;
constexpr int kEntryNum = 10;

struct SkillRow {
  uint16_t id;
  uint16_t point;
  int32_t source;  // 1 both parents, 2 first only, 3 second only, 4 never found, 0 found before
};
static_assert(sizeof(SkillRow) == 8, "skill row");

// The row template of a skill set's contents: never shown, its "node_root" is cloned per entry.
class DetailImpl final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return SkillReceive::kDetailSceneFile; }
};

std::string utf8(int number) { return Ui::Utils::mesToUtf8(GetMessageStartPoint(4, 13, static_cast<unsigned short>(number))); }


void addAdjusted(tovix2d::Node& holder, tovix2d::Node& node) {
  holder.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(node);
}

class SkillReceiveImpl final : public SkillReceive {
public:
  explicit SkillReceiveImpl(CouplingData& data) : SkillReceive(data) {}

  // The steps depend on each other: setupNodeList finds the labels and holders, m_detail is the
  // template that setTopList clones from, and buildRows must fill m_rows before the list, the
  // shown skill and the maximum are taken from it.
  void initializeCallback() override {
    setupNodeList();
    m_detail = Tovix2dEx::createNode<DetailImpl, Tovix2dEx::CreatorHelper>();
    if (m_contentsHolder != nullptr) {
      m_contents = Corvane::Menu::View::MenuListView::create(m_contentsHolder);
      m_contents->setTouchCallbackFlag(true);
    }
    // The record is shared with the other screens of the flow, so choices left from an earlier
    // visit are emptied first.
    for (unsigned char slot = 0; slot < MenuCouplingBornChildList::kSelectNum; ++slot) {
      m_couplingData.SetSelectSkillIndex(slot, kNoSkill);
    }
    buildRows();
    setTopList(m_rows.empty() ? 1 : m_rows.front().id);
    buildList();

    // A local copy takes the sex chosen for the child, so the header can show it without changing
    // the record's child. With no child in the record the other fields stay zeroed.
    MONSTER_INFO child{};
    if (const MONSTER_INFO* born = m_couplingData.GetChildInfo()) child = *born;
    child.sex = static_cast<uint8_t>(CouplingData::childSex(m_couplingData.m_selectSex));
    m_maxCount = ::CouplingUtil::Skill::TakeOverSkillNum(child.kind, &child.optional_feat, static_cast<int>(m_rows.size()));
    m_header = ChildTopView::create(child);
    if (m_headerHolder != nullptr) addAdjusted(*m_headerHolder, *m_header);

    m_remainCount = m_maxCount;
    updateSkillNum(m_remainCount);
    m_busy = false;
    changeProc(StateStartBox);
  }

  void setup() override {
    setupCloseButton(true, false);
    if (m_couplingData.m_isDemonBook != 0 && getCloseButton() != nullptr) {
      getCloseButton()->registTouchCallback(
          [this](const Corvane::Menu::Button::CallbackInfo& info) { tapCloseButton(info); });
    }
    // After the manager's preset, which puts every pushed menu back at its start.
    changeProc(StateStartBox);
  }

  // A non-zero result of the base window ends the frame before any state runs. Each call handles
  // one state, so a change made here takes effect on the next call.
  int32_t update() override {
    const int32_t proc = WindowBase::update();
    if (proc != 0) return proc;
    switch (getProc()) {
      case StateStartBox:
        if (m_startBox == 0) openStartBox();
        if (m_startBox == 2) changeProc(StateChoose);
        break;
      case StateChoose:
        // Frees selectSkill again, which limits the list to one change per update. If no skill may
        // be taken, m_remainCount starts at 0 and the flow goes on to the check without a tick.
        m_busy = false;
        if (m_remainCount <= 0) changeProc(StatePushCheck);
        break;
      case StateReset:
        for (uint32_t i = 0; i < rowCount(); ++i) setSkillCheck(i, false);
        if (m_list) m_list->jump();
        m_remainCount = m_maxCount;
        for (unsigned char slot = 0; slot < MenuCouplingBornChildList::kSelectNum; ++slot) {
          m_couplingData.SetSelectSkillIndex(slot, kNoSkill);
        }
        updateSkillNum(m_remainCount);
        changeProc(StateChoose);
        break;
      case StatePushCheck: {
        enable(false);
        tovix2d::RefPtr<MixCheck> check = MixCheck::create(m_couplingData);
        // The final check comes in without the slide of the screens before it.
        check->m_openEffect = 0;
        check->m_closeEffect = 0;
        if (getMenuManager() != nullptr) getMenuManager()->push(check);
        // The check is given the same record, so the slots are left alone here; the reset state
        // empties them and makes the player choose anew.
        changeProc(StateReset);
        break;
      }
      default:
        break;
    }
    return 0;
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->setPause(!on);
  }

  // Two windows in a row: Yes in the first opens a notice, and the callback of that notice ends
  // this menu. Another answer leaves the menu as it is. The kind name goes into the macro before
  // the question's text is fetched.
  void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& /*info*/) override {
    const int kind = childKind();
    tovix2d::RefPtr<NoticeWindow> ask =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No}, true, true);
    ask->setIndexText(utf8(63));
    setKindNameMacro(kind);
    ask->setText(utf8(65));
    ask->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button != NoticeWindow::Yes) return;
      tovix2d::RefPtr<NoticeWindow> told =
          NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
      told->setIndexText(utf8(63));
      told->setText(utf8(66));
      told->setCallback([this](NoticeWindow&, NoticeWindow::eButton) { setCloseProc(); });
    });
  }

  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }
  int32_t getRemainCount() const override { return m_remainCount; }
  int32_t getMaxCount() const override { return m_maxCount; }
  int32_t getShownSkill() const override { return m_shownSkill; }

private:
  // A node that isn't found leaves its pointer null, and the users check for that.
  // "node_list_view" is looked up under the detail part and again under the list part, so the two
  // searches must start from their own parents.
  void setupNodeList() {
    tovix2d::Node* root = getRootNode();
    if (root == nullptr) root = &nodeTree();
    m_headerHolder = Tovix2dEx::findChild(*root, "node_plt_statsus_child");
    tovix2d::Node* choice = Tovix2dEx::findChild(*root, "node_skill_choice");
    if (choice == nullptr) return;
    if (tovix2d::Node* detail = Tovix2dEx::findChild(*choice, "node_skill_detail")) {
      m_indexLabel = Tovix2dEx::findChild<tovix2d::Label>(*detail, "lab_index");
      m_contentsHolder = Tovix2dEx::findChild(*detail, "node_list_view");
    }
    if (tovix2d::Node* list = Tovix2dEx::findChild(*choice, "node_skill_llist")) {
      m_listNode = Tovix2dEx::findChild(*list, "node_list_view");
      if (tovix2d::Node* count = Tovix2dEx::findChild(*list, "node_lab_skill")) {
        m_countLabel = Tovix2dEx::findChild<tovix2d::Label>(*count, "lab_value");
      }
    }
  }

  // Empty entries are left out, so rows are numbered without gaps: a skill, a null and another
  // skill become rows 0 and 1.
  void buildRows() {
    MONSTER_SKILL** list = m_couplingData.GetSkillList();
    const MONSTER_SKILL* first = m_couplingData.GetFatherMonsInfo()->skill;
    const MONSTER_SKILL* second = m_couplingData.GetMotherMonsInfo()->skill;
    for (int i = 0; i < MenuCouplingBornChildList::kSkillListNum; ++i) {
      if (list[i] == nullptr || list[i]->id == 0) continue;
      const int id = list[i]->id;
      // held works like two bits, 1 for the first parent and 2 for the second, and is turned into
      // the source codes of SkillRow: 3 gives 1, 1 gives 2, 2 gives 3. The found record is asked
      // only when neither parent has the skill.
      const int held = ::CouplingUtil::Skill::CheckParentHaveSkill(first, second, id);
      int32_t source = 0;
      if (held == 3) {
        source = 1;
      } else if (held == 1) {
        source = 2;
      } else if (held == 2) {
        source = 3;
      } else if (SynGame_GetSkillFoundRecord(id) == 0) {
        source = 4;
      }
      m_rows.push_back(SkillRow{list[i]->id, list[i]->value, source});
    }
  }

  void buildList() {
    if (m_listNode == nullptr) return;
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = m_listNode;
    config.itemNum = rowCount();
    config.columnNum = 1;
    config.rowNum = rowCount();
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
    config.isScroll = true;
    m_list = Corvane::Menu::List::RadioButton::create(config);
    if (!m_list) return;
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); }, nullptr);
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      if (!info.isSelect) return;
      m_currentRow = static_cast<int32_t>(info.index);
      if (info.index < m_rows.size()) setTopList(m_rows[info.index].id);
    });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo&) {
      if (getProc() != StateChoose) return;
      TwoTap* row = item(m_currentRow);
      // Deciding a row toggles it: the decision button is visible only on an unticked row, so its
      // visibility gives the new state.
      if (row != nullptr) selectSkill(row->isVisible(TwoTap::BtnDecision));
    });
  }

  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    if (info.index >= m_rows.size()) {
      row->setTitleRightOfIcon("すきる", 3);
    } else {
      const SkillRow& r = m_rows[info.index];
      row->setTitleRightOfIcon(Ui::Utils::getSkillName(r.id), 3);
      row->setVisible(TwoTap::IconMale, r.source == 1 || r.source == 2);
      row->setVisible(TwoTap::IconFemale, r.source == 1 || r.source == 3);
      row->setVisible(TwoTap::IconNew, r.source == 4);
      row->setTitleLeftOfBtn(std::to_string(r.point));
    }
    row->setCheckBox();
    row->setBtn(TwoTap::Decision, true);
    // Both buttons share one handler, which tells them apart by tag. The row's own decision sound
    // is set to none because selectSkill plays one itself.
    auto onButton = [this](const Corvane::Menu::Button::CallbackInfo& tap) { onSkillButton(tap); };
    row->setCallbackTap(TwoTap::Decision, onButton);
    row->setCallbackTap(TwoTap::Cancel, onButton);
    row->m_decideSeId = Corvane::Menu::Se::None;
  }

  void onSkillButton(const Corvane::Menu::Button::CallbackInfo& info) {
    if (getProc() != StateChoose) return;
    selectSkill(info.tag == TwoTap::Decision);
  }

  void selectSkill(bool tick) {
    // A button can be tapped before any row was selected: there is no row to change then.
    if (m_currentRow < 0 || static_cast<uint32_t>(m_currentRow) >= rowCount()) return;
    // Stays set until the next update in the choosing state, so a button tap and a row decision
    // arriving together change the count once.
    if (m_busy) return;
    m_busy = true;
    setSkillCheck(static_cast<uint32_t>(m_currentRow), tick);
    const auto current = static_cast<unsigned char>(m_currentRow);
    if (tick) {
      Corvane::Menu::Se::playDecide();
      for (unsigned char slot = 0; slot < MenuCouplingBornChildList::kSelectNum; ++slot) {
        if (m_couplingData.GetSelectSkillIndex(slot) != kNoSkill) continue;
        m_couplingData.SetSelectSkillIndex(slot, current);
        break;
      }
      --m_remainCount;
    } else {
      Corvane::Menu::Se::playCancel();
      // The slots are rewritten without the row so that the empty ones stay at the end. With a
      // maximum of 3, ticking rows 4 and 1 fills the slots with 4, 1 and leaves 1; unticking row 4
      // moves 1 to the first slot and leaves 2.
      std::vector<unsigned char> kept;
      for (unsigned char slot = 0; slot < MenuCouplingBornChildList::kSelectNum; ++slot) {
        const unsigned char v = m_couplingData.GetSelectSkillIndex(slot);
        if (v != kNoSkill && v != current) kept.push_back(v);
      }
      for (unsigned char slot = 0; slot < MenuCouplingBornChildList::kSelectNum; ++slot) {
        m_couplingData.SetSelectSkillIndex(slot, slot < kept.size() ? kept[slot] : kNoSkill);
      }
      ++m_remainCount;
    }
    updateSkillNum(m_remainCount);
  }

  // After this exactly one of the two buttons is visible and active. The decide callback reads the
  // tick back from that, so the mark and the buttons must change together.
  void setSkillCheck(uint32_t index, bool on) {
    TwoTap* row = item(static_cast<int32_t>(index));
    if (row == nullptr) return;
    row->setVisible(TwoTap::CheckMark, on);
    row->setBtnVisible(TwoTap::Decision, !on);
    row->setBtn(TwoTap::Decision, !on);
    row->setBtn(TwoTap::Cancel, on);
    row->setBtnVisible(TwoTap::Cancel, on);
  }

  void updateSkillNum(int32_t n) {
    if (m_countLabel != nullptr) m_countLabel->setString(std::to_string(n));
  }

  // Positions with master 0 are skipped, but the printed number keeps the gap: masters at
  // positions 0 and 2 show as 1 and 3, while their list indexes are 0 and 1. m_entries is filled
  // in step with the list so that the index of a tap finds the right entry.
  void setTopList(int id) {
    m_shownSkill = id;
    if (m_indexLabel != nullptr) m_indexLabel->setString(Ui::Utils::getSkillName(id));
    if (!m_contents) return;
    m_contents->removeAllListItems();
    m_entries.clear();
    const SKILLTBL_STRC* record = Skill_GetSkillTblData(id);
    tovix2d::Node* rowRoot = m_detail ? Tovix2dEx::findChild(*m_detail, "node_root") : nullptr;
    for (int i = 0; i < kEntryNum && record != nullptr && rowRoot != nullptr; ++i) {
      const int master = Skill_GetSkillTblMasterID(record, i);
      if (master == 0) continue;
      const bool action = Skill_IsSkillTblActMaster(record, i);
      tovix2d::RefPtr<tovix2d::Node> clone = Ui::Utils::cloneNode(*rowRoot, false);
      Tovix2dEx::child<tovix2d::Label>(*clone, "lab_number01").setString(std::to_string(i + 1));
      Tovix2dEx::child<tovix2d::Label>(*clone, "lab_skill_details")
          .setString(action ? Ui::Utils::getActionName(master) : Ui::Utils::getTokuseiName(master));
      Tovix2dEx::child<tovix2d::Label>(*clone, "lab_skill_point").setString(std::to_string(record->threshold[i]));
      tovix2d::Node& icon = Tovix2dEx::child(*clone, "node_icon_technique");
      // An entry that is not an action gets 0 and so no icon; a kind outside 21 to 24 or a failed
      // file name lookup also clears the icon node of the clone.
      const int kind = action ? GetActionNameIcon(master) : 0;
      std::string file;
      if (kind >= 21 && kind <= 24 && Corvane::Menu::Utils::Icon::getTechniqueIconFileName(file, master)) {
        Ui::Utils::addSprite(icon, file, true, "spr_addsprite");
      } else {
        icon.removeAllChildren();
      }
      m_contents->addListItem(clone.get(), true);
      m_entries.push_back({master, action});
    }
    m_contents->refreshList();
    m_contents->jumpToTop();
    m_contents->setSelectedCallback([this](Ui::TouchCallBackInfo* info) { onContentsTouch(info); });
  }

  void onContentsTouch(Ui::TouchCallBackInfo* info) {
    if (info == nullptr || info->kind != 2) return;
    if (info->index < 0 || static_cast<size_t>(info->index) >= m_entries.size()) return;
    const Entry& e = m_entries[static_cast<size_t>(info->index)];
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
    Corvane::Menu::Se::playOpenWindow();
    box->setIndexText(e.action ? Ui::Utils::getActionName(e.id) : Ui::Utils::getTokuseiName(e.id));
    box->setText(e.action ? Ui::Utils::getActionHelp(e.id) : Ui::Utils::getTokuseiHelp(e.id));
  }

  void openStartBox() {
    Corvane::Menu::Se::playOpenWindow();
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
    box->setIndexText(utf8(45));
    if (m_couplingData.m_isDemonBook != 0) {
      // Both texts are given the count through a macro, but in different places: 32 here and 0 in
      // the other branch. The macros are set before the text is fetched.
      setKindNameMacro(childKind());
      SetMcrMesBuf_Num(m_maxCount, 32);
      box->setText(utf8(62));
    } else {
      SetMcrMesBuf_Num(m_maxCount, 0);
      box->setText(utf8(46));
    }
    box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) { m_startBox = 2; });
    m_startBox = 1;
  }

  // Use this rather than setProc alone: m_startBox goes back to 0, so entering the start state
  // opens the box again.
  void changeProc(int32_t proc) {
    setProc(proc);
    m_startBox = 0;
  }

  int childKind() {
    const MONSTER_INFO* child = m_couplingData.GetChildInfo();
    return child != nullptr ? child->kind : 0;
  }
  // Can be larger than m_rows, which is why an index below rowCount still needs a check before it
  // reaches m_rows.
  uint32_t rowCount() const { return m_rows.empty() ? kPlaceholderRows : static_cast<uint32_t>(m_rows.size()); }
  TwoTap* item(int32_t index) const {
    if (!m_list || index < 0 || static_cast<size_t>(index) >= m_list->getItems().size()) return nullptr;
    return dynamic_cast<TwoTap*>(m_list->getItems()[static_cast<size_t>(index)].get());
  }

  struct Entry {
    int id;
    bool action;
  };

  tovix2d::Node* m_headerHolder = nullptr;
  tovix2d::Label* m_indexLabel = nullptr;
  tovix2d::Node* m_contentsHolder = nullptr;
  tovix2d::Node* m_listNode = nullptr;
  tovix2d::Label* m_countLabel = nullptr;
  tovix2d::RefPtr<ChildTopView> m_header;
  tovix2d::RefPtr<Tovix2dEx::CreatorHelper> m_detail;
  tovix2d::RefPtr<Corvane::Menu::View::MenuListView> m_contents;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::vector<SkillRow> m_rows;
  std::vector<Entry> m_entries;
  // -1 until a row is selected; the reset state does not put it back.
  int32_t m_currentRow = -1;
  int32_t m_remainCount = 0;
  int32_t m_maxCount = 0;
  int32_t m_shownSkill = 0;
  bool m_busy = false;
  // 0 not opened, 1 open, 2 answered by the player; update leaves the start state at 2.
  int32_t m_startBox = 0;
};

}  // namespace

tovix2d::RefPtr<SkillReceive> SkillReceive::create(CouplingData& data) {
  return Tovix2dEx::createNode<SkillReceiveImpl, SkillReceive>(data);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
