/*
 * Builds the notice list, the page for a single notice and the row that the list repeats. The list
 * works on its own copy of the saved records; deciding a row marks the notice read, stores it and
 * pushes a details page over the list. The page fills its layout, then stores the notice as read
 * and no longer forced and writes the save file. A record's index in the array is also its saved
 * slot, so the saved order must not change between reading a record and storing it.
 */
#include "Corvane/Title/Menu/OperatorInformation/Screens.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Title/Menu/OperatorInformation/Utility.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace OperatorInformation {
namespace {

using Row = Corvane::Menu::Choice::Item::OperatorInformation::Node;

// Counts line breaks, not lines: a body with 19 breaks has 20 lines and gets the scrolling layout,
// one with 18 keeps the plain panel.
constexpr int kLongLayoutBreaks = 19;
constexpr const char* kFont = "2D/font/TBUDRGothicH.ttf";

// A label missing from the layout is passed over, so a layout may leave one out.
void setText(tovix2d::Node& under, const std::string& name, const std::string& text) {
  if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(under, name)) label->setString(text);
}

// Category 0 shows its own info node; the others share the second one.
void showCategory(tovix2d::Node& under, int category) {
  Tovix2dEx::child(under, "node_info_02").setVisible(category == 0);
  Tovix2dEx::child(under, "node_info_01").setVisible(category != 0);
}

// Keeps records and rows in two arrays with the same index, so a decided row leads straight to its
// notice and its saved slot.
class ListImpl final : public List {
public:
  ListImpl() {
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }
  InitializationParameter initializationParameter() override { return "2D/scene/title/kz_title_info_01.ccreator"; }
  void initializeCallback() override {
    m_header = Corvane::Menu::Header::createInto(Tovix2dEx::child(nodeTree(), "header"), Ui::Utils::message(4, 86, 0));
    m_records = Utility::getSaveDataArray();
    tovix2d::Node& view = Tovix2dEx::child(nodeTree(), "node_list_view");
    // With nothing saved a centred text takes the list's place and m_list stays null, which is why
    // enable() tests it.
    if (m_records.empty()) {
      tovix2d::Label* none = tovix2d::Label::createWithTTF(Ui::Utils::message(4, 86, 7), kFont, 30);
      none->setAlignment(tovix2d::TextHAlignment::CENTER, tovix2d::TextVAlignment::CENTER);
      view.addChild(none);
      if (dynamic_cast<tovix2d::Scene*>(&view) == nullptr) Tovix2dEx::adjustPosition(*none);
      return;
    }
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = static_cast<uint32_t>(m_records.size());
    config.columnNum = 1;
    config.rowNum = config.itemNum;
    config.isScroll = true;
    config.listViewNode = &view;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Row::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    // One place for each record, null until the list has set up a row for it.
    m_rows.assign(m_records.size(), nullptr);
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<Row*>(info.item.get());
          // Checked before both arrays are indexed; an item of another type is ignored as well.
          if (row == nullptr || info.index >= m_records.size()) return;
          m_rows[info.index] = row;
          row->setData(m_records[info.index]);
        },
        nullptr);
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { open(info.index); });
  }
  void setup() override { setupCloseButton(false, true); }
  void enable(bool on) override {
    // The list is paused and resumed together with the window, so the two cannot disagree about
    // taking input.
    WindowBase::enable(on);
    if (m_list) m_list->setPause(!on);
  }

private:
  void open(uint32_t i) {
    // Nothing opens while the window is disabled, for an index beyond the records, or without a
    // manager to push the page into.
    if (!isEnable() || i >= m_records.size() || getMenuManager() == nullptr) return;
    OperatorInformationData& record = m_records[i];
    // Set before the page is created, because the page takes its own copy of the record. Setting
    // it in the list's copy also lets the row be redrawn below without reading the save again.
    record.is_read = 1;
    Utility::setSaveData(record, static_cast<int>(i));
    getMenuManager()->push(
        tovix2d::RefPtr<Corvane::Menu::Base>(Details::create(record, static_cast<int>(i), Main::List)));
    // Redraws the row so that its new badge goes out; a record without a row has nothing to
    // redraw.
    if (m_rows[i] != nullptr) m_rows[i]->setData(record);
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::vector<OperatorInformationData> m_records;
  // Plain pointers that own nothing; the rows belong to the list's items.
  std::vector<Row*> m_rows;
};

