/*
 * Supplies the rows of the masters' lists from one shared scene template, with two free helpers
 * that place a list's rows and a titled header. load() stores the template under the key
 * getResource() reads. onInitSub() shows the parts these lists use, onSetupSub() binds the
 * decision button, and onSelectSub() shows or hides that button as the selection moves. What a
 * decision does is left to the function given through setDecide().
 */
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"

#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

constexpr const char* kTemplateKey = "OnlineForeignMaster::Menu::ListRow";

class RowCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_list_2tap.ccreator"; }
};

// Parts of the shared row these lists never use; the row scene may lack some of them.
constexpr const char* kUnused[] = {"node_btn_details",  "node_btn_cancel",     "node_icon_01",
                                   "node_ic_male",      "node_ic_female",      "node_icon_new",
                                   "node_icon_new_scenario_skip", "lab_list_details", "node_lab_02_mixskill",
                                   "node_lab_02_family", "node_lab_03_mixskill", "lab_list_details_03",
                                   "node_btn_change", "node_btn_allocate", "node_btn_keep",
                                   "node_btn_cancel_02", "node_check_mark", "node_icon_keep",
                                   "node_new", "lab_star"};

}  // namespace

// Puts the view's middle on the frame's anchor height. With a frame 600 high anchored at 0.5 and a
// view 200 high, y is 600 * 0.5 - 200 / 2 = 200, so a view anchored at its bottom spans 200 to 400
// around 300. A view without a parent is left where it is.
void centreRowsInFrame(Corvane::Menu::Choice::Main& list) {
  tovix2d::Node& view = VOP_REF_OF_THROW(list.getListViewNode());
  if (const tovix2d::Node* frame = view.getParent()) {
    view.setPositionY(frame->getContentSize().height * frame->getAnchorPoint().y - view.getContentSize().height / 2);
  }
}

tovix2d::RefPtr<Corvane::Menu::Header> addHeader(tovix2d::Node& holder, const std::string& title) {
  // The old children are hidden before the new header is added, otherwise the loop would hide the
  // header too.
  for (tovix2d::Node* child : holder.getChildren()) child->setVisible(false);
  tovix2d::RefPtr<Corvane::Menu::Header> header = Corvane::Menu::Header::create();
  holder.addChild(header.get());
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*header);
  header->setTitleName(title);
  return header;
}

// Returns null when init() fails; initPanelObject() runs only on a row that was initialised.
std::shared_ptr<ListRow> ListRow::create() {
  std::shared_ptr<ListRow> row(new ListRow());
  if (!row->init()) return nullptr;
  row->initPanelObject();
  return row;
}

ListRow::~ListRow() {
  // The listener's callback captures this row, so it is removed along with it.
  if (m_button != nullptr) m_button->removeFromEventListener();
}

tovix2d::Node* ListRow::getResource() { return Corvane::Menu::List::Item::Basic::getTemplate(kTemplateKey); }

void ListRow::load() {
  Corvane::Menu::List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<RowCreator, tovix2d::Node>());
}

tovix2d::Node& ListRow::node(const char* name) const { return Tovix2dEx::child(*getRootNode(), name); }

tovix2d::Label& ListRow::label() const {
  return Tovix2dEx::child<tovix2d::Label>(*getRootNode(), "lab_list_details_02");
}

// Runs at initialisation and again at each setup, so a part shown in between is hidden once more.
void ListRow::hideUnused() {
  for (const char* name : kUnused) {
    if (tovix2d::Node* n = Tovix2dEx::findChild(*getRootNode(), name)) n->setVisible(false);
  }
}

bool ListRow::onInitSub() {
  // The list places a row by its centre.
  getRootNode()->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  tovix2d::Node& decision = node("node_pnl_decision");
  decision.setVisible(true);
  for (const char* name : {"node_default", "node_select", "spr_list_03", "spr_list_select_03"}) {
    if (tovix2d::Node* n = Tovix2dEx::findChild(decision, name)) n->setVisible(true);
  }
  label().setVisible(true);
  hideUnused();
  return true;
}

void ListRow::onSetupSub() {
  hideUnused();
  tovix2d::Node& select = node("node_select");
  getSelectExpress()->setup(&select, Ui::Express::Visible::Type_Immediate, false);
  // Setup can run again on the same row. Dropping the old listener first keeps one tap from being
  // answered twice.
  if (m_button != nullptr) m_button->removeFromEventListener();
  m_button = Corvane::Menu::Button::Basic::create();
  m_button->setup(&node("node_btn_decision"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
    // m_decide is read at the tap, so setDecide() works before or after setup, and a row without a
    // function ignores the tap.
    if (m_decide) m_decide();
  });
}

void ListRow::onSelectSub(bool on) {
  // m_decidable is read only here. Calling setDecidable() on a row already selected therefore
  // changes nothing until the next selection call.
  const bool shown = on && m_decidable;
  node("node_btn_decision").setVisible(shown);
  if (m_button != nullptr) m_button->setEnable(shown);
}

bool ListRow::isDecideButtonVisible() const { return node("node_btn_decision").isVisible(); }

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
