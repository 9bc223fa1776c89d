// The custom monster maker's windows over the sample scenes, texts and models, from the first
// window to the confirmation, as the player setting scene pushes it.
#include "Corvane/Common/Menu/CharacterMake/Main.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Common/Menu/CharacterMake/Confirmed.h"
#include "Corvane/Common/Menu/CharacterMake/Create/FromImage.h"
#include "Corvane/Common/Menu/CharacterMake/Create/FromType.h"
#include "Corvane/Common/Menu/CharacterMake/Create/ImageSelect.h"
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Customize.h"
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/ListTap.h"
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Plate.h"
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/SelectDetails.h"
#include "Corvane/Common/Menu/CharacterMake/Create/SelectPattern.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/SelectPersonality.h"
#include "Corvane/Common/Menu/CharacterMake/Top.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/Modal/Infomation.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameTally.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "OldMenu/PlayerSetting.h"
#include "Resource/Manager.h"
#include "Script/GameFontDirect.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/renderer/SoftwareRenderer.h"

namespace {

namespace Make = Corvane::Common::Menu::CharacterMake;
namespace Parts = Corvane::Common::Menu::CharacterMake::Create::Parts;
using Make::Main;
using Corvane::Menu::Base;

// Expectations name a message number and read the wording from the sample texts, so a changed
// wording does not break them.
std::string text(int n) { return Corvane::Ui::Utils::message(23, 0, static_cast<unsigned short>(n)); }

// The outer manager plays the scene that pushes the maker, and the maker stacks its windows on a
// manager of its own. A test opens the maker, walks to a window with the helpers, then checks the
// window on top, the record on the stage and what the maker left in PlayerSetting. The main
// pointer owns nothing: the maker lives on the outer stack, so after popAll a test must call open
// before it uses main again.
class MakerTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-maker-", {"scenes", "fonts", "messages", "files", "models", "small_tables", "param"},
                                            &s_maker));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_maker); }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    // This follows the base SetUp so that the maker's own sample folder is the one in force when
    // the colours and messages are loaded.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_maker.string());
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    ASSERT_TRUE(CustomMonsterData::LoadColorData());
    ASSERT_TRUE(loadMessages());
    PlayerSetting::CreateInstance()->mIsNewGame = true;
    // The sex left to the monster is drawn from these.
    SynRnd_SetRandSeed(5);
    // There are two generators, and both need a fixed seed for a run to repeat.
    Vop::Random::Corvane::engine().seed(5);
    picture = std::make_unique<ScreenPicture>();
    outer = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, outer.get());
  }
  void TearDown() override {
    // The windows go first, while the messages, the player setting and the resource manager they
    // may use still exist.
    outer->popAll();
    outer->removeFromParent();
    outer = nullptr;
    SynMsg_ReleaseResident();
    PlayerSetting::DestroyInstance();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    MenuWidgetTest::TearDown();
  }
  static bool loadMessages();
  // The local reference ends with this function, and the pushed one keeps the maker alive from
  // then on. Thirty frames let the first window finish opening.
  Main& open(Main::eCreateType type) {
    tovix2d::RefPtr<Main> made = Main::create(type);
    main = made.get();
    outer->push(tovix2d::RefPtr<Base>(made.get()));
    run(30);
    return *main;
  }
  // A result other than 0 is kept both as the return value and in outerProc, since later frames
  // may report 0 again. outerProc is not cleared here, so a test that waits for the maker to end
  // must set it to 0 first.
  int32_t run(int n = 1) {
    int32_t last = 0;
    for (int i = 0; i < n; ++i) {
      const int32_t r = outer->update();
      if (r != 0) last = outerProc = r;
      frame();
    }
    return last;
  }
  // Looks at the last window of the maker's own manager. The result is null when the stack is
  // empty or the window is of another type, so a test can use it to check which window is open.
  template <class T>
  T* top() const {
    Corvane::Menu::Manager* m = main->getManager();
    return m->getMenuCount() > 0 ? dynamic_cast<T*>(m->getMenu(m->getMenuCount() - 1)) : nullptr;
  }
  // After the window has come to rest.
  void tapIn(Base& menu, const char* node) {
    run(30);
    tapNode(Tovix2dEx::child(menu, node));
    run(30);
  }
  // The road to the parts list: body type at display index d, pattern p (none: no tap).
  void toDetails(int d, int p) {
    // The first argument is a display place: 5 leads to body type 2 and 1 to body type 0. The walk
    // passes the Top, the introduction, the type list and the patterns, and stops with the parts
    // list on top.
    decideTopRow();
    auto* types = top<Corvane::Menu::Window::Modal::Infomation>();
    ASSERT_NE(types, nullptr) << "the body type list opens with its introduction: " << main->getManager()->getMenuCount();
    picture->write("maker-intro");
    tapIn(*types, "node_btn_decision");
    auto* list = top<Make::Create::FromType>();
    ASSERT_NE(list, nullptr) << main->getManager()->getMenuCount() << " " << (top<Corvane::Menu::Window::Modal::Infomation>() != nullptr);
    // The list's callback is called with the row, which spares the two taps a player needs to
    // choose and then decide it.
    list->onDecideCallback({static_cast<uint32_t>(d)});
    run(30);
    auto* pattern = top<Make::Create::SelectPattern>();
    ASSERT_NE(pattern, nullptr);
    // With a negative pattern nothing is tapped, and pattern 0, which the window starts with, is
    // decided.
    if (p >= 0) pattern->tapPattern(p);
    pattern->tapDecide();
    run(30);
    ASSERT_NE(top<Parts::SelectDetails>(), nullptr);
  }
  // The parts list's decision, its confirmation and the sex choice's row.
  void decideDetails(int sexRow) {
    // Walks on from the parts list, which must be on top. Row 0 of the sex choice leaves the sex
    // to a draw, rows 1 and 2 give sexes 0 and 1.
    auto* details = top<Parts::SelectDetails>();
    ASSERT_NE(details, nullptr);
    details->tapDecide();
    run(30);
    auto* box = top<Corvane::Menu::Window::Modal::Infomation>();
    ASSERT_NE(box, nullptr) << "the decision asks first";
    ASSERT_EQ(box, details->getDecideBox());
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_text").getString(), text(280));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_index").getString(), text(320));
    tapIn(*box, "node_btn_yes");
    ASSERT_NE(details->getSexSelect(), nullptr) << "the sex choice follows";
    EXPECT_EQ(details->getStep(), Parts::SelectDetails::eStep_Sex);
    ASSERT_NO_FATAL_FAILURE(tapSexRow(sexRow));
  }
  void tapSexRow(int row) {
    // The sex choice is a general title-and-choice window, so it is fetched as the top window of
    // whatever type and cast afterwards.
    auto* sex = dynamic_cast<Corvane::Menu::Window::TitleAndChoice*>(top<Base>());
    ASSERT_NE(sex, nullptr);
    run(30);
    picture->write("maker-sex");
    tapNode(*sex->getChoice()->getItems().at(static_cast<std::size_t>(row))->getRootNode());
    run(30);
  }
  void toPersonality(int d, int p) {
    ASSERT_NO_FATAL_FAILURE(toDetails(d, p));
    // Row 0 leaves the sex open, so a test that comes this way sees it drawn when the personality
    // is confirmed.
    ASSERT_NO_FATAL_FAILURE(decideDetails(0));
    run(30);
    ASSERT_NE(top<Make::SelectPersonality>(), nullptr);
  }
  // A row of the parts list opens its window.
  Parts::Customize* openRow(int row) {
    // Rows 0 to 3 open the part window of their slot and row 4 the colour window for the whole
    // body. The result is null when no such window opened.
    top<Parts::SelectDetails>()->onDecideCallback({static_cast<uint32_t>(row)});
    run(30);
    return top<Parts::Customize>();
  }
  Parts::ListTap* rowOf(int row) {
    return dynamic_cast<Parts::ListTap*>(top<Parts::SelectDetails>()->getList()->getItems().at(static_cast<std::size_t>(row)).get());
  }
  // The Top's second row leads to the body types, its first to the images.
  void decideTopRow(std::size_t index = 1) {
    auto* first = top<Make::Top>();
    ASSERT_NE(first, nullptr);
    tovix2d::Node* row = first->getChoice()->getItems().at(index)->getRootNode();
    ASSERT_NE(row, nullptr);
    tapNode(*row);
    run(30);
  }
  // Decides a personality and answers its question with yes. Null means that either the question
  // or the closing window did not appear, which callers check.
  Make::Confirmed* confirmPersonality(int personality) {
    auto* choose = top<Make::SelectPersonality>();
    choose->onDecideCallback({static_cast<uint32_t>(personality)});
    run(30);
    auto* question = top<Corvane::Menu::Window::Modal::Infomation>();
    if (question == nullptr) return nullptr;
    tapIn(*question, "node_btn_yes");
    return top<Make::Confirmed>();
  }
  // This refers to the record on the stage, so it follows each edit. A test that wants to compare
  // with an earlier state has to take a copy, as in decided = live().
  const CUSTOMMONSTER_PARAM& live() const { return *main->getCustomImageTop()->getCustomData(); }

  // The candidates of an image, past its introduction; the seed fixes them.
  Make::Create::FromImage* toCandidates(int image, unsigned seed) {
    // The seeds are set before the taps that lead to the draw, so the same image and seed give the
    // same three candidates whatever was drawn earlier in the test. Null is returned when a window
    // on the way is missing.
    SynRnd_SetRandSeed(seed);
    Vop::Random::Corvane::engine().seed(seed);
    decideTopRow(0);
    auto* images = top<Make::Create::ImageSelect>();
    if (images == nullptr) return nullptr;
    run(30);
    tapNode(VOP_REF_OF_THROW(images->getChoice()->getItems().at(static_cast<std::size_t>(image))->getRootNode()));
    run(30);
    auto* intro = top<Corvane::Menu::Window::Modal::Infomation>();
    if (intro == nullptr) return nullptr;
    tapIn(*intro, "node_btn_decision");
    return top<Make::Create::FromImage>();
  }
  static Corvane::Menu::Choice::Item::TwoTap& row(Make::Create::FromImage& w, int r) {
    return dynamic_cast<Corvane::Menu::Choice::Item::TwoTap&>(*w.getList()->getItems().at(static_cast<std::size_t>(r)));
  }
  // Chooses the row and taps its keep (or release) button.
  void keep(Make::Create::FromImage& w, int r, bool on) {
    // The row's buttons are used once it is the chosen row, and a row already chosen is not tapped
    // again: on a two-tap row a second tap can decide instead of choose.
    if (w.getList()->getSelectIndices() != std::vector<uint32_t>{static_cast<uint32_t>(r)}) {
      tapNode(VOP_REF_OF_THROW(row(w, r).getRootNode()));
      run(20);
    }
    using TwoTap = Corvane::Menu::Choice::Item::TwoTap;
    tapNode(VOP_REF_OF_THROW(row(w, r).getNode(on ? TwoTap::BtnKeep : TwoTap::BtnCancel02)));
    run(2);
  }
  // Like live, a reference into the stage: copy it before a redraw or an edit that it is to be
  // compared with.
  const CUSTOMMONSTER_PARAM& candidate(int m) const { return *main->getCustomImageTop()->getImageModel(m)->getCustomData(); }
  std::vector<Corvane::Menu::Window::NoticeWindow*> notices() {
    std::vector<Corvane::Menu::Window::NoticeWindow*> out;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      // Closed notices may still hang in the scene, so only visible ones are counted.
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }
  // Compares the whole record byte by byte, so a difference in colour, empty flag, character or
  // sex counts as much as one in shape.
  static bool same(const CUSTOMMONSTER_PARAM& a, const CUSTOMMONSTER_PARAM& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

  static inline std::filesystem::path s_maker;
  std::unique_ptr<ScreenPicture> picture;
  // What the outer manager last reported.
  int32_t outerProc = 0;
  tovix2d::RefPtr<Corvane::Menu::Manager> outer;
  Main* main = nullptr;
};

