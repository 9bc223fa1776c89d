/*
 * Drives the custom choice window through its pages of families, skills and traits, and checks the
 * two slots that the picks fill. A pick takes the first empty slot, and with both slots full the
 * decide button appears; tapping it hands the pair to the callback and closes the window. The
 * fixture's open() builds the window, closes the message box that comes with it, and finds the
 * pages, so the other helpers work only after it. Rows are decided directly on the lists, while
 * buttons and swipes go through taps and touches on the screen.
 */
#include "Corvane/Menu/MonsterSearchCondition/CustomChoice.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceList.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceType.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "FilterFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::CustomChoice;
using Corvane::Menu::MonsterSearchCondition::CustomChoiceFeatList;
using Corvane::Menu::MonsterSearchCondition::CustomChoiceSkillList;
using Corvane::Menu::MonsterSearchCondition::CustomChoiceType;
using Pair = std::array<Result, 2>;

// Holds the window in the base fixture's window member and keeps plain pointers to its three
// pages. They are found anew by each open() and are valid as long as that window lives. Decided
// pairs are collected in the order the callback delivers them.
class CustomChoiceTest : public FilterWindowTest {
protected:
  // The window on the screen with its message box closed.
  CustomChoice& open(bool library = false) {
    window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(CustomChoice::create(library).get());
    auto& w = dynamic_cast<CustomChoice&>(*window);
    // Copies the two results out of the array it is handed, so they can be compared after the call
    // has returned.
    w.setCallback([this](const Result (&pair)[2]) { decided.push_back({pair[0], pair[1]}); });
    scene->addChild(&w);
    w.setup();
    w.enable(true);
    // The box opened by the build would otherwise still be up. The 30 frames after it let the box
    // close and the window slide in before the first tap.
    for (auto* box : notices()) box->close();
    frames(30);
    typePage = findNode<CustomChoiceType>(w);
    skillPage = findNode<CustomChoiceSkillList>(w);
    featPage = findNode<CustomChoiceFeatList>(w);
    return w;
  }
  Corvane::Menu::LibraryListBase& skills() { return *findList(*skillPage); }
  Corvane::Menu::LibraryListBase& traits() { return *findList(*featPage); }
  // A hidden label gives a fixed word instead of its text, so an emptied slot cannot pass by means
  // of an old name left in the label.
  std::string plate(const char* node, const char* label) {
    auto& l = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*window, node), label);
    return l.isVisible() ? l.getString() : "(hidden)";
  }
  // Whether the slot's name shows a drawn game message rather than plain text.
  bool drawnName(const char* node) {
    auto& l = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*window, node), "lab_name_coice");
    tovix2d::Node* holder = l.getChildByName("node_MenuUtilsGameMessage");
    return holder != nullptr && !holder->getChildren().empty();
  }
  // The letters of the game message drawn into a slot's name, without spaces and line feeds.
  std::string drawnText(const char* node) {
    auto& l = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*window, node), "lab_name_coice");
    std::string out;
    if (tovix2d::Node* holder = l.getChildByName("node_MenuUtilsGameMessage")) {
      Tovix2dEx::foreachChild<tovix2d::Label>(*holder, [&out](tovix2d::Label& piece) {
        out += piece.getString();
        return false;
      });
    }
    return letters(out);
  }
  // Applied to the expected message as well as the drawn one, because the drawing may split a text
  // over lines and pieces.
  static std::string letters(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
  }
  bool buttonSet() { return Tovix2dEx::child(*window, "node_button_set").isVisible(); }
  // Asks the pages in order and gives 0 for families, 1 for skills and 2 for traits, or -1 if none
  // is visible.
  int page() const { return typePage->isVisible() ? 0 : skillPage->isVisible() ? 1 : featPage->isVisible() ? 2 : -1; }

  std::vector<Pair> decided;
  CustomChoiceType* typePage = nullptr;
  CustomChoiceSkillList* skillPage = nullptr;
  CustomChoiceFeatList* featPage = nullptr;
};

