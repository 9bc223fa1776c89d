/*
 * Pairs one trait offered by the parents with one of the child's own and guides the player through
 * the boxes that confirm the exchange. A tap sets the tick in the row widget and stores the tapped
 * trait in CouplingData; the availability passes then read both to decide which rows of the
 * opposite list stay open. Once both lists hold a tick, up to three notice boxes follow one
 * another, each opened from the callback of the one before. The last box writes the pair into the
 * child record, and refusing it clears the record, the ticks and the stored trait together.
 */
#include "Corvane/Coupling/Menu/Coupling/ChangeCharacteristics.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/Coupling/Menu/Coupling/ChildTopView.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Feat.h"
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

constexpr unsigned kSelectSe = 16777936;
constexpr unsigned kOpenWindowSe = 16777938;
constexpr unsigned kDecideSe = 16777933;
constexpr int kSourceOffered = 78;

// Traits of one group exclude one another. The length is kept by hand in kGroups, so adding an id
// to an array means raising its number there as well.
struct Group {
  const uint16_t* traits;
  int length;
};
constexpr uint16_t kGroup1[] = {8, 9, 284};
constexpr uint16_t kGroup2[] = {2, 121, 122, 283};
constexpr uint16_t kGroup3[] = {4, 76, 77, 119, 120, 199, 200, 282};
constexpr uint16_t kGroup4[] = {51, 78, 89};
constexpr uint16_t kGroup5[] = {127, 236, 255, 256, 259, 260};
constexpr uint16_t kGroup6[] = {232, 233, 253, 254};
constexpr uint16_t kGroup7[] = {118, 285, 286};
constexpr uint16_t kGroup8[] = {10, 49};
constexpr Group kGroups[] = {{kGroup1, 3}, {kGroup2, 4}, {kGroup3, 8}, {kGroup4, 3},
                             {kGroup5, 6}, {kGroup6, 4}, {kGroup7, 3}, {kGroup8, 2}};

// Zero stands for an empty slot and is ruled out before CheckSizeFeat is asked.
bool isSize(int t) { return t != 0 && CheckSizeFeat(t) != 0; }

// Gives the order of the sizes from smallest to largest, with -1 for a trait that is not among
// them.
int sizeIndex(int t) {
  switch (t) {
    case 264: return 0;
    case 263: return 1;
    case 28: return 2;
    case 29: return 3;
    case 238: return 4;
    default: return -1;
  }
}
// The two smallest sizes are one step.
int sizeStep(int t) { return t == 264 ? 1 : sizeIndex(t); }

struct Traits {
  FEAT list{};
  int count = 0;
};
// The low 16 bits of the result are the count, capped at FEAT::kCount so that loops over the list
// stay inside it. A null optional gives the traits without the exchanged ones.
Traits masterTraits(int kind, int step, int plus, const OPTIONAL_FEAT* optional) {
  Traits t;
  t.count = std::min(Feat_SetMasterFeature_Coupling(kind, step, plus, optional, &t.list) & 0xFFFF, FEAT::kCount);
  return t;
}

// Looks for a trait of the described monster that rules out t, and returns 0 when there is none.
// Size traits all exclude each other, so for t = 28 and a list holding 264 the answer is 264. The
// result can be t itself if the monster already has it.
uint16_t getExclusiveFeat(int t, int kind, int step, int plus, const OPTIONAL_FEAT* optional) {
  if (isSize(t)) {
    const Traits m = masterTraits(kind, step, plus, optional);
    for (int i = 0; i < m.count; ++i) {
      if (isSize(m.list.id[i])) return m.list.id[i];
    }
    return 0;
  }
  for (const Group& g : kGroups) {
    if (std::find(g.traits, g.traits + g.length, t) == g.traits + g.length) continue;
    const int found = CheckSentenFeat(g.traits, g.length, kind, step, plus, optional);
    // A group without a hit does not end the search; the next group containing t is tried.
    if (found != 0) return static_cast<uint16_t>(found);
  }
  return 0;
}

// The offset keeps names apart within one message: callers use 0, 32, 64 and 96. A trait without a
// name leaves the macro at that offset as it was.
void setTraitNameMacro(int trait, int offset) {
  const unsigned char* name = GetMessageStartPoint(8, 0, static_cast<unsigned short>(trait));
  if (name != nullptr) SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), offset);
}
std::string text(int number) { return Ui::Utils::mesToUtf8(GetMessageStartPoint(4, 13, static_cast<unsigned short>(number))); }