// Works on a copy of the record and stores that copy back to slot m_index. Building the page is
// what counts as showing it, so the read mark does not wait for the page to be closed.
class DetailsImpl final : public Details {
public:
  DetailsImpl(const OperatorInformationData& record, int index, Main::eType type)
      : m_record(record), m_index(index), m_type(type) {
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }
  InitializationParameter initializationParameter() override { return "2D/scene/title/kz_title_info_02.ccreator"; }
  int saveResult() const override { return m_saveResult; }
  bool isLongLayout() const override { return m_long; }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    m_header = Corvane::Menu::Header::createInto(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 86, 0));
    // The length is bounded by the field, as a text that fills it may have no NUL at the end.
    const std::string body(m_record.body, strnlen(m_record.body, sizeof m_record.body));
    m_long = std::count(body.begin(), body.end(), '\n') >= kLongLayoutBreaks;
    tovix2d::Node& shortWindow = Tovix2dEx::child(tree, "node_win_text");
    tovix2d::Node& longWindow = Tovix2dEx::child(tree, "node_win_text_scroll");
    // Both windows hold children of the same names, so the title, date and category code below
    // works on whichever one is shown.
    tovix2d::Node& shown = m_long ? longWindow : shortWindow;
    shown.setVisible(true);
    if (m_long) {
      shortWindow.setVisible(false);
      // The layout's fixed label is hidden because the helper puts the body into a scroll view
      // instead.
      Tovix2dEx::child(longWindow, "lab_text").setVisible(false);
      Corvane::Menu::Utils::createScrollViewTextHelper(*this, "node_list_view", "node_scrollbar", body, kFont, 22.0f,
                                                       1.0f, 36.0f, 35.0f, -10.0f);
    } else {
      longWindow.setVisible(false);
      tovix2d::Node& panel = Tovix2dEx::child(shortWindow, "node_text_01");
      auto& text = Tovix2dEx::child<tovix2d::Label>(panel, "lab_text");
      // A line longer than the panel wraps inside it, keeping the margin it starts at (from the
      // panel's left edge) on the right too.
      const float margin = text.getPositionX();
      // A panel 600 wide with the label at 20 gives a text width of 560. The lower bound keeps a
      // panel narrower than its two margins from giving a negative width.
      text.setDimensions(std::max(0.0f, panel.getContentSize().width - 2 * margin), 0.0f);
      text.enableWrap(true);
      text.setLineHeight(36.0f);
      text.setString(body);
    }
    const std::string title(m_record.title, strnlen(m_record.title, sizeof m_record.title));
    setText(Tovix2dEx::child(shown, "node_text_01"), "lab_info03", title);
    tovix2d::Node& info = Tovix2dEx::child(shown, "node_win_info");
    setText(info, "lab_ymd", Utility::getDate(m_record.begin_date_time));
    setText(info, "lab_time", Utility::getTime(m_record.begin_date_time));
    showCategory(info, m_record.category);
    // Has to choose the same node as showCategory(), or the category name would go into the hidden
    // one.
    tovix2d::Node& categoryNode = Tovix2dEx::child(info, m_record.category == 0 ? "node_info_02" : "node_info_01");
    setText(categoryNode, "lab_info01", Utility::getCategory(m_record.category));

    // Shown once: read, no longer forced, and saved at once.
    m_record.is_read = 1;
    m_record.is_force = 0;
    // Stored before the backup, which takes no record and so can only write what the save data
    // already holds.
    Utility::setSaveData(m_record, m_index);
    BackupOperator* backup = StaticInstance::mBackupOperator.get();
    // The result is kept for saveResult(); 2 means there was no backup operator.
    m_saveResult = backup != nullptr ? backup->BackupSaveData() : 2;
  }
  void setup() override {
    // A forced page only closes; one from the list also goes back to it.
    setupCloseButton(false, true);
    // The qualified call goes straight to the base class and past the override below.
    if (m_type == Main::List) WindowBase::addBackButton(true);
  }
  // Keeps a forced page without a back button also when the button is asked for through the
  // virtual call.
  void addBackButton() override {
    if (m_type == Main::List) WindowBase::addBackButton();
  }

