/*
 * Checks windows that join a title bar to either a choice or a tabbed item list, by building small
 * subclasses on sample scene data and reading back the node tree. The subclasses answer the hooks
 * with fixed values and record the calls that reach them, so a test sees both what the window
 * built and what it handed on. Most windows go through make(), which attaches them to the scene
 * before setup() and keeps a reference until TearDown. The sample data is built once for the
 * suite, while the resident messages are taken and released around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "Corvane/Menu/Window/TitleAndEquipListBase.h"
#include "Corvane/Menu/Window/TitleAndItemListBase.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace {

namespace Window = Corvane::Menu::Window;
namespace TwoColumnList = Corvane::Menu::TwoColumnList;
namespace Se = Corvane::Menu::Se;
using TwoColumnList::Tab;
using TwoColumnList::TabbedList;

class TestAdapter final : public ItemMenuAdapterEx {
public:
  // An id passes only if the test has put it in ids. The set starts empty, so nothing passes until
  // then.
  bool Check(int id) override { return ids.count(id) != 0; }
  int GetTblNum() const override { return 16; }
  std::set<int> ids;
};

class TestChoice final : public Window::TitleAndChoice {
public:
  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = itemNum();
    config.columnNum = 1;
    // With one column and as many rows as items, the grid has exactly one cell per item: 3 items
    // give 3 rows of 1.
    config.rowNum = itemNum();
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create()); };
  }
  std::string titleName() const override { return "Strategy"; }
  unsigned int itemNum() const override { return 3; }
  void enableCallback(bool on) override { enabled.push_back(on); }
  bool hasCloseButton() const override { return close; }
  std::vector<bool> enabled;
  // Read back through hasCloseButton(), so a test must change it before setup() builds the window.
  bool close = true;
};

// The same choice on another scene's slots.
class SceneChoice final : public Window::TitleAndChoice {
public:
  // Keeps the bare pointers, not copies, so the strings must outlive the window. The literals in
  // the case table do.
  SceneChoice(const char* scene, const char* title, const char* slot, unsigned rows)
      : m_scene(scene), m_titleSlot(title), m_slot(slot), m_rows(rows) {}
  InitializationParameter initializationParameter() override { return m_scene; }
  const char* titleNodeName() const override { return m_titleSlot; }
  const char* itemNodeName() const override { return m_slot; }
  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = m_rows;
    config.columnNum = 1;
    config.rowNum = m_rows;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create()); };
  }
  std::string titleName() const override { return "Choice"; }
  unsigned int itemNum() const override { return m_rows; }

private:
  const char* m_scene;
  const char* m_titleSlot;
  const char* m_slot;
  unsigned m_rows;
};

// Records resets, set-up and enabling, and passes the reset on to the base so the real list still
// changes.
class EquipWindow final : public Window::TitleAndEquipListBase {
public:
  explicit EquipWindow(Tab::eIcon initial, bool close = true) : m_initial(initial), m_close(close) {}
  std::string titleName() const override { return "Bag"; }
  TabbedList::Config& listConfig(TabbedList::Config& config) override {
    // The lambda holds the window's own pointer and hands out its one shared adapter. A test can
    // therefore edit adapter->ids after the list exists, but the config must not be used once the
    // window is gone.
    config.createAdapter = [this] { return adapter; };
    config.tabs = {Tab::ItemAll, Tab::ItemRecovery};
    config.initialTab = m_initial;
    return config;
  }
  int captionKind() const override { return 0; }
  void resetList() override {
    ++resets;
    // resetList() and setupCallback() append to the same string, which is what lets a test compare
    // their order and not just their counts.
    order += "reset;";
    TitleAndEquipListBase::resetList();
  }
  void setupCallback() override { order += "setup;"; }
  bool useCloseButton() const override { return m_close; }
  void onEnableSub(bool on) override { enabled.push_back(on); }

  std::shared_ptr<TestAdapter> adapter = std::make_shared<TestAdapter>();
  int resets = 0;
  std::string order;
  std::vector<bool> enabled;

private:
  Tab::eIcon m_initial;
  bool m_close;
};

// Works as EquipWindow does, and also records the list's decide, select and tab events and the
// taps on the dump button.
class ItemWindow final : public Window::TitleAndItemListBase {
public:
  explicit ItemWindow(Tab::eIcon initial, bool close = true) : m_initial(initial), m_close(close) {}
  std::string titleName() const override { return "Bag"; }
  TabbedList::Config& listConfig(TabbedList::Config& config) override {
    config.createAdapter = [this] { return adapter; };
    config.tabs = {Tab::ItemAll, Tab::ItemRecovery};
    config.initialTab = m_initial;
    return config;
  }
  // Differs from the equipment window's 0, so the caption test can tell the two plates apart.
  int captionKind() const override { return 1; }
  void resetList() override {
    ++resets;
    order += "reset;";
    TitleAndItemListBase::resetList();
  }
  void setupCallback() override { order += "setup;"; }
  bool useCloseButton() const override { return m_close; }
  void onEnableSub(bool on) override { enabled.push_back(on); }
  // Keeps the item's id, not its row: deciding on row 0 when it holds item 3 records 3.
  void decideCallback(const TwoColumnList::DecideCallbackInfo& info) override { decided.push_back(info.itemId); }
  void selectCallback(const TwoColumnList::SelectCallbackInfo&) override { ++selects; }
  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo&) override { ++tabs; }
  int selects = 0;
  int tabs = 0;
  void dumpTapCallback(const Corvane::Menu::Button::CallbackInfo&) override { ++dumps; }

  std::shared_ptr<TestAdapter> adapter = std::make_shared<TestAdapter>();
  int resets = 0;
  int dumps = 0;
  std::vector<int> decided;
  std::string order;
  std::vector<bool> enabled;

private:
  Tab::eIcon m_initial;
  bool m_close;
};

class TitleAndListTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-title-list-", {"scenes", "fonts", "param", "messages", "textures"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
  }
  // Undoes SetUp in reverse. The windows are detached and released first, while the messages and
  // the base fixture they were built on still exist. The references in made keep each node alive
  // while it is being removed from its parent.
  void TearDown() override {
    for (auto& n : made) n->removeFromParent();
    made.clear();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  template <class T, class... Args>
  T& make(Args&&... args) {
    tovix2d::RefPtr<T> w = Tovix2dEx::createNode<T>(std::forward<Args>(args)...);
    scene->addChild(w.get());
    w->setup();
    frame();
    made.push_back(tovix2d::RefPtr<tovix2d::Node>(w.get()));
    return *w;
  }
  // Gives a running total over the started sounds, so a caller takes the count before an action
  // and checks the difference after it.
  int sounds(Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == Se::getSeId(id) ? 1 : 0;
    return n;
  }
  std::vector<tovix2d::RefPtr<tovix2d::Node>> made;
};

TEST_F(TitleAndListTest, ChoiceWindowPutsTitleAndChoicesInTheirSlots) {
  TestChoice& w = make<TestChoice>();
  ASSERT_NE(w.getTitle(), nullptr);
  // Comparing the parent of the title's root with the named slot proves where the title hangs, not
  // merely that both exist.
  EXPECT_EQ(w.getTitle()->getRootNode()->getParent(), Tovix2dEx::findChild(w, "node_header"));
  ASSERT_NE(w.getChoice(), nullptr);
  EXPECT_EQ(w.getChoice()->getRootNode()->getParent(), Tovix2dEx::findChild(w, "node_win_3line"));
  EXPECT_EQ(w.getChoice()->getItems().size(), 3u);
  w.enable(false);
  w.enable(true);
  EXPECT_EQ(w.enabled, (std::vector<bool>{false, true}));
}

// Each scene a title-and-choice window stands on puts the choice's frame, as its rows grow, on
// the 750-wide screen: the breeding's and the farm's as the strategy's and the online battle's.
TEST_F(TitleAndListTest, EveryChoiceScenePutsItsFrameOnTheScreen) {
  struct Case {
    const char* scene;
    const char* title;
    const char* slot;
  } cases[] = {
      {"2D/scene/field_strategy/kz_menu_strategy_top.ccreator", "node_header", "node_win_3line"},
      {"2D/scene/mix/kz_menu_mix.ccreator", "node_header", "node_win_list"},
      {"2D/scene/network/kz_menu_battle.ccreator", "header", "node_win_list"},
      {"2D/scene/farm/kz_menu_farm.ccreator", "node_header", "node_win_4line"},
      {"2D/scene/farm/kz_menu_farm_battle_setup.ccreator", "header", "node_win_4line"},
  };
  for (const Case& c : cases) {
    // The frame grows with the rows, so each scene is tried with a short choice and a longer one.
    for (unsigned rows : {2u, 4u}) {
      SCOPED_TRACE(std::string(c.scene) + ", rows " + std::to_string(rows));
      SceneChoice& w = make<SceneChoice>(c.scene, c.title, c.slot, rows);
      ASSERT_NE(w.getChoice(), nullptr);
      EXPECT_EQ(w.getChoice()->getRootNode()->getParent(), Tovix2dEx::findChild(w, c.slot));
      const tovix2d::Node& frame = Tovix2dEx::child(*w.getChoice()->getRootNode(), "win_list_1line", "spr_win_flame");
      const tovix2d::Size& size = frame.getContentSize();
      // The frame's own corners, (0, 0) and (width, height), are taken to world space, so the
      // position and scale of every parent count. A frame running from x 25 to 725 would lie
      // within 0 to 750 and have its centre at 375.
      const tovix2d::Vec2 low = frame.convertToWorldSpace(tovix2d::Vec2(0, 0));
      const tovix2d::Vec2 high = frame.convertToWorldSpace(tovix2d::Vec2(size.width, size.height));
      EXPECT_GE(low.x, 0.0f);
      EXPECT_LE(high.x, 750.0f);
      EXPECT_GE(low.y, 0.0f);
      EXPECT_LE(high.y, 1334.0f);
      // Centred across the screen, as the rows are.
      EXPECT_NEAR((low.x + high.x) / 2.0f, 375.0f, 1.0f);
    }
  }
}

TEST_F(TitleAndListTest, OnlyAnInitialTabOtherThanNoneResetsTheList) {
  struct Case {
    Tab::eIcon initial;
    int resets;
  } cases[] = {{Tab::None, 0}, {Tab::ItemRecovery, 1}};
  // Both list windows are held to the same rule: None gives "setup;" and no reset, ItemRecovery
  // gives "setup;reset;" and exactly one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    const std::string order = c.resets != 0 ? "setup;reset;" : "setup;";
    EquipWindow& equip = make<EquipWindow>(c.initial);
    EXPECT_EQ(equip.resets, c.resets);
    EXPECT_EQ(equip.order, order) << "the subclass's set-up comes before the reset";
    ItemWindow& item = make<ItemWindow>(c.initial);
    EXPECT_EQ(item.resets, c.resets);
    EXPECT_EQ(item.order, order);
    // Without an initial tab the list still stands on a tab, ItemAll, which is the first in the
    // config.
    EXPECT_EQ(item.getList()->getCurrentTab(), c.initial == Tab::None ? Tab::ItemAll : c.initial);
  }
}

TEST_F(TitleAndListTest, EquipmentWindowLaysOutItsStatusAndButtons) {
  EquipWindow& w = make<EquipWindow>(Tab::None);
  ASSERT_NE(w.getPageControl(), nullptr);
  // The status node is reached through the page control's parent, so the name check below also
  // proves that the control was put there.
  tovix2d::Node& status = *w.getPageControl()->getParent();
  EXPECT_EQ(status.getName(), "node_win_status");
  EXPECT_FLOAT_EQ(status.getContentSize().height, 450.0f);
  EXPECT_FALSE(w.getPageControl()->isVisible());
  ASSERT_NE(w.getButtonSet(), nullptr);
  EXPECT_TRUE(w.getButtonSet()->nodeTree().isVisible()) << "the row's node is shown, the row hidden";
  EXPECT_FALSE(w.getButtonSet()->isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*w.getList(), "lab_no_item").getString(),
            Corvane::Ui::Utils::message(4, 40, 57));
}

TEST_F(TitleAndListTest, ItemWindowLetsEveryRowBeUsedAndDumpsOnlyWhenActive) {
  SynGame_AddItem(3, 1);
  ItemWindow& w = make<ItemWindow>(Tab::None);
  // The list was built by make() while ids was empty, so it has to be refreshed before item 3 can
  // be its first row.
  w.adapter->ids = {3};
  w.getList()->refreshList();
  EXPECT_FALSE(w.getInformation()->isVisible());
  EXPECT_FALSE(w.getValueWindow()->isVisible());
  w.getList()->getList().select(0, true);
  w.getList()->getList().decide();
  EXPECT_EQ(w.decided, std::vector<int>{3}) << "the default lets every row be used";
  EXPECT_GT(w.selects, 0) << "the list's selection reaches the window";
  // Building the window may already have counted a tab change, so the test compares with the count
  // at this point instead of with zero.
  const int tabs = w.tabs;
  w.getList()->selectTab(Tab::ItemRecovery);
  EXPECT_GT(w.tabs, tabs) << "so does a change of tab";
  w.getList()->selectTab(Tab::ItemAll);

  // Setting up the key page leaves its node hidden; it takes setVisibleKeyPage(true) to show it.
  w.setupKeyPageNode();
  EXPECT_FALSE(Tovix2dEx::child(w, "node_win_detail").isVisible());
  w.setVisibleKeyPage(true);
  EXPECT_TRUE(Tovix2dEx::child(w, "node_win_detail").isVisible());

  w.setupDumpNode();
  tovix2d::Node& trash = Tovix2dEx::child(w, "node_dump_button", "spr_addsprite");
  // Before activation a tap plays the Ng sound once and never reaches dumpTapCallback(). After
  // setEnableDumpActive(true) the same tap plays Decide and calls it once.
  const int ng = sounds(Se::Ng);
  tapNode(trash);
  EXPECT_EQ(sounds(Se::Ng), ng + 1);
  EXPECT_EQ(w.dumps, 0);
  w.setEnableDumpActive(true);
  frames(10);
  const int decides = sounds(Se::Decide);
  tapNode(trash);
  frames(10);
  EXPECT_EQ(sounds(Se::Decide), decides + 1);
  EXPECT_EQ(w.dumps, 1);
  // The text for an empty list differs by window: message 38, 31 of group 4 here, 40, 57 for the
  // equipment window.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*w.getList(), "lab_no_item").getString(),
            Corvane::Ui::Utils::message(4, 38, 31));
}

// Each window names itself in its title bar, makes a close button only where the subclass keeps
// it, captions its list with the subclass's plate and hands enabling on to the subclass.
TEST_F(TitleAndListTest, EachWindowShowsItsTitleCaptionAndCloseButtonAsAsked) {
  const auto title = [](tovix2d::Node& bar) { return Tovix2dEx::child<tovix2d::Label>(bar, "lab_index01").getString(); };
  // Pairs the sprite's frame with its texture, so two pictures are equal only if both match.
  const auto picture = [](const tovix2d::Sprite& sprite) {
    return std::make_pair(sprite.getSpriteFrame(), sprite.getTexture());
  };
  const auto caption = [&](TabbedList& list) { return picture(Tovix2dEx::child<tovix2d::Sprite>(list, "spr_text")); };
  // Makes the expected picture by putting the plate's icon on a scratch sprite, to be compared
  // with what the list really shows.
  const auto plate = [&](int kind) {
    tovix2d::RefPtr<tovix2d::Sprite> sprite(tovix2d::Sprite::create());
    return picture(Corvane::Ui::Utils::changeSprite(*sprite, Corvane::Menu::MiniPlate::getIconPath(kind)));
  };
  // Captions are frames of the resident sheets.
  const auto pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  // The caption checks below would prove nothing if the plates failed to load or looked alike, so
  // the test stops here in either case.
  ASSERT_NE(plate(0).first, nullptr);
  ASSERT_NE(plate(0), plate(1));
  for (bool close : {true, false}) {
    SCOPED_TRACE(close ? "with close" : "without close");
    // TestChoice takes no constructor argument, so close has to be set between creation and
    // setup(). That rules out make(), and its steps are done by hand, including the entry in made
    // that TearDown relies on.
    tovix2d::RefPtr<TestChoice> held = Tovix2dEx::createNode<TestChoice>();
    TestChoice& choice = *held;
    choice.close = close;
    scene->addChild(&choice);
    choice.setup();
    made.push_back(tovix2d::RefPtr<tovix2d::Node>(&choice));
    ASSERT_NE(choice.getTitle(), nullptr);
    EXPECT_EQ(title(*choice.getTitle()->getRootNode()), "Strategy");
    EXPECT_EQ(choice.getCloseButton() != nullptr, close);

    EquipWindow& equip = make<EquipWindow>(Tab::None, close);
    EXPECT_EQ(title(Tovix2dEx::child(equip, "node_root", "node_root")), "Bag");
    EXPECT_EQ(equip.getCloseButton() != nullptr, close);
    EXPECT_EQ(caption(*equip.getList()), plate(0));

    ItemWindow& item = make<ItemWindow>(Tab::None, close);
    EXPECT_EQ(title(Tovix2dEx::child(item, "node_header")), "Bag");
    EXPECT_EQ(item.getCloseButton() != nullptr, close);
    EXPECT_EQ(caption(*item.getList()), plate(1));

    // One window gets false and the other true. Each record must hold exactly that one value, so
    // this also shows that building the window sent no onEnableSub() call of its own.
    equip.enable(false);
    item.enable(true);
    EXPECT_EQ(equip.enabled, std::vector<bool>{false});
    EXPECT_EQ(item.enabled, std::vector<bool>{true});
  }
}

}  // namespace