// The row of both lists: its check box greys with the row.
class ChangeCharacteristicsTwoTap final : public TwoTap {
public:
  static std::shared_ptr<Corvane::Menu::List::Item::Basic> create() {
    // The constructor is private, which rules out std::make_shared; this static member may still
    // call new.
    std::shared_ptr<ChangeCharacteristicsTwoTap> row(new ChangeCharacteristicsTwoTap());
    if (!row->init()) return nullptr;
    row->initPanelObject();
    return row;
  }
  void onEnableSub(bool enable) override {
    setAllBtnEnableInput(enable);
    // The colour is set again from the stored flag on every switch, so a greyed check box stays
    // grey when its row is selected or left.
    setColorGray(CheckBox, grey);
  }
  void onSelectSub(bool selected) override {
    // The buttons exist for the player on the selected row alone; losing the selection hides them
    // and blocks their input.
    setAllBtnVisible(selected);
    onEnableSub(selected);
  }
  bool grey = false;

private:
  ChangeCharacteristicsTwoTap() = default;
};

// The source is a set of bits: 1 for the father, 2 for the mother, 3 for both. The available flag
// is worked out anew by updateParentEnable.
struct ParentRow {
  uint16_t id;
  uint8_t source;
  uint8_t available;
};
static_assert(sizeof(ParentRow) == 4, "parent row");
struct ChildRow {
  uint16_t id;
  uint8_t available;
};

// Keeps the row data in two vectors whose indices match the items of the two lists, while the
// ticks live in the row widgets themselves. Changing the order or number of rows after a list has
// been made would break that match.
class ChangeCharacteristicsImpl final : public ChangeCharacteristics {
public:
  explicit ChangeCharacteristicsImpl(CouplingData& data) : ChangeCharacteristics(data) {}

  void initializeCallback() override {
    tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : nodeTree();
    m_headerHolder = &Tovix2dEx::child(root, "node_plt_statsus_child");
    m_strategy = Tovix2dEx::findChild(root, "spr_window_strategy01");
    m_description = Tovix2dEx::findChild(root, "lab_description");
    if (m_strategy != nullptr) {
      if (m_description != nullptr) m_description->setVisible(false);
      m_strategy->setVisible(false);
    }
    // The header shows a copy, so the changed sex does not reach the child record.
    MONSTER_INFO copy = child();
    copy.sex = 2;
    m_header = ChildTopView::create(copy);
    m_headerHolder->addChild(m_header.get());
    if (dynamic_cast<tovix2d::Scene*>(m_headerHolder) == nullptr) Tovix2dEx::adjustPosition(*m_header);
    // The stored trait is cleared before the rows are judged, or one left from an earlier visit
    // would block rows. Both lists must exist by then too, since each availability pass reads the
    // ticks of the other list.
    m_couplingData.SetSelectFeat({0, 0});
    setupChildCharacteristics(root);
    setupParentCharacteristics(root);
    updateParentEnable();
    updateChildEnable();
  }

  // Coming back from the sex choice starts over: the pair written for it is removed and no tick
  // remains.
  void returnSetup() override { resetSelection(); }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    // The decide sound of the tap that opened a box would cover the box's opening sound.
    if (::SoundPlayer* sound = Main::SoundPlayer()) {
      if (sound->checkPlaySame(kOpenWindowSe)) stopAll(*sound, kDecideSe);
    }
    return proc;
  }

  void enable(bool on) override { WindowBase::enable(on); }

  Corvane::Menu::List::RadioButton* getParentList() const override { return m_parentList.get(); }
  Corvane::Menu::List::RadioButton* getChildList() const override { return m_childList.get(); }
  // These row accessors use at(), so an index past the end throws std::out_of_range.
  uint16_t parentTrait(uint32_t row) const override { return m_parents.at(row).id; }
  uint8_t parentSource(uint32_t row) const override { return m_parents.at(row).source; }
  bool parentAvailable(uint32_t row) const override { return m_parents.at(row).available != 0; }
  uint16_t childTrait(uint32_t row) const override { return m_children.at(row).id; }
  bool childAvailable(uint32_t row) const override { return m_children.at(row).available != 0; }