bool MakerTest::loadMessages() {
  SynMsg_SetResident();
  // One known text is probed, because with no messages loaded two empty strings would compare as
  // equal and the text checks would prove nothing.
  return !text(323).empty();
}

TEST_F(MakerTest, ABodyTypeAndPatternRoadHandsTheRecordOverOnce) {
  Main& maker = open(Main::eCreateType_NewGame);
  ASSERT_NE(top<Make::Top>(), nullptr);
  EXPECT_NE(top<Make::Top>()->getBackButton(), nullptr) << "a new game may go back to the hero choice";
  EXPECT_EQ(maker.getCustomImageTop()->getMode(), Make::CustomImageTop::eMode_Bg);
  run(30);
  picture->write("maker-top");
  // Place 5 is body type 2, and -1 leaves its first pattern standing.
  ASSERT_NO_FATAL_FAILURE(toPersonality(5, -1));
  // Body type 2 with pattern 0: variant 6 in front, the last two slots empty.
  EXPECT_EQ(live().kind, 2);
  EXPECT_EQ(live().parts_id[0], 6);
  EXPECT_EQ(live().parts_id[1], 6);
  EXPECT_EQ(live().no_parts[2], 1);
  EXPECT_EQ(live().no_parts[3], 1);
  EXPECT_EQ(live().parts_id[3], 0);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(live().parts_color[s], 0) << s;
  picture->write("maker-personality");
  Make::Confirmed* confirmed = confirmPersonality(4);
  ASSERT_NE(confirmed, nullptr);
  EXPECT_EQ(live().character, 4);
  EXPECT_LE(live().sex, 2) << "drawn when the personality is confirmed";
  picture->write("maker-confirmed");
  confirmed->decide();
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 1);
  // 7 stands for a value that decide does not write, so a second write of 1 would be seen.
  PlayerSetting::GetInstance()->mResult = 7;
  confirmed->decide();
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 7) << "a second tap writes nothing";
  PlayerSetting::GetInstance()->mResult = 1;
  // The record handed over has to match the one on the stage in each byte, including the
  // personality and the sex settled last.
  EXPECT_EQ(std::memcmp(PlayerSetting::GetInstance()->mCustomMonster.get(), &live(), sizeof(CUSTOMMONSTER_PARAM)), 0);
  // The maker reports its end some frames after the decision, so the loop waits for a result but
  // gives up after 60 frames.
  for (int i = 0; i < 60 && outerProc == 0; ++i) run();
  EXPECT_EQ(outerProc, Base::Close) << "the maker closes after its fade";
}

TEST_F(MakerTest, PatternsFollowTheFixedPartRulesAndBackingOutRestoresTheDecidedOne) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(decideTopRow());
  tapIn(*top<Corvane::Menu::Window::Modal::Infomation>(), "node_btn_decision");
  live();
  // Marks are set in each group of fields before the type is decided, to tell which of them the
  // decision clears: the sex stays, while personality, colours and empty flags go.
  main->getCustomImageTop()->getCustomData()->sex = 1;
  main->getCustomImageTop()->getCustomData()->character = 3;
  // Colours and empty slots of whatever stood before go.
  for (int s = 0; s < 4; ++s) main->getCustomImageTop()->getCustomData()->parts_color[s] = 5;
  main->getCustomImageTop()->getCustomData()->no_parts[1] = 1;
  auto* types = top<Make::Create::FromType>();
  ASSERT_NE(types, nullptr);
  // The list of started sounds is emptied, so the first entry afterwards belongs to the decision
  // that follows.
  crikit::clearCalls();
  types->onDecideCallback({1});  // body type 0
  ASSERT_FALSE(soundkit::startedIds().empty());
  EXPECT_EQ(soundkit::startedIds().front(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide));
  run(30);
  EXPECT_EQ(live().character, 0) << "the personality is chosen again";
  EXPECT_EQ(live().sex, 1) << "the sex survives the body type";
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(live().parts_color[s], 0) << s;
    EXPECT_EQ(live().no_parts[s], 0) << s;
  }
  auto* pattern = top<Make::Create::SelectPattern>();
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->getSelectPattern(), 0);
  // A second decision would push another window, so an unchanged count together with an unchanged
  // body type shows that it was ignored.
  const std::size_t windows = main->getManager()->getMenuCount();
  types->onDecideCallback({2});
  run(30);
  EXPECT_EQ(main->getManager()->getMenuCount(), windows) << "the list decides once";
  EXPECT_EQ(live().kind, 0);
  // A plate tap clears the colours and the empty flags a former pattern left.
  pattern->tapPattern(3);
  // Pattern 3 gives each slot variant 3, and the fixed part rules empty slot 3 of body type 0.
  // That leaves a flag for the next tap to clear.
  ASSERT_EQ(live().no_parts[3], 1);
  for (int s = 0; s < 4; ++s) main->getCustomImageTop()->getCustomData()->parts_color[s] = 7;
  crikit::clearCalls();
  pattern->tapPattern(1);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Select)});
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(live().parts_color[s], 0) << s;
    EXPECT_EQ(live().no_parts[s], 0) << s;
  }
  for (int p = 0; p < Make::Create::SelectPattern::kPatternNum; ++p) {
    // The plate is looked up through its named place in the scene, and the light is read from the
    // plate found there. The flag starts at false for each place, so a place without a plate
    // counts as dark.
    tovix2d::Node& place = Tovix2dEx::child(Tovix2dEx::child(*pattern, "node_monster_plate"), Make::Create::SelectPattern::kPlaces[p]);
    bool lit = false;
    Tovix2dEx::foreachChild<Parts::Plate>(place, [&](Parts::Plate& plate) {
      lit = plate.isHighlighted();
      return true;
    });
    EXPECT_EQ(lit, p == 1) << "only the tapped plate is lit: " << p;
  }
  pattern->tapPattern(3);
  EXPECT_EQ(live().parts_id[0], 3);
  EXPECT_EQ(live().parts_id[2], 3);
  EXPECT_EQ(live().no_parts[3], 1) << "body type 0 has no variant 3 in slot 3";
  EXPECT_EQ(live().sex, 1);
  // A copy of the decided pattern, needed because live goes on changing with the edit made in the
  // parts list below.
  const CUSTOMMONSTER_PARAM decided = live();
  crikit::clearCalls();
  pattern->tapDecide();
  ASSERT_FALSE(soundkit::startedIds().empty());
  EXPECT_EQ(soundkit::startedIds().front(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide));
  run(30);
  ASSERT_NE(top<Parts::SelectDetails>(), nullptr);
  EXPECT_FALSE(pattern->isEnable());
  const std::size_t withDetails = main->getManager()->getMenuCount();
  pattern->tapDecide();
  run(30);
  EXPECT_EQ(main->getManager()->getMenuCount(), withDetails) << "the pattern decides once";
  // An edit made after the decision. Backing out of the parts list must drop it and also make the
  // pattern window take input again.
  main->getCustomImageTop()->getCustomData()->parts_color[0] = 5;
  top<Parts::SelectDetails>()->setBackProc();
  run(30);
  ASSERT_EQ(top<Make::Create::SelectPattern>(), pattern);
  EXPECT_EQ(std::memcmp(&decided, &live(), sizeof decided), 0) << "backing out restores the decided pattern";
  EXPECT_TRUE(pattern->isEnable());
}

