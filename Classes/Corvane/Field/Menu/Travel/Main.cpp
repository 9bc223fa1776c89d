/*
 * Shows the travel tips in two windows, a list of genres and a page with the tips of one genre.
 * Deciding a genre disables the first window and pushes a Detail for it on the menu manager;
 * selecting a tip there fills the text window and clears the tip's new flag. The two windows share
 * no object: what was read travels back through the guide flags, which the genre list reads again
 * in returnSetup. Texts, counts and flags come from CheckFlg.
 */
#include "Corvane/Field/Menu/Travel/Main.h"

#include <cstdint>
#include <memory>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Travel {
namespace {

namespace List = Corvane::Menu::List;

// The node is attached first and adjusted afterwards. A slot that is itself a scene leaves the
// node where it was built.
void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

// The choice window's frame centred on its slot and its rows centred in the frame, which the
// rows' count has sized: the window's scene puts its frame away from the root it is added by.
void centreChoiceInSlot(Corvane::Menu::Choice::Main& choice) {
  tovix2d::Node& root = VOP_REF_OF_THROW(choice.getRootNode());
  const tovix2d::Node* slot = root.getParent();
  // Without a slot, or directly under a scene, there is no area to centre in, so the window keeps
  // its place.
  if (slot == nullptr || dynamic_cast<const tovix2d::Scene*>(slot) != nullptr) return;
  const tovix2d::Node* frame = Tovix2dEx::findChild(root, "win_list_1line");
  const tovix2d::Size& area = slot->getContentSize();
  // Taking the frame's offset away puts the frame, not the root, on the middle of the slot: a slot
  // of 400 by 300 and a frame at (50, 20) set the root to (150, 130). Without a frame the root
  // itself is centred.
  root.setPosition(tovix2d::Vec2(area.width / 2, area.height / 2) - (frame != nullptr ? frame->getPosition() : tovix2d::Vec2()));
  tovix2d::Node& view = VOP_REF_OF_THROW(choice.getListViewNode());
  if (const tovix2d::Node* parent = view.getParent()) {
    // Half the list's height below the parent's anchor height: a parent 600 high with anchor 0.5
    // and a list 400 high give y = 100.
    view.setPositionY(parent->getContentSize().height * parent->getAnchorPoint().y - view.getContentSize().height / 2);
  }
}

tovix2d::RefPtr<Corvane::Menu::Header> addHeader(tovix2d::Node& screen) {
  tovix2d::RefPtr<Corvane::Menu::Header> header = Corvane::Menu::Header::create();
  Tovix2dEx::child(screen, "prefab_header").addChild(header.get());
  header->setTitleName(CheckFlg::getHeader());
  return header;
}

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_menu_top.ccreator"; }

  // The list is created and attached before it is centred, since centring needs the root's parent,
  // and its callbacks are set last.
  void setup() override {
    setupCloseButton(true, false);
    m_header = addHeader(*this);

    List::Basic::Config config;
    config.itemNum = CheckFlg::GenreNum;
    config.columnNum = 1;
    config.rowNum = CheckFlg::GenreNum;
    // The factory builds a bare row; setupItem fills it when the list asks for that index.
    config.createItem = [] { return std::shared_ptr<List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create()); };
    m_list = Corvane::Menu::Choice::Main::create(config);
    addAdjusted(Tovix2dEx::child(*this, "node_win_list"), VOP_REF_OF_THROW(m_list->getRootNode()));
    centreChoiceInSlot(*m_list);
    m_list->setup([](const List::ItemCallbackInfo& info) { setupItem(info); }, nullptr);
    // Moving the selection does nothing here; a genre opens on decision.
    m_list->setCallbackOnSelect([](const List::SelectCallbackInfo&) {});
    // The callback holds a plain pointer to this window, so the list must not report a decision
    // after the window is gone.
    m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) {
      decideGenre(static_cast<int>(info.index));
    });
  }

  // Back from a genre: its new icon follows what was read there.
  void returnSetup() override {
    if (m_list) m_list->filtering(CheckFlg::GenreNum);
  }

  // The rows are switched together with the window. The null check covers a call before setup.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->setEnableItemAll(on, true);
  }

  Corvane::Menu::List::Basic* getList() const override { return m_list.get(); }