private:
  // Returns the shared record itself, so what createDecisionNoticeWindow writes through it is seen
  // by the menus that follow.
  MONSTER_INFO& child() {
    return ::refOfThrow(m_couplingData.GetChildInfo(), "mCouplingData.GetChildInfo()", __FILE__, __LINE__, __func__);
  }
  // Answers which of the child's traits conflicts with t, with the child's current optional traits
  // counted in.
  uint16_t exclusiveOf(int t) {
    const MONSTER_INFO& c = child();
    return getExclusiveFeat(t, c.kind, c.step, c.couple_plus, &c.optional_feat);
  }

  std::shared_ptr<Corvane::Menu::List::RadioButton> makeList(tovix2d::Node& root, const char* part, uint32_t rows) {
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(root, part, "node_list_view");
    config.itemNum = rows;
    config.columnNum = 1;
    config.rowNum = rows;
    config.createItem = [] { return ChangeCharacteristicsTwoTap::create(); };
    config.isScroll = true;
    return Corvane::Menu::List::RadioButton::create(config);
  }

  void setupChildCharacteristics(tovix2d::Node& root) {
    m_children.clear();
    const MONSTER_INFO& c = child();
    const Traits m = masterTraits(c.kind, c.step, c.couple_plus, &c.optional_feat);
    for (int i = 0; i < m.count; ++i) {
      // Empty slots are dropped, so a row number counts the kept traits and is not a slot number
      // of the master list.
      if (m.list.id[i] != 0) m_children.push_back({m.list.id[i], 1});
    }
    m_childList = makeList(root, "node_skill_llist02", static_cast<uint32_t>(m_children.size()));
    if (!m_childList) return;
    m_childList->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info, true); },
                       [](const Corvane::Menu::List::ItemCallbackInfo& info) { decideMode(info); });
    m_childList->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) { onSelect(info, true); });
    m_childList->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { tap(info.index, true); });
  }

  void setupParentCharacteristics(tovix2d::Node& root) {
    // The rows come first because the list takes its item count from them.
    buildParentRows();
    m_parentList = makeList(root, "node_skill_llist01", static_cast<uint32_t>(m_parents.size()));
    if (!m_parentList) return;
    m_parentList->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info, false); },
                        [](const Corvane::Menu::List::ItemCallbackInfo& info) { decideMode(info); });
    m_parentList->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) { onSelect(info, false); });
    m_parentList->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { tap(info.index, false); });
  }

  static void decideMode(const Corvane::Menu::List::ItemCallbackInfo& info) {
    if (auto* panel = dynamic_cast<Corvane::Menu::List::Item::Panel*>(info.item.get())) {
      panel->setDecideMode(static_cast<Corvane::Menu::List::Item::Panel::eDecideMode>(1));
    }
  }

  void buildParentRows() {
    m_parents.clear();
    // Both parents are copied, as the demerit traits are cleared below and the real records have
    // to keep them.
    MONSTER_INFO first = VOP_REF_OF_THROW(m_couplingData.GetFatherMonsInfo());
    MONSTER_INFO second = VOP_REF_OF_THROW(m_couplingData.GetMotherMonsInfo());
    // Demerit traits are never offered.
    for (MONSTER_INFO* p : {&first, &second}) p->optional_feat.demeritFeat[0] = p->optional_feat.demeritFeat[1] = 0;
    Traits a = masterTraits(first.kind, first.step, first.couple_plus, &first.optional_feat);
    Traits b = masterTraits(second.kind, second.step, second.couple_plus, &second.optional_feat);
    // A parent offers the size trait it had, not one it took over.
    for (auto [list, parent] : {std::pair<Traits*, const MONSTER_INFO*>{&a, &first}, {&b, &second}}) {
      const OPTIONAL_FEAT& o = parent->optional_feat;
      if (!isSize(o.newFeat)) continue;
      for (int i = 0; i < kSourceOffered; ++i) {
        // A parent with oldFeat 28 and newFeat 29 offers 28 again. This happens before the lists
        // are compared, so a match between the parents is judged on the restored trait.
        if (list->list.id[i] == o.newFeat) list->list.id[i] = o.oldFeat;
      }
    }
    // Shared traits come first and appear once. Parents with {8, 50} and {8, 60} give the rows 8
    // with source 3, 50 with source 1 and 60 with source 2.
    std::vector<uint16_t> common;
    for (int i = 0; i < a.count; ++i) {
      for (int j = 0; j < b.count; ++j) {
        if (a.list.id[i] == 0 || a.list.id[i] != b.list.id[j]) continue;
        m_parents.push_back({a.list.id[i], 3, 1});
        common.push_back(a.list.id[i]);
      }
    }
    const auto isCommon = [&common](uint16_t t) { return std::find(common.begin(), common.end(), t) != common.end(); };
    for (int i = 0; i < a.count; ++i) {
      if (!isCommon(a.list.id[i])) m_parents.push_back({a.list.id[i], 1, 1});
    }
    for (int j = 0; j < b.count; ++j) {
      if (!isCommon(b.list.id[j])) m_parents.push_back({b.list.id[j], 2, 1});
    }
  }

  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info, bool childList) {
    auto* row = dynamic_cast<ChangeCharacteristicsTwoTap*>(info.item.get());
    if (row == nullptr) return;
    const uint32_t i = info.index;
    const uint16_t trait = childList ? m_children.at(i).id : m_parents.at(i).id;
    const bool available = childList ? m_children.at(i).available != 0 : m_parents.at(i).available != 0;
    row->setTitleRightOfIcon(Ui::Utils::getTokuseiName(trait), 3);
    if (!childList) {
      // The two bits of the source are tested separately, so a trait from both parents shows both
      // icons.
      row->setVisible(TwoTap::IconMale, (m_parents[i].source & 1) != 0);
      row->setVisible(TwoTap::IconFemale, (m_parents[i].source & 2) != 0);
    }
    row->setCheckBox();
    row->setBtn(TwoTap::Decision, available);
    // Decision and Cancel share one handler; tap tells them apart by which button is visible at
    // that moment.
    auto onTap = [this, i, childList](const Corvane::Menu::Button::CallbackInfo&) { tap(i, childList); };
    row->setCallbackTap(TwoTap::Decision, onTap);
    row->setCallbackTap(TwoTap::Cancel, onTap);
    greyRow(*row, !available);
  }

  static void greyRow(ChangeCharacteristicsTwoTap& row, bool grey) {
    if (row.getTopNode() != nullptr) Corvane::Menu::Utils::setGrayOutNode(*row.getTopNode(), grey);
    // The flag is kept on the row because onEnableSub colours the check box again later and needs
    // to know the state.
    row.grey = grey;
  }

  // Returns null for a missing list, an index past the end or a row of another type, so callers
  // need a single check.
  TwoTap* item(bool childList, uint32_t i) const {
    const auto& list = childList ? m_childList : m_parentList;
    if (!list || i >= list->getItems().size()) return nullptr;
    return dynamic_cast<TwoTap*>(list->getItems()[i].get());
  }
  // Reads the tick from the visible check marks, as no other record of it is kept. Returns the
  // first ticked row, or -1 for none.
  int tickedIndex(bool childList) const {
    const auto& list = childList ? m_childList : m_parentList;
    if (!list) return -1;
    for (size_t i = 0; i < list->getItems().size(); ++i) {
      auto* row = dynamic_cast<TwoTap*>(list->getItems()[i].get());
      if (row != nullptr && row->isVisible(TwoTap::CheckMark)) return static_cast<int>(i);
    }
    return -1;
  }
  // Unlike the public accessors this answers false for an index past the end instead of throwing.
  bool available(bool childList, uint32_t i) const {
    return childList ? i < m_children.size() && m_children[i].available != 0
                     : i < m_parents.size() && m_parents[i].available != 0;
  }
  uint16_t traitOf(bool childList, uint32_t i) const { return childList ? m_children.at(i).id : m_parents.at(i).id; }

  void unselect(bool childList, uint32_t i) {
    const auto& list = childList ? m_childList : m_parentList;
    if (list && i < list->getItems().size()) list->getItems()[i]->select(false);
  }

  // Judges every parent row against the child's own traits and the stored choice, starting from
  // available each time so that a block lifts once its cause is gone.
  void updateParentEnable() {
    const MONSTER_INFO& c = child();
    // The count is taken without optional traits and limited to the rows present, so the
    // comparisons below cover the child's own traits.
    const int own = masterTraits(c.kind, c.step, c.couple_plus, nullptr).count;
    const size_t n = std::min(static_cast<size_t>(std::max(own, 0)), m_children.size());
    const bool childTicked = tickedIndex(true) >= 0;
    const int chosen = static_cast<int>(m_couplingData.GetSelectFeat() & 0xFFFF);
    for (uint32_t i = 0; i < m_parents.size(); ++i) {
      ParentRow& row = m_parents[i];
      row.available = 1;
      const int r = row.id;
      bool blocked = false;
      // The child gains nothing from a trait it already has; 199 and 200 are refused whatever the
      // child has or the player ticks.
      for (size_t k = 0; k < n && !blocked; ++k) blocked = m_children[k].id == r;
      blocked = blocked || r == 199 || r == 200;
      if (!blocked && childTicked) {
        // A size trait can be exchanged only for another size trait, so the ticked child trait and
        // the parent trait must both be sizes or both not.
        if (isSize(chosen) != isSize(r)) {
          blocked = true;
        } else if (const uint16_t e = exclusiveOf(r); e != 0) {
          // A conflict is allowed if the conflicting trait is the one being given up. For parent
          // trait 9 and a child whose conflicting trait is 8, ticking 8 leaves 9 open, while
          // ticking an unrelated trait blocks it because 8 would remain.
          for (size_t k = 0; k < n && !blocked; ++k) {
            const int c2 = m_children[k].id;
            blocked = c2 != chosen && exclusiveOf(c2) == e;
          }
        }
      }
      if (blocked) {
        row.available = 0;
        unselect(false, i);
      }
    }
    updateGrayOut(false);
  }

  void updateChildEnable() {
    const int chosen = static_cast<int>(m_couplingData.GetSelectFeat() & 0xFFFF);
    // With nothing chosen this is 0, since 0 is neither a size nor in a group, and the first
    // condition below blocks no row.
    const uint16_t e = exclusiveOf(chosen);
    const bool parentTicked = tickedIndex(false) >= 0;
    for (uint32_t i = 0; i < m_children.size(); ++i) {
      ChildRow& row = m_children[i];
      row.available = 1;
      const int c = row.id;
      // When the chosen trait conflicts with one of the child's, that one must be given up: for e
      // = 284 only the row 284 stays open. Without a size conflict, the second condition keeps a
      // size trait from being traded while a parent trait is ticked.
      const bool blocked = (e != 0 && c != e) || (!isSize(e) && isSize(c) && parentTicked);
      if (blocked) {
        row.available = 0;
        unselect(true, i);
      }
    }
    updateGrayOut(true);
  }

  // Carries the available flags over to the widgets, so it runs after the flags of the whole list
  // are settled.
  void updateGrayOut(bool childList) {
    const auto& list = childList ? m_childList : m_parentList;
    if (!list) return;
    for (uint32_t i = 0; i < list->getItems().size(); ++i) {
      if (auto* row = dynamic_cast<ChangeCharacteristicsTwoTap*>(list->getItems()[i].get())) {
        greyRow(*row, !available(childList, i));
      }
    }
  }

  void onSelect(const Corvane::Menu::List::SelectCallbackInfo& info, bool childList) {
    // Deselection is ignored, so the unselect call below cannot raise a second notice.
    if (!info.isSelect) return;
    if (!available(childList, info.index)) {
      unselect(childList, info.index);
      createCannotSelectNoticeWindow();
      return;
    }
    showDescription(traitOf(childList, info.index));
  }

  void showDescription(int trait) {
    if (auto* label = dynamic_cast<tovix2d::Label*>(m_description)) label->setString(Ui::Utils::getTokuseiHelp(trait));
    setDescriptionVisible(true);
  }
  void setDescriptionVisible(bool on) {
    // The text and its window are shown and hidden as a pair; if either node is absent, both are
    // left alone.
    if (m_description == nullptr || m_strategy == nullptr) return;
    m_description->setVisible(on);
    m_strategy->setVisible(on);
  }

  void tap(uint32_t i, bool childList) {
    TwoTap* row = item(childList, i);
    if (row == nullptr) return;
    // A visible Decision button means the row is not ticked yet, so this tap ticks it; otherwise
    // the tap takes the tick away.
    const bool off = row->isVisible(TwoTap::BtnDecision);
    // One tick per list: a second row is ignored until the first has been cancelled.
    if (off && tickedIndex(childList) >= 0) return;
    // A greyed row must not be ticked through its decision either.
    if (off && !available(childList, i)) {
      createCannotSelectNoticeWindow();
      return;
    }
    // The tick is changed before the availability passes run, because they look for it through
    // tickedIndex.
    row->updateButtonAndCheckBoxLinked(off, TwoTap::Decision, TwoTap::Cancel);
    setDescriptionVisible(!off);
    if (off) {
      Corvane::Menu::Se::playDecide();
      const uint16_t trait = traitOf(childList, i);
      // A child trait is stored with source 0, a parent trait with 1, 2 or 3. The store comes
      // before the calls below, which read the trait back.
      m_couplingData.SetSelectFeat({trait, static_cast<uint8_t>(childList ? 0 : m_parents[i].source)});
      // A tick on the other side completes the pair and leads to the boxes; with one tick, the
      // opposite list is judged again.
      if (tickedIndex(!childList) >= 0) {
        createSizeChangeNoticeWindow();
      } else if (childList) {
        updateParentEnable();
      } else {
        updateChildEnable();
      }
    } else {
      Corvane::Menu::Se::playCancel();
      m_couplingData.SetSelectFeat({0, 0});
      if (childList) {
        updateParentEnable();
      } else {
        updateChildEnable();
      }
    }
  }

  void createCannotSelectNoticeWindow() {
    const int parent = tickedIndex(false);
    const int own = tickedIndex(true);
    // The notice names the ticked trait that stands in the way, the parent's before the child's.
    // Without a tick there is nothing to name, so a row that is blocked regardless, such as 199,
    // is refused without a box.
    if (parent < 0 && own < 0) return;
    const int trait = parent >= 0 ? m_parents[static_cast<size_t>(parent)].id : m_children[static_cast<size_t>(own)].id;
    setTraitNameMacro(trait, 0);
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
    box->setIndexText(text(91));
    box->setText(text(93));
  }

  // First link in the chain of boxes. Pairs without a size trait go straight to the decision, and
  // a size change of zero steps skips the list of affected traits.
  void createSizeChangeNoticeWindow() {
    const int parent = tickedIndex(false);
    const int own = tickedIndex(true);
    if (parent < 0 || own < 0) return;
    const int chosen = static_cast<int>(m_couplingData.GetSelectFeat() & 0xFFFF);
    if (!isSize(chosen)) {
      createDecisionNoticeWindow();
      return;
    }
    const int newFeat = m_parents[static_cast<size_t>(parent)].id;
    const int oldFeat = m_children[static_cast<size_t>(own)].id;
    // Positive when the child grows: from 28 to 238 is 4 - 2 = 2, from 29 to 263 is 1 - 3 = -2.
    // Changing 264 for 263 gives 0.
    const int d = sizeStep(newFeat) - sizeStep(oldFeat);
    if (!isSize(oldFeat) || d == 0) {
      checkAndCreateTeraSizeChangeFeatNoticeWindow(oldFeat, newFeat);
      return;
    }
    if (::SoundPlayer* sound = Main::SoundPlayer()) stopAll(*sound, kSelectSe);
    Corvane::Menu::Se::playOpenWindow();
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
    box->disableButtonSe();
    box->setIndexText(text(96));
    setTraitNameMacro(oldFeat, 0);
    setTraitNameMacro(newFeat, 32);
    const MONSTER_INFO& c = child();
    OPTIONAL_FEAT grown{};
    // The traits are listed as if the child had the largest size, 238, so that the entries for the
    // larger steps are there to be named.
    grown.oldFeat = static_cast<uint16_t>(oldFeat);
    grown.newFeat = 238;
    const Traits m = masterTraits(c.kind, c.step, c.couple_plus, &grown);
    const int t = sizeStep(oldFeat) + 1;
    // The range begins at the lower of the two steps plus one, whichever way the size moves. From
    // 28 to 238, t is 3 and entries 3 and 4 are named; from 29 to 263, t is 4, from is 2 and
    // entries 2 and 3 are named.
    const int from = d < 0 ? t + d : t;
    std::string body = text(sizeIndex(newFeat) > sizeIndex(oldFeat) ? 97 : 98);
    for (int k = 0; k < std::abs(d) && k < 3; ++k) {
      const int at = from + k;
      // A shorter trait list ends the lines early instead of reading past its count.
      if (at < 0 || at >= m.count) break;
      body += "・" + Ui::Utils::message(8, 0, m.list.id[at]) + "\n";
    }
    box->setText(body);
    box->setCallback([this, oldFeat, newFeat](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Decision) checkAndCreateTeraSizeChangeFeatNoticeWindow(oldFeat, newFeat);
    });
  }

  void checkAndCreateTeraSizeChangeFeatNoticeWindow(int oldFeat, int newFeat) {
    const MONSTER_INFO& c = child();
    const Traits own = masterTraits(c.kind, c.step, c.couple_plus, nullptr);
    uint16_t a = 0, b = 0;
    // A result of 0 means there is no further notice to give, and the decision box opens directly.
    // Otherwise a and b are named in a box of their own first.
    if (Feat_GetTeraSizeFeatureNum(&own.list, &a, &b) == 0) {
      createDecisionNoticeWindow();
      return;
    }
    setTraitNameMacro(oldFeat, 0);
    setTraitNameMacro(newFeat, 32);
    setTraitNameMacro(a, 64);
    setTraitNameMacro(b, 96);
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
    box->setIndexText(text(223));
    box->setText(text(224));
    box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Decision) createDecisionNoticeWindow();
    });
  }

  // Last link in the chain. The pair is written to the child while the box opens, before the
  // answer is known; Yes leaves it there for the sex choice and No removes it through
  // resetSelection.
  void createDecisionNoticeWindow() {
    Corvane::Menu::Se::playOpenWindow();
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::No, NoticeWindow::Yes}, true, true);
    box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Yes) {
        tovix2d::RefPtr<SexSelect> next = SexSelect::create(m_couplingData);
        if (getMenuManager() != nullptr) getMenuManager()->push(next);
      } else if (button == NoticeWindow::No) {
        resetSelection();
      }
    });
    MONSTER_INFO& c = child();
    const int own = tickedIndex(true);
    const int parent = tickedIndex(false);
    // oldFeat is the child's trait given up and newFeat the parent's trait taken on. Both must be
    // in place before CheckDemerit, which is handed this record.
    c.optional_feat.oldFeat = own >= 0 ? m_children[static_cast<size_t>(own)].id : 0;
    c.optional_feat.newFeat = parent >= 0 ? m_parents[static_cast<size_t>(parent)].id : 0;
    setTraitNameMacro(c.optional_feat.newFeat, 0);
    setTraitNameMacro(c.optional_feat.oldFeat, 32);
    const bool demerit = ::CouplingUtil::DEMERIT::CheckDemerit(&c);
    if (demerit) {
      setTraitNameMacro(c.optional_feat.demeritFeat[0], 64);
      setTraitNameMacro(c.optional_feat.demeritFeat[1], 96);
    }
    box->setIndexText(text(demerit ? 193 : 194));
    // Message 95 serves a pair without demerit, 99 one demerit trait and 100 two, told apart by
    // whether the second slot is filled.
    box->setText(text(!demerit ? 95 : (c.optional_feat.demeritFeat[1] != 0 ? 100 : 99)));
  }

  void resetSelection() {
    // The order matters: exclusiveOf reads the child's optional traits, and both passes at the end
    // read the stored trait and the ticks. All of these are cleared first, or rows would be
    // blocked by a choice that no longer stands.
    m_couplingData.ClearChildOptionalFeat();
    m_couplingData.SetSelectFeat({0, 0});
    for (bool childList : {true, false}) {
      const auto& list = childList ? m_childList : m_parentList;
      if (!list) continue;
      for (uint32_t i = 0; i < list->getItems().size(); ++i) {
        if (TwoTap* row = item(childList, i)) row->updateButtonAndCheckBoxLinked(false, TwoTap::Decision, TwoTap::Cancel);
      }
    }
    if (m_parentList) m_parentList->selectAll(false);
    if (m_childList) m_childList->selectAll(false);
    updateParentEnable();
    updateChildEnable();
  }

  static void stopAll(::SoundPlayer& sound, unsigned id) {
    // Bounded: a stand-in that never lets a sound go must not hang the frame.
    for (int guard = 0; guard < 32 && sound.checkPlaySame(id); ++guard) sound.seStopHandle(sound.getPlaySameHandle(id), 0);
  }

  tovix2d::Node* m_headerHolder = nullptr;
  tovix2d::Node* m_strategy = nullptr;
  tovix2d::Node* m_description = nullptr;
  tovix2d::RefPtr<ChildTopView> m_header;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_parentList;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_childList;
  std::vector<ParentRow> m_parents;
  std::vector<ChildRow> m_children;
};

}  // namespace

tovix2d::RefPtr<ChangeCharacteristics> ChangeCharacteristics::create(CouplingData& data) {
  return Tovix2dEx::createNode<ChangeCharacteristicsImpl, ChangeCharacteristics>(data);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