// The body type list names each type and describes the chosen one; each plate picks its own
// pattern of the chosen type, and backing out of the patterns empties the stage again.
TEST_F(MakerTest, TheBodyTypesAreNamedAndDescribedAndEachPlatePicksItsPattern) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(decideTopRow());
  auto* intro = top<Corvane::Menu::Window::Modal::Infomation>();
  ASSERT_NE(intro, nullptr);
  run(30);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*intro, "lab_text").getString(), text(268));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*intro, "lab_index").getString(), text(322));
  tapIn(*intro, "node_btn_decision");
  auto* types = top<Make::Create::FromType>();
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*types, "lab_category").getString(), text(269));
  using TwoTap = Corvane::Menu::Choice::Item::TwoTap;
  tovix2d::Node& panel = Tovix2dEx::child(*types, "node_win_description_btn");
  EXPECT_FALSE(panel.isVisible()) << "no row chosen yet";
  for (int d = 0; d < CustomUtil::kBodyTypeNum; ++d) {
    SCOPED_TRACE(d);
    auto& row = dynamic_cast<TwoTap&>(*types->getList()->getItems().at(static_cast<std::size_t>(d)));
    // Rows go by place but texts by body type: row 0 is type 4, so its name is text 4 and its
    // description text 6 + 4 = 10.
    const int k = CustomUtil::GetDispType(d);
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(VOP_REF_OF_THROW(row.getNode(TwoTap::TitleLeft))).getString(), text(k));
    types->onSelectCallback({static_cast<uint32_t>(d), true});
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(panel, "lab_description").getString(), text(6 + k));
  }
  // Taking the choice back hides the description panel again.
  types->onSelectCallback({0, false});
  EXPECT_FALSE(panel.isVisible());
  // A first tap on a row chooses it, a second decides it; the list takes decisions again once
  // the patterns back out.
  for (int d = 0; d < CustomUtil::kBodyTypeNum; ++d) {
    auto& row = dynamic_cast<TwoTap&>(*types->getList()->getItems().at(static_cast<std::size_t>(d)));
    EXPECT_TRUE(row.isBtn(TwoTap::Decision)) << d;
  }
  // Row 1 stands for body type 0, which the kind checked after the second tap confirms.
  tovix2d::Node& second = VOP_REF_OF_THROW(types->getList()->getItems().at(1)->getRootNode());
  run(30);
  tapNode(second);
  run(10);
  EXPECT_EQ(top<Make::Create::FromType>(), types) << "the first tap only chooses";
  EXPECT_TRUE(panel.isVisible());
  tapNode(second);
  run(30);
  ASSERT_NE(top<Make::Create::SelectPattern>(), nullptr) << "the second tap decides";
  EXPECT_EQ(live().kind, 0);
  top<Make::Create::SelectPattern>()->setBackProc();
  run(30);
  ASSERT_EQ(top<Make::Create::FromType>(), types);
  EXPECT_TRUE(types->isEnable());

  types->onDecideCallback({5});  // body type 2
  run(30);
  auto* pattern = top<Make::Create::SelectPattern>();
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*pattern, "lab_category").getString(), text(271));
  tovix2d::Node& plates = Tovix2dEx::child(*pattern, "node_monster_plate");
  // The place names give the column first and then the row, four plates to a row: pattern 4 is
  // column 0 of row 1, hence plate01. Pattern 0 comes last because it is the window's starting
  // choice, and tapping it first would change nothing.
  const std::pair<int, const char*> places[] = {{1, "node_monster_plate10"}, {4, "node_monster_plate01"}, {0, "node_monster_plate00"}};
  for (const auto& [p, place] : places) {
    SCOPED_TRACE(p);
    run(30);
    tapNode(Tovix2dEx::child(Tovix2dEx::child(plates, place), "node_parts"));
    run(5);
    EXPECT_EQ(pattern->getSelectPattern(), p);
    // Body type 2 swaps the ends of its list: patterns 1 and 4 give variants 1 and 4, but pattern
    // 0 gives variant 6.
    EXPECT_EQ(live().parts_id[0], CustomUtil::GetPatternKind(5, p)) << "the pattern of body type 2";
  }
  pattern->setBackProc();
  run(30);
  ASSERT_EQ(top<Make::Create::FromType>(), types);
  EXPECT_EQ(main->getCustomImageTop()->getMode(), Make::CustomImageTop::eMode_Bg);
}

// Each window of the parts road says what it is: the parts list, its rows, the part and colour
// windows, the reset question and the sex choice.
TEST_F(MakerTest, ThePartsWindowsCarryTheirOwnTitles) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(toDetails(1, 0));  // body type 0
  auto* details = top<Parts::SelectDetails>();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*details, "lab_category").getString(), text(281));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*rowOf(4)->getRootNode(), "lab_parts").getString(), text(282));
  EXPECT_FALSE(Tovix2dEx::child(*rowOf(4)->getRootNode(), "lab_number").isVisible()) << "the whole body's row is text only";
  EXPECT_TRUE(Tovix2dEx::child(*rowOf(0)->getRootNode(), "lab_number").isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*rowOf(1)->getRootNode(), "lab_parts").getString(), text(19 + 1))
      << "the slot names of body type 0 start at 19";
  struct Window {
    int row;
    bool colour;  // the part window's colour window
    int title;    // -1: the slot's name
  };
  // The part window is titled with its slot's name, text 19 + 2 = 21 for slot 2, while the colour
  // window and the whole body's window have fixed titles.
  for (const Window& w : {Window{2, false, -1}, Window{2, true, 308}, Window{4, false, 282}}) {
    SCOPED_TRACE(w.row);
    Parts::Customize* window = openRow(w.row);
    ASSERT_NE(window, nullptr);
    if (w.colour) {
      // The colour window of a part is reached by deciding its part window, which stays beneath it
      // on the stack.
      window->tapDecide();
      run(30);
      window = top<Parts::Customize>();
      ASSERT_NE(window, nullptr);
    }
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*window, "lab_category").getString(), w.title < 0 ? text(19 + w.row) : text(w.title));
    // Closing, unlike backing out, leads from the colour window straight to the parts list and
    // passes over the part window under it.
    window->setCloseProc();
    run(30);
    ASSERT_EQ(top<Parts::SelectDetails>(), details);
  }
  // The reset question, once something changed.
  Parts::Customize* part = openRow(0);
  // The reset is refused while the record equals the saved one, so a part is changed and both its
  // windows are decided before the question can appear.
  part->tapPartPlate(1);
  part->tapDecide();
  run(30);
  top<Parts::Customize>()->tapDecide();
  run(30);
  details->tapReset();
  run(30);
  auto* box = top<Corvane::Menu::Window::Modal::Infomation>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_text").getString(), text(292));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_index").getString(), text(321));
  // Refusing the reset leaves the parts list usable, and the walk goes on to the sex choice from
  // there.
  tapIn(*box, "node_btn_no");
  // The sex choice's rows.
  details->tapDecide();
  run(30);
  tapIn(*top<Corvane::Menu::Window::Modal::Infomation>(), "node_btn_yes");
  auto* sex = dynamic_cast<Corvane::Menu::Window::TitleAndChoice*>(top<Base>());
  ASSERT_NE(sex, nullptr);
  // The title is searched among all labels of the window instead of by node name. It comes from
  // another message set than the maker's own texts.
  bool titled = false;
  Tovix2dEx::foreachChild<tovix2d::Label>(*sex, [&](tovix2d::Label& l) {
    titled = titled || l.getString() == Corvane::Ui::Utils::message(4, 13, 1);
    return false;
  });
  EXPECT_TRUE(titled) << "the sex choice reads " << Corvane::Ui::Utils::message(4, 13, 1);
  // The three rows read texts 226, 227 and 228.
  for (int r = 0; r < 3; ++r) {
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(sex->getChoice()->getItems().at(static_cast<std::size_t>(r)).get());
    ASSERT_NE(row, nullptr);
    bool found = false;
    Tovix2dEx::foreachChild<tovix2d::Label>(*row->getRootNode(), [&](tovix2d::Label& l) {
      found = found || l.getString() == text(226 + r);
      return false;
    });
    EXPECT_TRUE(found) << "row " << r << " reads " << text(226 + r);
  }
}