TEST_F(CustomChoiceTest, TheBoxOpensAtEveryBuild) {
  tovix2d::RefPtr<CustomChoice> a = CustomChoice::create(false);
  EXPECT_EQ(notices().size(), 1u);
  Corvane::Menu::Window::NoticeWindow& box = *notices().front();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_index").getString(), Corvane::Ui::Utils::message(4, 18, 19));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_text").getString(), Corvane::Ui::Utils::message(4, 18, 18));
  EXPECT_TRUE(Tovix2dEx::child(box, "node_modal_index").isVisible()) << "the box with a heading";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*a, "prefab_header"), "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 18, 6));
  tovix2d::RefPtr<CustomChoice> b = CustomChoice::create(false);
  // The first window is still held and its box still open, so the count of 2 shows that the second
  // build opened its own.
  EXPECT_EQ(notices().size(), 2u);
  for (auto* box : notices()) box->close();
  frames(30);
}

// Once slid in, what the player reads and taps lies wholly on the screen: the header, both
// plates, the pages with their pagers, the decide and clear buttons and the back button.
TEST_F(CustomChoiceTest, TheWindowStandsOnTheScreen) {
  CustomChoice& w = open();
  // Shown by hand, since it stays hidden while the slots are empty and its place is to be checked
  // as well.
  Tovix2dEx::child(w, "node_button_set").setVisible(true);
  const tovix2d::Size screen = tovix2d::Director::getInstance()->getVisibleSize();
  for (const char* name : {"prefab_header", "node_win_plate_01", "node_win_plate_02", "node_plate_choice_01",
                           "node_plate_choice_02", "node_page_view", "node_btn_pager_l", "node_btn_pager_r",
                           "node_button_set", "node_common_back"}) {
    SCOPED_TRACE(name);
    const tovix2d::Node& node = Tovix2dEx::child(w, name);
    // The node's own lower left and upper right corners are carried to screen coordinates, so
    // offsets and scales of its parents are part of the check.
    const tovix2d::Vec2 low = node.convertToWorldSpace(tovix2d::Vec2::ZERO);
    const tovix2d::Vec2 high =
        node.convertToWorldSpace(tovix2d::Vec2(node.getContentSize().width, node.getContentSize().height));
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.x, screen.width);
    EXPECT_LE(high.y, screen.height);
  }
}

TEST_F(CustomChoiceTest, AFamilyAndASkillFillTheSlotsAndReleasingTheSkillEmptiesSlotOne) {
  CustomChoice& w = open();
  ASSERT_NE(typePage, nullptr);
  ASSERT_EQ(page(), 0);
  EXPECT_FALSE(buttonSet());

  // One pick fills the first plate and leaves the second hidden, so the button set must wait for
  // another.
  decideRow(*typePage->getChoice(), 2);
  EXPECT_EQ(plate("node_win_plate_01", "lab_category"), Corvane::Ui::Utils::message(4, 18, 12));
  // A row of the third page chosen but not yet decided loses its mark once the slots are full.
  traits().listWidget()->select(1, true);
  ASSERT_TRUE(traits().listWidget()->getFirstSelectIndex().has_value());
  EXPECT_TRUE(Tovix2dEx::child(Tovix2dEx::child(w, "node_plate_choice_01"), "lab_name_coice").isVisible());
  EXPECT_EQ(plate("node_win_plate_02", "lab_category"), "(hidden)");

  decideRow(*skills().listWidget(), 0);
  EXPECT_EQ(plate("node_win_plate_02", "lab_category"), Corvane::Ui::Utils::message(4, 18, 13));
  EXPECT_EQ(plate("node_plate_choice_02", "lab_name_coice"), Corvane::Ui::Utils::message(6, 0, 1));
  EXPECT_TRUE(buttonSet());
  EXPECT_EQ(greyedRows(*traits().listWidget()), std::vector<bool>(2, true)) << "the third page is locked";
  EXPECT_FALSE(traits().listWidget()->getFirstSelectIndex().has_value());

  // Deciding on the row that is already chosen takes the choice back. That empties the second
  // slot, hides the buttons and unlocks the traits, while the family stays.
  skillPage->decide();
  EXPECT_EQ(plate("node_win_plate_02", "lab_category"), "(hidden)");
  EXPECT_FALSE(buttonSet());
  EXPECT_EQ(greyedRows(*traits().listWidget()), std::vector<bool>(2, false));
  EXPECT_EQ(greyedRows(*skills().listWidget()), std::vector<bool>(3, false));
  EXPECT_EQ(plate("node_win_plate_01", "lab_category"), Corvane::Ui::Utils::message(4, 18, 12)) << "family kept";
  // Filling and emptying slots reports nothing; the callback waits for the decide button.
  EXPECT_TRUE(decided.empty());
}