private:
  OperatorInformationData m_record;
  int m_index;
  Main::eType m_type;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  // Reads 2 until initializeCallback() has tried to save.
  int m_saveResult = 2;
  bool m_long = false;
};

}  // namespace

tovix2d::RefPtr<List> List::create() { return Tovix2dEx::createNode<ListImpl, List>(); }

tovix2d::RefPtr<Details> Details::create(const OperatorInformationData& record, int index, Main::eType type) {
  return Tovix2dEx::createNode<DetailsImpl, Details>(record, index, type);
}

}  // namespace OperatorInformation
}  // namespace Menu
}  // namespace Title

namespace Menu {
namespace Choice {
namespace Item {
namespace OperatorInformation {
namespace {

// Shared by load() and getResource(), which must use the same key to find the same template.
constexpr const char* kTemplateKey = "Choice::Item::OperatorInformation::Node";

// Loads the row's layout once as a template, which getResource() then hands out for the rows.
class RowTemplate final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/title/kz_list_info.ccreator"; }
  void initializeCallback() override { Corvane::Menu::Base::setupRootNode(nodeTree(), true); }
};

}  // namespace

// Gives null when init() fails; the button part is set up only after init() has succeeded.
std::shared_ptr<Node> Node::create() {
  std::shared_ptr<Node> row(new Node());
  if (!row->init()) return nullptr;
  row->initButtonObject();
  return row;
}

tovix2d::Node* Node::getResource() { return List::Item::Basic::getTemplate(kTemplateKey); }

// Has to run before getResource() is asked for the template, since this is where it is stored
// under the key.
void Node::load() { List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<RowTemplate, tovix2d::Node>()); }

// Can be called again on the same row, for another record or after a change such as the read mark,
// so it sets both sides of each choice instead of relying on the layout's defaults.
void Node::setData(const OperatorInformationData& record) {
  tovix2d::Node* root = getRootNode();
  if (root == nullptr) return;
  namespace Info = Title::Menu::OperatorInformation;
  const bool general = record.category == 0;
  Tovix2dEx::child(*root, "node_info_02").setVisible(general);
  Tovix2dEx::child(*root, "node_info_01").setVisible(!general);
  const std::string title(record.title, strnlen(record.title, sizeof record.title));
  Tovix2dEx::child<tovix2d::Label>(*root, "lab_info03").setString(title);
  // The label is looked up below the info node that was just made visible, not from the root, so
  // the name lands in the one on show.
  Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*root, general ? "node_info_02" : "node_info_01"), "lab_info01")
      .setString(Info::Utility::getCategory(record.category));
  Tovix2dEx::child<tovix2d::Label>(*root, "lab_date").setString(Info::Utility::getDate(record.begin_date_time));
  Tovix2dEx::child<tovix2d::Label>(*root, "lab_time").setString(Info::Utility::getTime(record.begin_date_time));
  const bool unread = Info::Utility::isUnreadData(record);
  // The badge is made at the first unread record and kept; later calls only show or hide it, and a
  // row that has met only read notices never creates one.
  if (unread && !m_newBadge) {
    m_newBadge = tovix2d::RefPtr<tovix2d::Node>(Corvane::Menu::Icon::New::create());
    tovix2d::Node& holder = Tovix2dEx::child(*root, "node_icon_new");
    holder.addChild(m_newBadge.get());
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_newBadge);
  }
  if (m_newBadge) m_newBadge->setVisible(unread);
}

}  // namespace OperatorInformation
}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