// The image choice and its candidates say what they are.
TEST_F(MakerTest, TheImageWindowsCarryTheirOwnTexts) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(decideTopRow(0));
  auto* images = top<Make::Create::ImageSelect>();
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*images, "node_win_text"), "lab_text").getString(), text(244));
  run(30);
  for (int r = 0; r < 3; ++r) {
    bool found = false;
    Tovix2dEx::foreachChild<tovix2d::Label>(*images->getChoice()->getItems().at(static_cast<std::size_t>(r))->getRootNode(),
                                            [&](tovix2d::Label& l) {
                                              found = found || l.getString() == text(246 + r);
                                              return false;
                                            });
    EXPECT_TRUE(found) << "image " << r << " reads " << text(246 + r);
  }
  // The third image is chosen, so the candidates' heading must be that row's name, text 246 + 2 =
  // 248.
  tapNode(VOP_REF_OF_THROW(images->getChoice()->getItems().at(2)->getRootNode()));
  run(30);
  auto* intro = top<Corvane::Menu::Window::Modal::Infomation>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*intro, "lab_text").getString(), text(249));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*intro, "lab_index").getString(), text(322));
  tapIn(*intro, "node_btn_decision");
  auto* candidates = top<Make::Create::FromImage>();
  ASSERT_NE(candidates, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*candidates, "node_win_list"), "lab_crete").getString(), text(248));
  const char* windows[] = {"node_win_monster_01", "node_win_monster_02", "node_win_monster_03"};
  for (int f = 0; f < 3; ++f) {
    // The three candidate windows carry texts 251, 252 and 253 in their order from left to right
    // in the list above.
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*candidates, windows[f]), "lab_title").getString(), text(251 + f));
  }
  EXPECT_FALSE(images->isEnable()) << "the image choice waits under its candidates";
  EXPECT_EQ(main->getCustomImageTop()->getMode(), Make::CustomImageTop::eMode_Triple);
  candidates->setBackProc();
  run(30);
  ASSERT_EQ(top<Make::Create::ImageSelect>(), images);
  EXPECT_TRUE(images->isEnable());
  EXPECT_EQ(main->getCustomImageTop()->getMode(), Make::CustomImageTop::eMode_Bg) << "the candidates leave the stage";
}

TEST_F(MakerTest, TheTopsTextAndButtonsFollowTheCreateType) {
  struct Case {
    Main::eCreateType type;
    bool flag1270, flag1250;
    std::string text;
  };
  const Case cases[] = {
      {Main::eCreateType_NewGame, true, true, text(229) + text(232) + text(233)},
      {Main::eCreateType_First, false, false, text(230) + text(232) + text(233)},
      {Main::eCreateType_Again, true, true, text(232) + text(233) + text(234) + text(235)},
      {Main::eCreateType_Again, false, true, text(232) + text(233) + text(235)},
  };
  for (const Case& c : cases) {
    SynGame_SetEvtBitFlg(1270, c.flag1270);
    SynGame_SetEvtBitFlg(1250, c.flag1250);
    // The text is a static function of type and flags, so the cases need no open maker.
    EXPECT_EQ(Make::Top::textOf(c.type), c.text) << c.type;
  }
  open(Main::eCreateType_First);
  Make::Top* first = top<Make::Top>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getCloseButton(), nullptr) << "a first making cannot be cancelled";
  EXPECT_EQ(first->getBackButton(), nullptr);
  {
    tovix2d::Sprite* letter = Tovix2dEx::child<tovix2d::Label>(*first, "lab_text").getLetter(0);
    ASSERT_NE(letter, nullptr);
    // The first letter must have the plain colour of the font table's entry, which shows that the
    // label adds no tint of its own.
    const Vop::Mobile::Color8 c = GameFontDirect::getColorTBL(5);
    EXPECT_EQ(letter->getColor(), tovix2d::Color3B(c.GetR(), c.GetG(), c.GetB())) << "the text's own colour";
  }
  outer->popAll();
  // One more update after the stack is emptied, before the next maker is pushed on the same
  // manager.
  run();

  open(Main::eCreateType_Again);
  ASSERT_NE(top<Make::Top>(), nullptr);
  EXPECT_NE(top<Make::Top>()->getCloseButton(), nullptr);
  EXPECT_EQ(top<Make::Top>()->getBackButton(), nullptr) << "only a new game can go back";
  outer->popAll();
  run();

  // A window that backs out leaves the stage showing its background only; the Top's own back ends
  // the maker with result 2.
  open(Main::eCreateType_NewGame);
  first = top<Make::Top>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->getBackButton(), nullptr);
  decideTopRow();
  auto* intro = top<Corvane::Menu::Window::Modal::Infomation>();
  ASSERT_NE(intro, nullptr);
  tapIn(*intro, "node_btn_decision");
  auto* types = top<Make::Create::FromType>();
  ASSERT_NE(types, nullptr);
  // Row 2 is body type 3; which type it is does not matter here, as the test only needs a model on
  // the stage.
  types->onDecideCallback({2});
  run(30);
  ASSERT_NE(top<Make::Create::SelectPattern>(), nullptr);
  EXPECT_NE(main->getCustomImageTop()->getMode(), Make::CustomImageTop::eMode_Bg);
  top<Base>()->setBackProc();
  run(30);
  ASSERT_EQ(top<Make::Create::FromType>(), types);
  top<Base>()->setBackProc();
  run(30);
  ASSERT_EQ(top<Make::Top>(), first);
  EXPECT_TRUE(first->isEnable());
  EXPECT_EQ(main->getCustomImageTop()->getMode(), Make::CustomImageTop::eMode_Bg);
  // Both values are cleared so that the end and the result 2 seen below come from this step back
  // and not from anything before it.
  PlayerSetting::GetInstance()->mResult = 0;
  outerProc = 0;
  first->setBackProc();
  for (int i = 0; i < 60 && outerProc == 0; ++i) run();
  EXPECT_NE(outerProc, 0) << "the maker ends";
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 2);
}

TEST_F(MakerTest, TheMakerUncoversOnItsMusicAndLeavesItPausedBehindBlack) {
  // The fade manager is made for this test and dropped at its end, after the maker has been
  // popped.
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  Corvane::Common::GameFade* cover = StaticInstance::GetGameFadeMain();
  Corvane::Common::GameFade* sub = StaticInstance::GetGameFadeSub();
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(sub, nullptr);
  // Both covers start as full black, with the alpha in the lowest byte, so that the maker has
  // something to clear when it opens.
  cover->setColor(0x000000FFu);
  sub->setColor(0x000000FFu);
  // run updates the menus only, so the fade manager is advanced by hand after each frame; without
  // this the covers would stay as they are.
  const auto step = [this](int n) {
    for (int i = 0; i < n; ++i) {
      run();
      StaticInstance::m_fade_manager->update(1);
    }
  };
  // The maker is pushed by hand instead of through open, because the 30 frames open runs would
  // pass without any update of the fades.
  tovix2d::RefPtr<Main> made = Main::create(Main::eCreateType_NewGame);
  main = made.get();
  outer->push(tovix2d::RefPtr<Base>(made.get()));
  step(30);
  SoundPlayer* sound = ::Main::SoundPlayer();
  EXPECT_EQ(sound->getBgmId(), 16777217u);
  EXPECT_TRUE(cover->isClear());
  EXPECT_TRUE(sub->isClear());

  // A notice sound silences the other one; alone that one plays on.
  sound->sePlay(16777933);
  step(1);
  EXPECT_TRUE(sound->checkPlaySame(16777933));
  // The second notice sound starts while the first still plays, and one step later the first must
  // be gone.
  sound->sePlay(16777938);
  step(1);
  EXPECT_TRUE(sound->checkPlaySame(16777938));
  EXPECT_FALSE(sound->checkPlaySame(16777933));

  main->setupCancelModal();
  step(30);
  auto* question = top<Corvane::Menu::Window::Modal::Infomation>();
  ASSERT_NE(question, nullptr);
  outerProc = 0;
  tapNode(Tovix2dEx::child(*question, "node_btn_yes"));
  // A few steps after the answer the music is already paused, but the maker has not yet reported
  // its end, since the cover is still closing.
  step(3);
  EXPECT_TRUE(sound->isPause(SoundPlayer::kBgmHandle));
  EXPECT_EQ(outerProc, 0) << "the maker waits for its cover";
  for (int i = 0; i < 60 && outerProc == 0; ++i) step(1);
  EXPECT_EQ(outerProc, Base::Close);
  // The maker may report its end only with the cover fully closed, so the caller takes over behind
  // black.
  EXPECT_TRUE(cover->isEnd());
  EXPECT_EQ(cover->getColor(), 0x000000FFu) << "it closes on a black cover";
  outer->popAll();
  run();
  // This comes after popAll and one more update, so no window is left that could still ask for a
  // fade.
  StaticInstance::m_fade_manager.reset();
}