TEST_F(CustomChoiceTest, APickTakesTheFirstEmptySlotAndDecideReturnsBothInOrder) {
  CustomChoice& w = open();
  decideRow(*typePage->getChoice(), 4);   // slot 0: family 5
  EXPECT_TRUE(drawnName("node_plate_choice_01"));
  EXPECT_EQ(drawnText("node_plate_choice_01"), letters(Corvane::Ui::Utils::message(18, 0, 35)));
  decideRow(*skills().listWidget(), 1);   // slot 1: skill 3
  EXPECT_FALSE(drawnName("node_plate_choice_02"));
  // Slot 1 keeps its skill and does not move up, so the trait picked next has to land in slot 0,
  // in front of the older skill.
  typePage->decide();                     // release the family: slot 0 empties
  EXPECT_EQ(plate("node_win_plate_01", "lab_category"), "(hidden)");
  decideRow(*traits().listWidget(), 0);   // the trait goes to slot 0
  EXPECT_EQ(plate("node_win_plate_01", "lab_category"), Corvane::Ui::Utils::message(4, 18, 14));
  EXPECT_EQ(plate("node_plate_choice_01", "lab_name_coice"), Corvane::Ui::Utils::message(8, 0, 40));
  EXPECT_FALSE(drawnName("node_plate_choice_01")) << "the family's drawing is removed";
  ASSERT_TRUE(buttonSet());
  tapNode(Tovix2dEx::child(w, "node_btn_decision"));
  ASSERT_EQ(decided.size(), 1u);
  // The first number is the kind of choice and the second its id: 3 with trait 40, then 2 with
  // skill 3. The order is that of the slots, not of the picks, since the skill was picked first.
  EXPECT_EQ(decided[0][0], (Result{3, 40}));
  EXPECT_EQ(decided[0][1], (Result{2, 3}));
  EXPECT_EQ(w.getProc(), Corvane::Menu::Base::Back);
}

TEST_F(CustomChoiceTest, ClearAfterASwipeEmptiesThePlatesAndDecideThenReturnsTwoEmptyRecords) {
  CustomChoice& w = open();
  decideRow(*typePage->getChoice(), 1);
  decideRow(*skills().listWidget(), 0);
  ASSERT_TRUE(buttonSet());
  // The swipe deselects the pages' rows, so clearing releases nothing and the set stays.
  const tovix2d::Vec2 start = middle(Tovix2dEx::child(w, "node_pager"));
  down(2, start);
  frame();
  // Lifts the finger 150 to the left with no move event before it, so the swipe is judged by where
  // the touch begins and ends.
  up(2, start + tovix2d::Vec2(-150, 0));
  frame();
  ASSERT_EQ(page(), 1);
  tapNode(Tovix2dEx::child(w, "node_btn_close"));
  EXPECT_EQ(plate("node_win_plate_01", "lab_category"), "(hidden)");
  EXPECT_EQ(plate("node_win_plate_02", "lab_category"), "(hidden)");
  EXPECT_TRUE(buttonSet());
  EXPECT_EQ(greyedRows(*typePage->getChoice()), std::vector<bool>(8, false));
  EXPECT_EQ(greyedRows(*traits().listWidget()), std::vector<bool>(2, false));
  EXPECT_EQ(w.getProc(), Corvane::Menu::Base::Start) << "clear keeps the window open";
  tapNode(Tovix2dEx::child(w, "node_btn_decision"));
  ASSERT_EQ(decided.size(), 1u);
  // The emptied slots are still reported as a pair, with both records at their default values.
  EXPECT_EQ(decided[0], (Pair{Result{}, Result{}}));
}

