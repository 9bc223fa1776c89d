/*
 * Builds the present box window, a scrolling list over the occupied slots of the box in the game
 * record. relist() collects pointers to those slots, from which fillRow writes the rows and
 * showMessage answers a tap. The button runs receiveAll, which lets Presents::receiveAll hand out
 * the goods, saves, lists the slots again and reports in notice boxes. The rows, the taps and the
 * item count all depend on m_listed, so it has to be rebuilt after slots are emptied.
 */
#include "Corvane/Title/Menu/PresentBox/PresentBox.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Title/Menu/PresentBox/PresentRules.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/Item.h"
#include "GameData/SynGameOnline.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Title {
namespace Menu {

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Row = Corvane::Menu::Choice::Item::Basic;

// Stops at the first NUL or at the field's end, so a field filled to its last byte is still read
// within bounds.
std::string cut(const char* text, std::size_t capacity) { return std::string(text, strnlen(text, capacity)); }

class PresentBoxWindow final : public Corvane::Menu::WindowBase {
public:
  PresentBoxWindow() {
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }
  ~PresentBoxWindow() override {
    // A box still open must not call back into a window that has gone.
    for (const tovix2d::RefPtr<NoticeWindow>& box : m_boxes) box->setCallbackClose({});
  }
  InitializationParameter initializationParameter() override {
    return "2D/scene/present_box/kz_present_box.ccreator";
  }
  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    m_header = Corvane::Menu::Header::createInto(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 67, 0));
    Tovix2dEx::child<tovix2d::Label>(tree, "lab_index").setString(Ui::Utils::message(4, 67, 1));
    // Has to come before the list is configured, because the item count, the button's visibility
    // and the empty text are taken from m_listed.
    relist();
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = static_cast<uint32_t>(m_listed.size());
    config.columnNum = 1;
    // One column, so there are as many rows as presents.
    config.rowNum = config.itemNum;
    config.isScroll = true;
    config.listViewNode = &Tovix2dEx::child(tree, "node_list_view");
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Row::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { fillRow(info); }, nullptr);
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { showMessage(info.index); });
    Tovix2dEx::child(tree, "node_button").setVisible(!m_listed.empty());
    // An empty box shows message 4/67/6 inside the list's node instead of rows.
    if (m_listed.empty()) {
      tovix2d::Node& view = Tovix2dEx::child(tree, "node_list_view");
      tovix2d::Label* none = tovix2d::Label::createWithTTF(Ui::Utils::message(4, 67, 6), "2D/font/TBUDRGothicH.ttf", 30);
      none->setAlignment(tovix2d::TextHAlignment::CENTER, tovix2d::TextVAlignment::CENTER);
      view.addChild(none);
      if (dynamic_cast<tovix2d::Scene*>(&view) == nullptr) Tovix2dEx::adjustPosition(*none);
    }
    m_receive = Corvane::Menu::Button::Basic::create();
    m_receive->setup(&Tovix2dEx::child(tree, "node_btn_decision"), 0,
                     [this](const Corvane::Menu::Button::CallbackInfo&) { receiveAll(); });
  }
  void setup() override { setupCloseButton(false, true); }
  void enable(bool on) override {
    WindowBase::enable(on);
    // The list is paused along with the window. It is tested first because it does not exist until
    // initializeCallback has made it.
    if (m_list) m_list->setPause(!on);
  }

private:
  void relist() {
    m_listed.clear();
    // Stores the addresses of the slots, not copies, so a row reads the slot's current count. The
    // index of a row is its place among the occupied slots: with slots 0 and 5 filled, row 1 is
    // slot 5.
    for (NetworkPresent& p : SynGame_GetNetworkPresentBox()->presents) {
      if (p.item_id != 0) m_listed.push_back(&p);
    }
  }
  void fillRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<Row*>(info.item.get());
    // A row of another class or an index past the listed presents is left unfilled.
    if (row == nullptr || info.index >= m_listed.size()) return;
    const NetworkPresent& p = *m_listed[info.index];
    row->setType(static_cast<Row::eType>(Presents::rowType(p)));
    // Room for the longest 32-bit count, ten digits, and its NUL.
    char count[16];
    std::snprintf(count, sizeof count, "%u", static_cast<unsigned>(p.num));
    const unsigned char* name = Item_GetItemName(p.item_id);
    // An item without a name gets an empty left title and still shows its count.
    row->setLeftAndRightTitle(name != nullptr ? Ui::Utils::mesToUtf8(name) : std::string(),
                              count + Ui::Utils::message(4, 67, 2));
  }
  // Shows the message of the tapped present. The box gets no close callback into this window, so
  // it need not be kept in m_boxes.
  void showMessage(uint32_t i) {
    if (!isEnable() || i >= m_listed.size()) return;
    const NetworkPresent& p = *m_listed[i];
    const std::string heading = cut(p.message_header, sizeof p.message_header);
    // The style is chosen by the heading: without one the standard box is used and setIndexText is
    // skipped.
    tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(
        heading.empty() ? NoticeWindow::Standard : NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
    if (!heading.empty()) box->setIndexText(heading);
    box->setText(cut(p.message_body, sizeof p.message_body));
  }
  // Receives first, then saves, so that the file holds both the goods and the emptied slots. The
  // result is kept in m_equipFull for the second box, which opens when the first one closes.
  void receiveAll() {
    if (!isEnable()) return;
    m_equipFull = Presents::receiveAll(*SynGame_GetNetworkPresentBox());
    // Without a save operator the goods are still handed out, but nothing is written here.
    if (BackupOperator* backup = StaticInstance::mBackupOperator.get()) backup->BackupSaveData();
    relist();
    // Follows relist() because it passes the new count; a slot that was only partly received is
    // still listed.
    if (m_list) m_list->filtering(static_cast<uint32_t>(m_listed.size()));
    Corvane::Menu::Se::playDecide();
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
    box->setText(Ui::Utils::message(4, 67, 3));
    box->setCallbackClose([this] {
      if (!m_equipFull) return;
      // Cleared before the second box is made, so one receive leads to at most one such box.
      m_equipFull = false;
      tovix2d::RefPtr<NoticeWindow> full =
          NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
      full->setText(Ui::Utils::message(4, 67, 4));
      m_boxes.push_back(full);
    });
    // Kept so that the destructor can drop the callback, which captures this window.
    m_boxes.push_back(box);
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_receive;
  // Points into the presents of the game record, which owns them.
  std::vector<NetworkPresent*> m_listed;
  std::vector<tovix2d::RefPtr<NoticeWindow>> m_boxes;
  bool m_equipFull = false;
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> PresentBox::create() {
  return Tovix2dEx::createNode<PresentBoxWindow, Corvane::Menu::Base>();
}

// The window class is local to this file, so other code has to ask here whether a menu is the
// present box.
bool PresentBox::is(const Corvane::Menu::Base& menu) { return dynamic_cast<const PresentBoxWindow*>(&menu) != nullptr; }

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