TEST_F(MakerTest, TheCancelConfirmationEndsTheMakerWithTheResultOfItsCreateType) {
  // For each create type: the result left in PlayerSetting after a yes, then the numbers of the
  // question's text and of its title.
  struct Case {
    Main::eCreateType type;
    int result;
    int text;
    int title;
  };
  // A first making has no close button; its confirmation is still worded for the game and leaves the result.
  for (const Case& c : {Case{Main::eCreateType_NewGame, 0, 323, 325}, Case{Main::eCreateType_Again, 2, 319, 324},
                        Case{Main::eCreateType_First, 0, 319, 324}}) {
    SCOPED_TRACE(c.type);
    // The setting is created anew for each case. The case before last leaves a result of 2, and
    // the check for 0 after the refusal relies on that being gone.
    PlayerSetting::CreateInstance()->mIsNewGame = c.type == Main::eCreateType_NewGame;
    Main& maker = open(c.type);
    Make::Top* first = top<Make::Top>();
    ASSERT_NE(first, nullptr);
    // Its second button keeps the maker as it was.
    outerProc = 0;
    // The question is raised directly first and answered with no, which must leave the window, the
    // result and the outer manager as they were.
    maker.setupCancelModal();
    run(30);
    ASSERT_NE(top<Corvane::Menu::Window::Modal::Infomation>(), nullptr);
    tapIn(*top<Corvane::Menu::Window::Modal::Infomation>(), "node_btn_no");
    run(30);
    EXPECT_EQ(top<Make::Top>(), first);
    EXPECT_EQ(outerProc, 0);
    EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 0);
    if (c.type != Main::eCreateType_First) {
      // The close button asks; the window itself stays.
      ASSERT_NE(first->getCloseButton(), nullptr);
      tapNode(VOP_REF_OF_THROW(first->getCloseButton()->getRootNode()));
      run(30);
      // The button itself reports nothing to its window, which would otherwise close before the
      // question is answered.
      EXPECT_EQ(first->getCloseButton()->getProc(), 0);
    } else {
      maker.setupCancelModal();
      run(30);
    }
    auto* question = top<Corvane::Menu::Window::Modal::Infomation>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*question, "lab_text").getString(), text(c.text));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*question, "lab_index").getString(), text(c.title));
    // Cleared after the question has opened, so the end awaited below can only come from the yes.
    outerProc = 0;
    tapIn(*question, "node_btn_yes");
    for (int i = 0; i < 60 && outerProc == 0; ++i) run();
    EXPECT_EQ(outerProc, Base::Close);
    EXPECT_EQ(PlayerSetting::GetInstance()->mResult, c.result);
    outer->popAll();
    run();
  }
}

TEST_F(MakerTest, TheConfirmationTextEndsWithTheOrbLineOfTheMonsterNumber) {
  CUSTOMMONSTER_PARAM record = {};
  record.character = 2;
  PlayerSetting::GetInstance()->mIsNewGame = false;
  SynGame_SetEvtBitFlg(946, 1);
  SynGame_SetEvtBitFlg(947, 1);
  // The number of the monster being made selects the orb line: 1 adds text 290 and 0 adds text
  // 289. A first making gets no such line, and a new game reads text 288.
  CustomUtil::SetMakeCustomMonsterNum(1);
  EXPECT_EQ(Make::Confirmed::textOf(Main::eCreateType_Again, record), text(312) + text(290));
  CustomUtil::SetMakeCustomMonsterNum(0);
  EXPECT_EQ(Make::Confirmed::textOf(Main::eCreateType_Again, record), text(312) + text(289));
  EXPECT_EQ(Make::Confirmed::textOf(Main::eCreateType_First, record), text(312));
  PlayerSetting::GetInstance()->mIsNewGame = true;
  EXPECT_EQ(Make::Confirmed::textOf(Main::eCreateType_NewGame, record), text(312) + text(288));
}

TEST_F(MakerTest, ANoneChoiceHidesThePartKeepsItsVariantAndDecidesWithoutAColourWindow) {
  open(Main::eCreateType_NewGame);
  // The tapped pattern gives variant 1 in each slot, so place 1 must be lit when the part window
  // opens.
  ASSERT_NO_FATAL_FAILURE(toDetails(1, 1));  // body type 0, variant 1 everywhere
  picture->write("maker-parts");
  // A colour is planted so that its reset to 0 by the decision on the empty slot can be seen.
  main->getCustomImageTop()->getCustomData()->parts_color[3] = 5;
  Parts::Customize* part = openRow(3);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->getSelectDisp(), 1);
  EXPECT_TRUE(part->getPartPlate(1)->isHighlighted());
  part->tapPartPlate(3);  // body type 0 offers no variant 3 in slot 3: the none choice
  picture->write("maker-part-window");
  EXPECT_EQ(live().no_parts[3], 1);
  EXPECT_EQ(live().parts_id[3], 1) << "the variant stays";
  EXPECT_TRUE(part->getPartPlate(3)->isHighlighted());
  EXPECT_FALSE(part->getPartPlate(1)->isHighlighted());
  // The preview needs two updates to swap its model; three frames are enough for it to take the
  // empty slot and report no open change.
  run(3);
  Make::CustomImageTop& stage = *main->getCustomImageTop();
  EXPECT_FALSE(stage.getImageModel(stage.getSelectCursor())->mustChangeModel()) << "the preview has taken the empty slot";
  part->tapDecide();
  run(30);
  ASSERT_NE(top<Parts::SelectDetails>(), nullptr) << "no colour window for an empty slot";
  EXPECT_EQ(live().parts_color[3], 0);
  Parts::ListTap* row = rowOf(3);
  EXPECT_TRUE(row->getNoneSprite()->isVisible());
  EXPECT_FALSE(row->getColorNode()->isVisible());
  // The names of body type 0 start at 43 with seven to a slot, so slot 3 starts at 43 + 3 * 7 = 64
  // and its place 3 is text 67.
  EXPECT_EQ(row->getNumberLabel()->getString(), text(64 + 3)) << "the none entry's name";
  EXPECT_EQ(row->getPartsLabel()->getString(), text(19 + 3));
}

TEST_F(MakerTest, PartWindowsShowTheirBodyTypesPlatesAndBackingOutRestoresWhatTheyFound) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(toDetails(5, -1));  // body type 2
  // Eight plates only for body type 2's last two slots; the eighth place is hidden elsewhere.
  struct Case {
    int kind, slot, plates;
  };
  for (const Case& c : {Case{2, 2, 8}, Case{2, 3, 8}, Case{2, 0, 7}, Case{0, 3, 7}, Case{4, 1, 7}}) {
    // The record is copied from the stage, given another body type and put back, because the
    // window takes the body type from the stage and only the slot as an argument.
    CUSTOMMONSTER_PARAM r = live();
    r.kind = static_cast<unsigned char>(c.kind);
    main->getCustomImageTop()->setCustomData(&r);
    // The window is created but not pushed: its plates can be counted without running any frames.
    tovix2d::RefPtr<Parts::Customize> window = Parts::Customize::create(main, c.slot, Parts::Customize::eMode_Parts);
    int shown = 0;
    // A plate's parent is its place in the scene, and the place is what gets hidden.
    for (int i = 0; i < Parts::Customize::kPartPlateNum; ++i) shown += window->getPartPlate(i)->getParent()->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, c.plates) << c.kind << " " << c.slot;
  }
  // Plates fill their places row by row, four to a row.
  {
    tovix2d::RefPtr<Parts::Customize> window = Parts::Customize::create(main, 0, Parts::Customize::eMode_Parts);
    const std::pair<int, const char*> places[] = {{0, "node_monster_plate00"}, {1, "node_monster_plate10"},
                                                  {3, "node_monster_plate30"}, {4, "node_monster_plate01"},
                                                  {7, "node_monster_plate31"}};
    for (const auto& [i, place] : places) EXPECT_EQ(window->getPartPlate(i)->getParent()->getName(), place) << i;
    tovix2d::RefPtr<Parts::Customize> colours = Parts::Customize::create(main, 0, Parts::Customize::eMode_PartsColor);
    // Colour plates use the same order as part plates: column first in the name, four to a row.
    // Plate 5 is column 1 of row 1, and plate 11 is column 3 of row 2.
    const std::pair<int, const char*> colourPlaces[] = {{0, "node_monster_plate00"}, {1, "node_monster_plate10"},
                                                        {5, "node_monster_plate11"}, {8, "node_monster_plate02"},
                                                        {11, "node_monster_plate32"}};
    for (const auto& [i, place] : colourPlaces) EXPECT_EQ(colours->getColorPlate(i)->getParent()->getName(), place) << i;
  }
  // The loop above left foreign body types in the record, so the saved one is put back before the
  // real window opens.
  main->getCustomImageTop()->setCustomData(main->getCustomImageTop()->getSaveCustomData());
  const CUSTOMMONSTER_PARAM opened = live();
  Parts::Customize* part = openRow(2);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->getSelectDisp(), 0) << "body type 2's empty slot sits in the first place";
  part->tapPartPlate(1);  // variant 6
  // Body type 2 puts the empty choice in the first place of this slot, and its second place holds
  // variant 6. Choosing a variant also clears the empty flag.
  EXPECT_EQ(live().parts_id[2], 6);
  EXPECT_EQ(live().no_parts[2], 0);
  part->tapDecide();
  run(30);
  Parts::Customize* colour = top<Parts::Customize>();
  ASSERT_NE(colour, nullptr);
  // The colour window is of the same class as the part window, so only the pointers and the mode
  // tell the two apart.
  ASSERT_NE(colour, part);
  EXPECT_EQ(colour->getMode(), Parts::Customize::eMode_PartsColor);
  picture->write("maker-colour-window");
  colour->tapColorPlate(7);
  EXPECT_EQ(live().parts_color[2], 7);
  EXPECT_EQ(live().parts_color[0], 0) << "one part's colour";
  colour->setBackProc();
  run(30);
  ASSERT_EQ(top<Parts::Customize>(), part);
  // Each window restores the state it found when it opened. The colour window's back returns to
  // colour 0 but keeps variant 6, and the part window's back then undoes the variant as well.
  EXPECT_EQ(live().parts_color[2], 0) << "the colour window's back drops its colour";
  EXPECT_EQ(live().parts_id[2], 6) << "the part stays";
  part->setBackProc();
  run(30);
  ASSERT_NE(top<Parts::SelectDetails>(), nullptr);
  EXPECT_EQ(std::memcmp(&opened, &live(), sizeof opened), 0) << "the part window's back restores what it found";
}