// A pick plays the decide sound, a release the cancel sound and a page turn the page sound.
TEST_F(CustomChoiceTest, PicksReleasesAndPageTurnsPlayTheirSounds) {
  using Corvane::Menu::Se::getSeId;
  crikit::clearCalls();
  tovix2d::RefPtr<CustomChoice> built = CustomChoice::create(false);
  // Taken before the boxes are closed, so sounds of the closing are not among them. The build may
  // start others too, so the page sound is searched for and not compared with the whole list.
  const std::vector<uint32_t> atBuild = soundkit::startedIds();
  EXPECT_NE(std::find(atBuild.begin(), atBuild.end(), getSeId(Corvane::Menu::Se::PageSwitching)), atBuild.end());
  for (auto* box : notices()) box->close();
  frames(30);
  built = nullptr;

  CustomChoice& w = open();
  struct Case {
    const char* step;
    std::function<void()> act;
    Corvane::Menu::Se::eID sound;
  };
  const Case cases[] = {
      {"family pick", [&] { decideRow(*typePage->getChoice(), 3); }, Corvane::Menu::Se::Decide},
      {"skill pick", [&] { decideRow(*skills().listWidget(), 0); }, Corvane::Menu::Se::Decide},
      {"skill release", [&] { skillPage->decide(); }, Corvane::Menu::Se::Cancel},
      {"pager", [&] { tapNode(Tovix2dEx::child(w, "node_btn_pager_r")); }, Corvane::Menu::Se::PageSwitching},
  };
  // The steps build on each other: the skill must be picked before it can be released. Clearing
  // the calls before each step leaves just its own sound in the list.
  for (const Case& c : cases) {
    crikit::clearCalls();
    c.act();
    EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{getSeId(c.sound)})) << c.step;
  }
}

TEST_F(CustomChoiceTest, SwipesNeedAWideFlatMoveAndPagersWrapAround) {
  open();
  const tovix2d::Vec2 start = middle(Tovix2dEx::child(*window, "node_pager"));
  struct Case {
    float dx;
    float dy;
    int page;  // from page 0
    float fromY = 0;  // where the touch begins, above the pager's middle
  };
  // The swipe area reaches 512 above the middle, past the pager's own frame.
  const Case cases[] = {{60, 0, 0},     {100, 0, 0},    {101, 0, 2},       {-101, 0, 1},
                        {150, 51, 0},   {-150, -50, 1}, {-150, 0, 1, 480}, {-150, 0, 0, 520}};
  // A swipe must go further than 100 sideways and at most 50 up or down: 100 stays and 101 turns,
  // 51 up stays and 50 down turns. To the right leads from page 0 back to page 2. A start 480
  // above the middle lies inside the area, 520 outside.
  for (const Case& c : cases) {
    while (page() != 0) tapNode(Tovix2dEx::child(*window, "node_btn_pager_r"));
    const tovix2d::Vec2 from = start + tovix2d::Vec2(0, c.fromY);
    down(2, from);
    frame();
    move(2, from + tovix2d::Vec2(c.dx, c.dy));
    frame();
    up(2, from + tovix2d::Vec2(c.dx, c.dy));
    frame();
    EXPECT_EQ(page(), c.page) << c.dx << ", " << c.dy << " from " << c.fromY;
  }
  while (page() != 0) tapNode(Tovix2dEx::child(*window, "node_btn_pager_r"));
  // From the first page the left button goes to the last, and the right button then leads from the
  // last to the first.
  tapNode(Tovix2dEx::child(*window, "node_btn_pager_l"));
  EXPECT_EQ(page(), 2);
  tapNode(Tovix2dEx::child(*window, "node_btn_pager_r"));
  EXPECT_EQ(page(), 0);
}

}  // namespace