private:
  // Rows of another type and indexes from GenreNum on are left untouched.
  static void setupItem(const List::ItemCallbackInfo& info) {
    auto* item = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
    if (item == nullptr || info.index >= static_cast<uint32_t>(CheckFlg::GenreNum)) return;
    const int genre = static_cast<int>(info.index);
    // Genre names are numbered from 1: genre 0 shows message 1 and genre 7 message 8.
    item->setTitle(CheckFlg::getGenreMsg(genre + 1));
    item->setVisibleStarIcon(false);
    item->setVisibleNewIcon(CheckFlg::isNewDisp(CheckFlg::getGenre(genre)));
  }

  void decideGenre(int genre) {
    // A second tap of the same frame arrives disabled and opens nothing.
    if (!isEnable() || getMenuManager() == nullptr) return;
    // Must come before the push, so that a further decision meets the check above and does not
    // stack a second page.
    enable(false);
    // The pointer returned by create lives to the end of this statement, so next takes its own
    // reference before that one is dropped.
    tovix2d::RefPtr<Corvane::Menu::Base> next(Detail::create(CheckFlg::getGenre(genre)).get());
    setSubScreenSettings(*next);
    getMenuManager()->push(next);
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_list;
};

// The genre is fixed at construction, and every lookup of the page uses it together with a row
// index.
class DetailImpl final : public Detail {
public:
  explicit DetailImpl(CheckFlg::Genre genre) : m_genre(genre) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/traveling_knowledge/kz_menu_traveling_knowledge.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    m_header = addHeader(*this);
    Tovix2dEx::child(*this, "node_win").setVisible(false);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_text"), CheckFlg::getSpriteText(m_genre));
    // Must be set before the list can report a selection, because showTip uses the pointer without
    // a check. The window stays hidden until a tip is selected.
    m_textWindow = &Tovix2dEx::child(*this, "node_win_text");
    m_textWindow->setVisible(false);

    const auto count = static_cast<uint32_t>(CheckFlg::getGenreNum(m_genre));
    List::Basic::Config config;
    // The list works in the view node the scene already has, so it is neither added nor centred
    // here, unlike the genre list.
    config.listViewNode = &Tovix2dEx::child(Tovix2dEx::child(*this, "prefab_win_2list"), "node_list_view");
    config.itemNum = count;
    config.columnNum = 2;
    // Rounds up so that an odd last tip gets its own row: 9 tips need 5 rows, 10 tips also 5.
    config.rowNum = (count + 1) / 2;
    config.createItem = [] {
      return std::shared_ptr<List::Item::Basic>(Corvane::Menu::TwoColumnList::Item::Basic::create());
    };
    m_list = List::RadioButton::create(config);
    m_list->setup([this](const List::ItemCallbackInfo& info) { setupItem(info); }, nullptr);
    m_list->setCallbackOnSelect([this](const List::SelectCallbackInfo& info) {
      // The callback also reports rows that lose the selection; those are passed over.
      if (info.isSelect) showTip(static_cast<int>(info.index));
    });
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->setEnableItemAll(on, true);
  }

  CheckFlg::Genre getGenre() const override { return m_genre; }
  Corvane::Menu::List::Basic* getList() const override { return m_list.get(); }

private:
  // Closed tips keep their row and show the placeholder title, so a row index equals the position
  // in the genre.
  void setupItem(const List::ItemCallbackInfo& info) {
    auto* item = dynamic_cast<Corvane::Menu::TwoColumnList::Item::Basic*>(info.item.get());
    const int index = static_cast<int>(info.index);
    if (item == nullptr || index >= CheckFlg::getGenreNum(m_genre)) return;
    std::string title = CheckFlg::getTitleMsg(m_genre, index);
    item->setTextCenter(title);
    if (CheckFlg::isNewDisp(m_genre, index)) item->setVisibleNewIcon(true);
  }

  // A closed tip can be selected too and then shows the placeholder title and text.
  void showTip(int index) {
    if (index >= CheckFlg::getGenreNum(m_genre)) return;
    m_textWindow->setVisible(true);
    Tovix2dEx::child<tovix2d::Label>(*m_textWindow, "lab_index").setString(CheckFlg::getTitleMsg(m_genre, index));
    auto& text = Tovix2dEx::child<tovix2d::Label>(*m_textWindow, "lab_text");
    CheckFlg::setWinText(&text, m_genre, index);
    // Showing the tip counts as reading it. The genre list finds the flag cleared when it is
    // refilled on return.
    if (CheckFlg::isNewDisp(m_genre, index)) CheckFlg::deleteNewFlg(m_genre, index);
  }

  CheckFlg::Genre m_genre;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<List::RadioButton> m_list;
  // Not owned: a node of this window's own scene, null until setup.
  tovix2d::Node* m_textWindow = nullptr;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

tovix2d::RefPtr<Detail> Detail::create(CheckFlg::Genre genre) {
  return Tovix2dEx::createNode<DetailImpl, Detail>(genre);
}

}  // namespace Travel
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