TEST_F(MakerTest, TheWholeColourWindowHighlightsOnlyACommonColour) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(toDetails(1, 0));
  CUSTOMMONSTER_PARAM mixed = live();
  // Four different colours, 1 to 4, have no common value to show, so the selection must be -1 and
  // no plate may be lit.
  for (int s = 0; s < 4; ++s) mixed.parts_color[s] = static_cast<unsigned char>(s + 1);
  main->getCustomImageTop()->setCustomData(&mixed);
  Parts::Customize* whole = openRow(4);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getMode(), Parts::Customize::eMode_WholeColor);
  EXPECT_EQ(whole->getSelectColor(), -1);
  for (int i = 0; i < Parts::Customize::kColorPlateNum; ++i) EXPECT_FALSE(whole->getColorPlate(i)->isHighlighted()) << i;
  // Nothing was tapped, so the decision must not write the selection of -1 into the slots.
  whole->tapDecide();
  run(30);
  ASSERT_NE(top<Parts::SelectDetails>(), nullptr);
  EXPECT_EQ(std::memcmp(mixed.parts_color, live().parts_color, 4), 0) << "deciding without a tap keeps the four colours";
  whole = openRow(4);
  whole->tapColorPlate(9);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(live().parts_color[s], 9) << s;
  whole->setBackProc();
  run(30);
  EXPECT_EQ(std::memcmp(mixed.parts_color, live().parts_color, 4), 0) << "its back restores the colours";
  CUSTOMMONSTER_PARAM same = live();
  // With 6 in each slot there is one common colour, and the window opens with its plate lit.
  for (int s = 0; s < 4; ++s) same.parts_color[s] = 6;
  main->getCustomImageTop()->setCustomData(&same);
  whole = openRow(4);
  EXPECT_TRUE(whole->getColorPlate(6)->isHighlighted());
  EXPECT_EQ(whole->getColorPlate(3)->getIconNode()->getColor(), Parts::Plate::swatch(3));
}

TEST_F(MakerTest, TheResetRejectsWhileTheRecordIsAsSavedAndBringsTheSavedOneBack) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(toDetails(1, 2));
  auto* details = top<Parts::SelectDetails>();
  // Taken before any edit, this copy is what the reset has to bring back.
  const CUSTOMMONSTER_PARAM saved = live();
  EXPECT_TRUE(details->getResetButton()->check(Corvane::Menu::Button::Reject));
  details->tapReset();
  run(30);
  EXPECT_EQ(details->getResetBox(), nullptr) << "nothing to reset";
  Parts::Customize* part = openRow(0);
  part->tapPartPlate(5);
  part->tapDecide();
  run(30);
  // The colour window is decided without a tap, so the variant in slot 0 is the only change made.
  top<Parts::Customize>()->tapDecide();
  run(30);
  ASSERT_EQ(top<Parts::SelectDetails>(), details);
  EXPECT_EQ(live().parts_id[0], 5);
  EXPECT_TRUE(details->getResetButton()->isBehaviorExecute());
  details->tapReset();
  run(30);
  auto* box = top<Corvane::Menu::Window::Modal::Infomation>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_text").getString(), text(292));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_index").getString(), text(321));
  picture->write("maker-reset");
  tapIn(*box, "node_btn_yes");
  ASSERT_EQ(top<Parts::SelectDetails>(), details);
  EXPECT_EQ(std::memcmp(&saved, &live(), sizeof saved), 0);
  // Pattern 2 gave variant 2, and the first slot's names of body type 0 start at 43, so the row
  // must read text 45 again and not the name of variant 5.
  EXPECT_EQ(rowOf(0)->getNumberLabel()->getString(), text(43 + 2)) << "the rows show the reset record";
  EXPECT_TRUE(details->getResetButton()->check(Corvane::Menu::Button::Reject)) << "rejects again";
}

TEST_F(MakerTest, TheSexRowsGiveADrawOrASexAndThePersonalitysBackAsksAgain) {
  for (int row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    open(Main::eCreateType_NewGame);
    ASSERT_NO_FATAL_FAILURE(toDetails(1, 0));
    auto* details = top<Parts::SelectDetails>();
    ASSERT_NO_FATAL_FAILURE(decideDetails(row));
    // Row 0 gives -1, which leaves the sex to a draw, and rows 1 and 2 give 0 and 1. The
    // personality window receives the same value.
    EXPECT_EQ(details->getSexResult(), row - 1);
    run(30);
    auto* choose = top<Make::SelectPersonality>();
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->getSex(), row - 1);
    // Row 2 is used for the way back because its answer, 1, differs from the -1 expected
    // afterwards; with row 0 a stale answer would go unnoticed.
    if (row == 2) {
      choose->setBackProc();
      // Twice the usual wait, since one window has to close and the sex choice has to open again.
      run(60);
      EXPECT_EQ(details->getStep(), Parts::SelectDetails::eStep_Sex);
      EXPECT_EQ(details->getSexResult(), -1) << "a fresh sex choice";
      ASSERT_NE(dynamic_cast<Corvane::Menu::Window::TitleAndChoice*>(top<Base>()), nullptr);
      top<Base>()->setBackProc();
      run(30);
      EXPECT_EQ(top<Parts::SelectDetails>(), details) << "backing out of the sex choice returns to the parts";
      EXPECT_EQ(details->getStep(), Parts::SelectDetails::eStep_Idle);
    }
    outer->popAll();
    run();
  }
}

TEST_F(MakerTest, ThePersonalityDecisionNamesTheSexAndADrawFollowsTheKindsSexRule) {
  const int kind = SynGame_GetCustomMonsterNoToKind(CustomUtil::GetMakeCustomMonsterNum());
  // A seed for each sex the kind's rule can draw: the draw must keep the rule's value.
  unsigned seedOf[3] = {0, 0, 0};
  // Tries seeds until it has one for each sex the rule can draw, keeping the first found. No seed
  // tried is 0, so 0 in the table means that this sex was never drawn.
  for (unsigned k = 1; k < 2000; ++k) {
    const unsigned seed = k * 1000003u;  // small seeds all start with a low first draw
    Vop::Random::SetSeed(seed);
    const int rule = EnmyKind_GetMonsterSex(kind);
    // The value is used as an index into three entries, so it has to be checked before that use.
    ASSERT_TRUE(rule >= 0 && rule <= 2) << rule;
    if (seedOf[rule] == 0) seedOf[rule] = seed;
  }
  struct Case {
    int row;  // of the sex choice: 0 a draw, 1 and 2 sexes 0 and 1
    unsigned seed;
    const char* question;
    int sex;
  };
  // With a sex chosen the question names it and the seed has no influence on the outcome. With a
  // draw the question names the personality alone.
  std::vector<Case> cases = {{1, 7, "Make it Calm and Male?", 0}, {2, 7, "Make it Calm and Female?", 1}};
  for (int sex = 0; sex < 3; ++sex) {
    if (seedOf[sex] != 0) cases.push_back({0, seedOf[sex], "Make it Calm?", sex});
  }
  // Two fixed cases and at least two drawn ones. With a single drawn sex the test could not tell a
  // draw from a constant.
  ASSERT_GE(cases.size(), 4u) << "the sample kind draws at least two sexes";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    SCOPED_TRACE(c.seed);
    open(Main::eCreateType_NewGame);
    ASSERT_NO_FATAL_FAILURE(toDetails(1, 0));
    ASSERT_NO_FATAL_FAILURE(decideDetails(c.row));
    run(30);
    auto* choose = top<Make::SelectPersonality>();
    ASSERT_NE(choose, nullptr);
    choose->onDecideCallback({3});
    run(30);
    auto* question = top<Corvane::Menu::Window::Modal::Infomation>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*question, "lab_text").getString(), c.question);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*question, "lab_index").getString(), text(331));
    // The sex is drawn when the question is answered, so the seed is set after it has opened. The
    // check holds as long as nothing else draws from this generator between here and the answer.
    Vop::Random::SetSeed(c.seed);
    tapIn(*question, "node_btn_yes");
    ASSERT_NE(top<Make::Confirmed>(), nullptr);
    EXPECT_EQ(live().character, 3);
    EXPECT_EQ(live().sex, c.sex);
    outer->popAll();
    run();
  }
}

TEST_F(MakerTest, ThePersonalitiesAreNamedAndDescribedAndTheQuestionHoldsTheStage) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(toPersonality(1, 0));
  auto* choose = top<Make::SelectPersonality>();
  using TwoTap = Corvane::Menu::Choice::Item::TwoTap;
  const auto& items = choose->getList()->getItems();
  ASSERT_EQ(items.size(), 7u);
  tovix2d::Node& description = Tovix2dEx::child(*choose, "node_win_description_btn");
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    auto& row = dynamic_cast<TwoTap&>(*items.at(static_cast<std::size_t>(i)));
    // Names start at text 12 and descriptions at text 293, in row order, so row 6 reads texts 18
    // and 299.
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(VOP_REF_OF_THROW(row.getNode(TwoTap::TitleLeft))).getString(), text(12 + i));
    choose->onSelectCallback({static_cast<uint32_t>(i), true});
    EXPECT_TRUE(description.isVisible());
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(description, "lab_description").getString(), text(293 + i));
  }
  choose->onSelectCallback({6, false});
  EXPECT_FALSE(description.isVisible());

  Make::CustomImageTop& stage = *main->getCustomImageTop();
  ASSERT_TRUE(stage.isEnableInputNode());
  choose->onDecideCallback({3});
  run(30);
  auto* question = choose->getDecision();
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(stage.isEnableInputNode()) << "the model does not turn under the question";
  // The callback is called directly, past any block on input under the question; the window itself
  // must refuse it and keep both the question and personality 3.
  choose->onDecideCallback({5});
  EXPECT_EQ(choose->getDecision(), question) << "a second decision while asked does nothing";
  EXPECT_EQ(choose->getPersonality(), 3);
  tapIn(*question, "node_btn_no");
  // Refusing forgets the choice, gives the model its touch input back and leaves the same window
  // on top, ready for another decision.
  EXPECT_EQ(choose->getPersonality(), -1);
  EXPECT_TRUE(stage.isEnableInputNode());
  EXPECT_EQ(top<Make::SelectPersonality>(), choose);

  ASSERT_NE(confirmPersonality(6), nullptr);
  EXPECT_EQ(live().character, 6);
  EXPECT_TRUE(stage.isEnableInputNode()) << "the model turns again under the confirmation";
  // The device's back key on the confirmation decides.
  run(30);
  // Cleared so that the 1 read below shows that the back key made the decision.
  PlayerSetting::GetInstance()->mResult = 0;
  pressBackKey();
  run(2);
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 1);
}

TEST_F(MakerTest, RefusingTheDecisionReturnsToThePartsWithTheMaskGone) {
  open(Main::eCreateType_NewGame);
  ASSERT_NO_FATAL_FAILURE(toDetails(1, 0));
  auto* details = top<Parts::SelectDetails>();
  details->tapDecide();
  run(30);
  auto* box = top<Corvane::Menu::Window::Modal::Infomation>();
  ASSERT_NE(box, nullptr);
  // Counts the manager's direct children that carry a mask sprite, so it can be asked again after
  // the box has closed.
  auto masks = [this] {
    int n = 0;
    for (tovix2d::Node* child : main->getManager()->getChildren()) n += child->getChildByName("spr_mask") != nullptr ? 1 : 0;
    return n;
  };
  EXPECT_EQ(masks(), 1) << "the lower screen is masked under the box";
  for (tovix2d::Node* child : main->getManager()->getChildren()) {
    tovix2d::Node* mask = child->getChildByName("spr_mask");
    if (mask == nullptr) continue;
    EXPECT_EQ(child->getOpacity(), 150) << "faded in";
    // The mask spans the full width but only part of the height: for a window 1334 high that is
    // 1334 / 1.85, about 721.
    const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(mask->getContentSize().width, win.width);
    EXPECT_FLOAT_EQ(mask->getContentSize().height, win.height / 1.85f);
  }
  {
    // The box stands lower than a box of its kind by a 2.5th of its height.
    tovix2d::RefPtr<Corvane::Menu::Window::Modal::Infomation> plain =
        Corvane::Menu::Window::Modal::Infomation::create(Corvane::Menu::Window::Modal::Infomation::YesNo);
    ASSERT_NE(plain->getRootNode(), nullptr);
    ASSERT_NE(box->getRootNode(), nullptr);
    EXPECT_FLOAT_EQ(box->getRootNode()->getPositionY(),
                    plain->getRootNode()->getPositionY() - box->getRootNode()->getContentSize().height / 2.5f);
  }
  picture->write("maker-decide");
  tapIn(*box, "node_btn_no");
  EXPECT_EQ(top<Parts::SelectDetails>(), details);
  EXPECT_EQ(details->getStep(), Parts::SelectDetails::eStep_Idle);
  EXPECT_EQ(details->getDecideBox(), nullptr);
  EXPECT_EQ(details->getSexSelect(), nullptr);
  EXPECT_TRUE(details->isEnable());
  EXPECT_EQ(masks(), 0) << "the faded mask removes itself";
  // The part plates name their icons; a missing icon file leaves the plate empty.
  Parts::Customize* part = openRow(1);
  ASSERT_NE(part, nullptr);
  tovix2d::Node* icon = part->getPartPlate(0)->getIconNode()->getChildByName("spr_addsprite");
  ASSERT_NE(icon, nullptr);
  // The arguments are body type, variant and slot: 0, 0, 1 become the letter a, the number 00 and
  // the letter b, and 5, 6, 3 become f, 06 and d.
  EXPECT_EQ(Parts::Plate::partsIconName(0, 0, 1), "icon_monster_ca00b.png");
  EXPECT_EQ(Parts::Plate::partsIconName(5, 6, 3), "icon_monster_cf06d.png");
}

// The parts list's names: each body type's slot names, then the part names of each slot, one
// message for each place of the part window.
TEST(MakerNames, SlotAndPartNamesFollowTheBodyTypesTables) {
  struct Case {
    int kind, slot, place;
    int slotName, partName;
  };
  // Numbers run on through types, slots and places. Type 0, slot 3, place 6 is 43 + 3 * 7 + 6 =
  // 70. Slots 2 and 3 of type 2 have eight names, so slot 3 begins at 121 and type 3 at 129.
  const Case cases[] = {
      {0, 0, 0, 19, 43},  {0, 3, 6, 22, 70},  {1, 0, 0, 23, 71},  {1, 2, 3, 25, 88},  {2, 1, 0, 28, 106},
      {2, 2, 7, 29, 120}, {2, 3, 0, 30, 121}, {2, 3, 7, 30, 128}, {3, 0, 0, 31, 129}, {3, 3, 2, 34, 152},
      {4, 1, 1, 36, 165}, {4, 3, 0, 38, 178}, {5, 0, 0, 39, 185}, {5, 2, 4, 41, 203}, {5, 3, 6, 42, 212},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.slot) + " " + std::to_string(c.place));
    EXPECT_EQ(Parts::ListTap::slotNameNumber(c.kind, c.slot), c.slotName);
    EXPECT_EQ(Parts::ListTap::partNameNumber(c.kind, c.slot, c.place), c.partName);
  }
  EXPECT_EQ(Parts::ListTap::slotNameNumber(6, 0), -1);
  EXPECT_EQ(Parts::ListTap::partNameNumber(0, 4, 0), -1);
}

TEST_F(MakerTest, CandidatesOfAnImageAreKeptAndRedrawnWithAllThreeKeptRefused) {
  open(Main::eCreateType_NewGame);
  Make::Create::FromImage* w = toCandidates(1, 11);
  ASSERT_NE(w, nullptr);
  Make::CustomImageTop& stage = *main->getCustomImageTop();
  EXPECT_EQ(stage.getMode(), Make::CustomImageTop::eMode_Triple);
  // An image offers two body types here. Each candidate must be of one of them, and the first two
  // candidates must differ.
  const auto kinds = Make::CustomImageTop::imageKinds(1);
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(candidate(m).kind == kinds[0] || candidate(m).kind == kinds[1]) << m;
  EXPECT_NE(candidate(0).kind, candidate(1).kind);
  run(30);
  picture->write("maker-candidates");
  for (int r = 0; r < 3; ++r) ASSERT_NO_FATAL_FAILURE(keep(*w, r, true));
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(stage.isKeepImage(r)) << r;
  EXPECT_TRUE(Tovix2dEx::child(Tovix2dEx::child(*w, Make::Create::FromImage::kWindows[2]), "node_icon_keep").isVisible());
  const CUSTOMMONSTER_PARAM before[3] = {candidate(0), candidate(1), candidate(2)};
  crikit::clearCalls();
  // With the three candidates kept there is nothing left to redraw, so the button answers with the
  // refusal sound and a notice, and the records stay as they were.
  tapNode(Tovix2dEx::child(*w, "node_btn_change"));
  run(2);
  ASSERT_FALSE(soundkit::startedIds().empty());
  EXPECT_EQ(soundkit::startedIds().front(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Ng));
  ASSERT_EQ(notices().size(), 1u) << "the refusal says why";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*notices().front(), "lab_text").getString(), text(255));
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(same(candidate(m), before[m])) << m;
  // The notice is closed and given time to go, so the empty list at the end shows that the allowed
  // redraw raised none.
  for (auto* box : notices()) box->close();
  run(30);
  ASSERT_NO_FATAL_FAILURE(keep(*w, 1, false));
  EXPECT_FALSE(stage.isKeepImage(1));
  crikit::clearCalls();
  w->tapRedraw();
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide)});
  EXPECT_TRUE(same(candidate(0), before[0]));
  EXPECT_TRUE(same(candidate(2), before[2]));
  // Only the four variants are compared, so a redraw that changed nothing but colours would fail
  // here. The fixed seed makes the outcome repeatable.
  EXPECT_NE(std::memcmp(candidate(1).parts_id, before[1].parts_id, 4), 0) << "the released one is drawn again";
  EXPECT_TRUE(notices().empty());
}

TEST_F(MakerTest, ASeedFixesTheCandidatesOfAnImage) {
  CUSTOMMONSTER_PARAM first[3];
  // The first pass stores the candidates and the second compares with them. toCandidates seeds
  // anew in each pass, so draws left over from the first have no influence.
  for (int pass = 0; pass < 2; ++pass) {
    open(Main::eCreateType_NewGame);
    ASSERT_NE(toCandidates(2, 5), nullptr);
    for (int m = 0; m < 3; ++m) {
      if (pass == 0) {
        first[m] = candidate(m);
      } else {
        EXPECT_TRUE(same(first[m], candidate(m))) << m;
      }
    }
    outer->popAll();
    run();
  }
}

TEST_F(MakerTest, TouchingACandidateModelChoosesItsRowAndLetsTheDecisionThrough) {
  open(Main::eCreateType_NewGame);
  Make::Create::FromImage* w = toCandidates(0, 3);
  ASSERT_NE(w, nullptr);
  // Nothing is chosen at first, so the decision is refused with a sound, and the tap must not open
  // the parts list.
  EXPECT_EQ(w->getDecideButton()->getBehavior(), Corvane::Menu::Button::Reject);
  crikit::clearCalls();
  tapNode(VOP_REF_OF_THROW(w->getDecideButton()->getRoot()));
  run(2);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Ng)});
  EXPECT_EQ(top<Make::Create::FromImage>(), w) << "nothing is chosen yet";
  tovix2d::Node& window = Tovix2dEx::child(*w, Make::Create::FromImage::kWindows[2]);
  // The finger goes down and stays down for the checks below: the touch itself chooses the row,
  // not the release.
  down(1, middle(Tovix2dEx::child(window, "node_tap_area_02")));
  run(2);
  EXPECT_EQ(w->getList()->getSelectIndices(), std::vector<uint32_t>{2});
  EXPECT_EQ(w->getChosen(), 2);
  EXPECT_EQ(main->getCustomImageTop()->getSelectCursor(), 2);
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(Tovix2dEx::child(Tovix2dEx::child(*w, Make::Create::FromImage::kWindows[f]), "node_back_plate_s").isVisible(), f == 2) << f;
  }
  EXPECT_EQ(w->getDecideButton()->getBehavior(), Corvane::Menu::Button::Execute);
  up(1, middle(Tovix2dEx::child(window, "node_tap_area_02")));
  run(20);
  // Row 2 is already chosen by the touch on its model, so the helper goes straight to the keep
  // button without tapping the row.
  ASSERT_NO_FATAL_FAILURE(keep(*w, 2, true));
  EXPECT_TRUE(main->getCustomImageTop()->isKeepImage(2)) << "the row chosen by its model keeps it";
  // Chosen rows keep their keep mark; the parts list opens the single display with the chosen one.
  ASSERT_NO_FATAL_FAILURE(keep(*w, 0, true));
  // Keeping row 0 made it the chosen one, so row 2 is chosen again before the decision. It shows
  // that a keep mark and the choice are independent.
  w->getList()->select(2, true);
  const CUSTOMMONSTER_PARAM before[3] = {candidate(0), candidate(1), candidate(2)};
  tapNode(VOP_REF_OF_THROW(w->getDecideButton()->getRoot()));
  run(30);
  ASSERT_NE(top<Make::Create::Parts::SelectDetails>(), nullptr);
  Make::CustomImageTop& stage = *main->getCustomImageTop();
  // The change to the single display may still be under way after the wait; it is completed here
  // so that the edited record can be read.
  if (stage.getMode() != Make::CustomImageTop::eMode_Single) stage.setChangeMode(Make::CustomImageTop::eMode_Single, true);
  EXPECT_TRUE(same(live(), before[2])) << "the chosen candidate is the one edited";
  // Adding 3 modulo 7 stays within the variants 0 to 6 and differs from the old value: 5 becomes
  // 1. Backing out therefore has a real edit to undo.
  stage.getCustomData()->parts_id[0] = static_cast<unsigned char>((before[2].parts_id[0] + 3) % 7);
  top<Make::Create::Parts::SelectDetails>()->setBackProc();
  run(30);
  ASSERT_EQ(top<Make::Create::FromImage>(), w);
  EXPECT_EQ(stage.getMode(), Make::CustomImageTop::eMode_Triple);
  // The way back has to restore the three candidates, the keep marks, the chosen row and the input
  // of the window.
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(same(candidate(m), before[m])) << "backing out restores " << m;
  EXPECT_TRUE(stage.isKeepImage(0));
  EXPECT_EQ(w->getList()->getSelectIndices(), std::vector<uint32_t>{2});
  EXPECT_TRUE(w->isEnable());
}

TEST_F(MakerTest, TheRedrawDoesNothingWhileACandidateIsZoomed) {
  open(Main::eCreateType_NewGame);
  Make::Create::FromImage* w = toCandidates(2, 9);
  ASSERT_NE(w, nullptr);
  Make::CustomImageTop& stage = *main->getCustomImageTop();
  EXPECT_EQ(stage.getZoomIndex(), -1);
  tapNode(Tovix2dEx::child(Tovix2dEx::child(*w, Make::Create::FromImage::kWindows[1]), "node_btn_chara_expansion"));
  run(2);
  ASSERT_TRUE(w->isZoomShown());
  EXPECT_EQ(stage.getZoomIndex(), 1);
  picture->write("maker-zoom");
  const CUSTOMMONSTER_PARAM before[3] = {candidate(0), candidate(1), candidate(2)};
  crikit::clearCalls();
  // The redraw is tried both by a direct call and by a tap on its button. While zoomed neither may
  // start a sound, so this is not the refusal given when the three are kept.
  w->tapRedraw();
  tapNode(Tovix2dEx::child(*w, "node_btn_change"));
  EXPECT_TRUE(soundkit::startedIds().empty());
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(same(candidate(m), before[m])) << m;
  tapNode(Tovix2dEx::child(*w, "btn_modal_close_01"));
  run(2);
  EXPECT_FALSE(w->isZoomShown());
  EXPECT_EQ(stage.getMode(), Make::CustomImageTop::eMode_Triple);
  // The same call works again once the zoom is closed, which shows that the zoom was what held it
  // back.
  w->tapRedraw();
  EXPECT_NE(std::memcmp(candidate(0).parts_id, before[0].parts_id, 4), 0) << "with none kept every candidate is new";
}

TEST_F(MakerTest, AZoomedCandidateIsDrawnInItsPicture) {
  open(Main::eCreateType_NewGame);
  Make::Create::FromImage* w = toCandidates(2, 9);
  ASSERT_NE(w, nullptr);
  tovix2d::Renderer& renderer = *director->getRenderer();
  // Recording is turned on before the tap, so the frames that draw the zoom are captured for the
  // software renderer.
  renderer.setRecording(true);
  tapNode(Tovix2dEx::child(Tovix2dEx::child(*w, Make::Create::FromImage::kWindows[1]), "node_btn_chara_expansion"));
  run(2);
  ASSERT_TRUE(w->isZoomShown());
  tovix2d::SoftwareRenderer drawing;
  drawing.render(renderer, *view);
  renderer.setRecording(false);
  const tovix2d::Image& image = drawing.frame();
  ASSERT_EQ(image.width, 750);
  ASSERT_EQ(image.height, 1334);
  // The picture is cleared black: the zoom camera's room and monster cover it.
  const tovix2d::Rect box = worldBox(Tovix2dEx::child(*w, "spr_win_modal"));
  int black = 0;
  int all = 0;
  // Samples one point in four along both axes and stays 2 pixels inside the edge, so the picture's
  // border does not count.
  for (int y = static_cast<int>(box.getMinY()) + 2; y < static_cast<int>(box.getMaxY()) - 2; y += 4) {
    for (int x = static_cast<int>(box.getMinX()) + 2; x < static_cast<int>(box.getMaxX()) - 2; x += 4) {
      // The box is measured with y upwards but the image is stored from the top row down: y = 0 is
      // row 1333. Each pixel takes four bytes.
      const std::size_t at = static_cast<std::size_t>(1334 - 1 - y) * 750 + static_cast<std::size_t>(x);
      const std::uint8_t* p = &image.pixels[at * 4];
      black += p[0] < 8 && p[1] < 8 && p[2] < 8 ? 1 : 0;
      ++all;
    }
  }
  // A box that is empty or tiny would give too few samples for the share of black to mean
  // anything, so it fails here first.
  ASSERT_GT(all, 1000);
  EXPECT_LT(black, all / 4) << black << " of " << all << " sampled pixels are the clear colour";
}

// A part coloured from a plate takes the colour its swatch shows (over the part's own light tint).
TEST_F(MakerTest, TheSampleColourTableGivesTheColourPlatesSwatches) {
  CUSTOMMONSTER_PARAM r{};
  // Starts at 1, which leaves colour 0 out of the comparison.
  for (int colour = 1; colour < Parts::Plate::kSwatchNum; ++colour) {
    r.parts_color[0] = static_cast<unsigned char>(colour);
    const auto table = CustomMonsterData::GetColor(&r, 0);
    const tovix2d::Color3B swatch = Parts::Plate::swatch(colour);
    // The swatch holds bytes and the table fractions of 1. The tolerance of 0.001 is below one
    // byte step, 1 / 255 or about 0.0039, so a difference of a single step fails.
    EXPECT_NEAR(table.r, swatch.r / 255.0f, 0.001f) << colour;
    EXPECT_NEAR(table.g, swatch.g / 255.0f, 0.001f) << colour;
    EXPECT_NEAR(table.b, swatch.b / 255.0f, 0.001f) << colour;
  }
}

}  // namespace
