#include "Corvane/Menu/MonsterFormation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/MonsterStatusMini/PlatePage.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace {

using Corvane::Menu::MonsterFormation;
using Corvane::Menu::MonsterFormationUpdater;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;
using Corvane::Menu::Window::NoticeWindow;

class Owner : public Corvane::Menu::WindowBase {};

// The farm formation over the real list and formation window, driven by touches: kind 1 takes
// one slot, kind 2 two, kind 3 three. Uid 1 is in the party, uid 20 sleeps on the farm.
class MonsterFormationTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-farm-formation-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    keep(0, 1, 1);
    MONSTER_INFO& farm = keep(1, 20, 1);
    farm.sleep_flg = 1;
    setParty({1});
  }
  void TearDown() override {
    if (formation != nullptr) formation->removeFromParent();
    formation = nullptr;
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }

  MonsterFormation& make(std::vector<uint32_t> party = {1}, std::vector<uint32_t> farm = {20},
                         MonsterFormation::ManagerGetter getter = {}, bool withStandby = true,
                         const std::vector<uint32_t>& standby = {}) {
    if (formation != nullptr) formation->removeFromParent();
    std::vector<MonsterPlateInfo> rows;
    for (uint32_t uid : party) rows.emplace_back(*SynGame_GetMonsterInfo(uid), nullptr);
    std::vector<MonsterPlateInfo> standbyRow;
    for (uint32_t uid : standby) standbyRow.emplace_back(*SynGame_GetMonsterInfo(uid), nullptr);
    std::vector<const MONSTER_INFO*> list;
    for (uint32_t uid : farm) list.push_back(SynGame_GetMonsterInfo(uid));
    formation = MonsterFormation::create(list, rows, standbyRow, getter, withStandby, !withStandby);
    addToScene(*formation);
    frame();
    return *formation;
  }

  MonsterPlate& windowPlate(int row, int k) {
    return *formation->formationWindow().rowPlates(row).at(static_cast<size_t>(k));
  }
  // The list plate showing the uid.
  MonsterPlate& listPlate(uint32_t uid) {
    MonsterPlate* found = nullptr;
    formation->monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (!p.isVisible() || p.monsterPlateInfo().field == nullptr || p.uid() != uid) return false;
      found = &p;
      return true;
    });
    EXPECT_NE(found, nullptr) << uid;
    return *found;
  }
  // A point of the window's own layout.
  tovix2d::Vec2 windowPoint(float x, float y) {
    return at(formation->formationWindow(), "node_root").convertToWorldSpace(tovix2d::Vec2(x, y));
  }
  // The height the party row runs along, as the window's markers place it.
  float partyRow() { return at(formation->formationWindow(), "node_monster_plate_party01").getPositionY(); }
  // A point of the list frame away from every plate.
  tovix2d::Vec2 listSpace() { return formation->monsterList().convertToWorldSpace(tovix2d::Vec2(330, -220)); }
  // A point of the screen outside both widgets.
  tovix2d::Vec2 nowhere() { return formation->convertToWorldSpace(tovix2d::Vec2(-360, 640)); }

  void press(MonsterPlate& p, int id = 5) {
    down(id, middle(p.touchNode()));
    frame();
  }
  void moveTo(const tovix2d::Vec2& to, int id = 5) {
    move(id, to);
    frame();
    frame();
  }
  void release(const tovix2d::Vec2& to, int id = 5) {
    up(id, to);
    frame();
    frame();
  }
  // Drags the plate by its middle to the point and lets go there.
  void drag(MonsterPlate& p, const tovix2d::Vec2& to) {
    const tovix2d::Vec2 from = middle(p.touchNode());
    press(p);
    moveTo((from + to) * 0.5f);
    moveTo(to);
    release(to);
  }
  void tap(MonsterPlate& p, int id = 6) {
    down(id, middle(p.touchNode()));
    frame();
    up(id, middle(p.touchNode()));
    frame();
  }

  static std::vector<uint32_t> uids(const std::vector<MonsterPlateInfo>& list) {
    std::vector<uint32_t> out;
    for (const MonsterPlateInfo& i : list) out.push_back(i.field != nullptr ? i.field->uid : 0);
    return out;
  }
  std::vector<uint32_t> partyUids() { return uids(formation->formationWindow().party()); }
  std::vector<uint32_t> farmUids() {
    std::vector<uint32_t> out;
    for (const MONSTER_INFO* m : formation->monsterList().fullMonsterList()) out.push_back(m->uid);
    return out;
  }

  // The texts of the message boxes on the screen, in the order they were opened.
  std::vector<std::string> notices() {
    std::vector<std::string> texts;
    collect(*scene, texts);
    return texts;
  }
  static void collect(tovix2d::Node& node, std::vector<std::string>& texts) {
    for (tovix2d::Node* c : node.getChildren()) {
      if (auto* box = dynamic_cast<NoticeWindow*>(c)) {
        texts.push_back(Tovix2dEx::child<tovix2d::Label>(*box, "lab_text").getString());
      } else {
        collect(*c, texts);
      }
    }
  }
  static NoticeWindow* firstNotice(tovix2d::Node& node) {
    for (tovix2d::Node* c : node.getChildren()) {
      if (auto* box = dynamic_cast<NoticeWindow*>(c)) return box;
      if (NoticeWindow* found = firstNotice(*c)) return found;
    }
    return nullptr;
  }
  void closeNotices() {
    while (NoticeWindow* box = firstNotice(*scene)) box->removeFromParent();
  }
  static std::string text(uint16_t number) {
    const std::string t = Corvane::Ui::Utils::message(4, 17, number);
    EXPECT_FALSE(t.empty()) << number;
    return t;
  }

  tovix2d::RefPtr<MonsterFormation> formation;
};

// Centred on the screen, the window's rows and the list's plates stand on the 750-wide screen,
// the party row above the list's frame: a player sees and reaches every plate.
TEST_F(MonsterFormationTest, WindowAndListStandOnTheScreen) {
  make();
  const tovix2d::Vec2 party = middle(windowPlate(0, 0).touchNode());
  const tovix2d::Vec2 farm = middle(listPlate(20).touchNode());
  for (const tovix2d::Vec2& p : {party, farm}) {
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 750.0f);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 1334.0f);
  }
  // The party row's middle at the screen's middle across, as the window's own layout has it.
  EXPECT_NEAR(windowPoint(0, partyRow()).x, 375.0f, 1.0f);
  EXPECT_NEAR(formation->monsterList().convertToWorldSpace(tovix2d::Vec2(0, 0)).x, 375.0f, 1.0f);
  EXPECT_GT(party.y, farm.y);
}

// What the formation draws, in screen points: every shown text and sprite, with the widget that
// holds it (0 the window, 1 the list, 2 the status page's first page and pager). A button is a
// sprite that the data gives a button's look or that is named as one (the list's pager sprites).
struct Piece {
  std::string path;
  std::string text;
  int widget;
  bool button;
  tovix2d::Rect box;
};

bool overlap(const tovix2d::Rect& a, const tovix2d::Rect& b) {
  constexpr float kSlack = 1.0f;
  return a.getMinX() + kSlack < b.getMaxX() && b.getMinX() + kSlack < a.getMaxX() && a.getMinY() + kSlack < b.getMaxY() &&
         b.getMinY() + kSlack < a.getMaxY();
}

bool inside(const tovix2d::Rect& a, const tovix2d::Rect& outer) {
  constexpr float kSlack = 1.0f;
  return a.getMinX() >= outer.getMinX() - kSlack && a.getMaxX() <= outer.getMaxX() + kSlack &&
         a.getMinY() >= outer.getMinY() - kSlack && a.getMaxY() <= outer.getMaxY() + kSlack;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

class ScreenPieces {
public:
  explicit ScreenPieces(MonsterFormation& f) : m_f(f) { walk(f, -1, "", false); }
  std::vector<Piece> pieces;

private:
  void walk(tovix2d::Node& node, int widget, const std::string& path, bool paged) {
    if (!node.isVisible()) return;
    if (&node == &m_f.formationWindow()) widget = 0;
    if (&node == &m_f.monsterList()) widget = 1;
    if (&node == &m_f.statusPage()) widget = 2;
    const std::string here = path + "/" + node.getName();
    const tovix2d::Size size = node.getContentSize();
    const tovix2d::Vec2 a = node.convertToWorldSpace(tovix2d::Vec2(0, 0));
    const tovix2d::Vec2 b = node.convertToWorldSpace(tovix2d::Vec2(size.width, size.height));
    const tovix2d::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    // The other status pages wait beside the first, clipped by the page view.
    if (node.getName() == "node_page_view") {
      m_clip = box;
      paged = true;
    }
    const bool clipped = paged && !overlap(box, m_clip);
    if (widget >= 0 && !clipped && box.size.width > 0 && box.size.height > 0) {
      if (auto* l = dynamic_cast<tovix2d::Label*>(&node)) {
        if (!l->getString().empty()) pieces.push_back({here, l->getString(), widget, false, box});
      } else if (dynamic_cast<tovix2d::Sprite*>(&node) != nullptr) {
        const std::string parent = node.getParent() != nullptr ? node.getParent()->getName() : std::string();
        const bool button = startsWith(node.getName(), "spr_btn") || node.getName() == "spr_pager" ||
                            (node.getName() == "look" && startsWith(parent, "node_btn"));
        pieces.push_back({here, std::string(), widget, button, box});
      }
    }
    for (tovix2d::Node* c : node.getChildren()) walk(*c, widget, here, paged);
  }
  MonsterFormation& m_f;
  tovix2d::Rect m_clip;
};

// Laid out as the organising screens show it, with and without the standby row: every piece
// stands whole on the 750 x 1334 screen; no piece of one widget lies over another widget (the
// window's texts and decision button clear of the list, the status page clear of both); within a
// widget no two texts overlap, a text on a button stays inside it, and every button shows a
// text.
TEST_F(MonsterFormationTest, EveryPieceStandsWholeOnTheScreenApartFromTheOtherWidgets) {
  for (const bool withStandby : {true, false}) {
    SCOPED_TRACE(withStandby ? "with the standby row" : "the favourite's single row");
    MonsterFormation& f = make({1}, {20}, {}, withStandby);
    f.formationWindow().showDecideButton(true);
    tap(listPlate(20));
    frames(2);
    const std::vector<Piece> pieces = ScreenPieces(f).pieces;
    int buttons = 0;
    for (const Piece& p : pieces) buttons += p.button ? 1 : 0;
    EXPECT_GE(buttons, 10) << "the decision, search, sort and gender buttons, the status's two pagers and the list's four";
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& a = pieces[i];
      EXPECT_TRUE(inside(a.box, tovix2d::Rect(0, 0, 750, 1334))) << a.path << " \"" << a.text << "\" leaves the screen";
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        const Piece& b = pieces[j];
        if (!overlap(a.box, b.box)) continue;
        EXPECT_EQ(a.widget, b.widget) << a.path << " \"" << a.text << "\" lies over " << b.path << " \"" << b.text << "\"";
        if (a.widget != b.widget) continue;
        EXPECT_FALSE(!a.text.empty() && !b.text.empty()) << "\"" << a.text << "\" overlaps \"" << b.text << "\"";
        for (const auto& [text, button] : {std::pair(&a, &b), std::pair(&b, &a)}) {
          if (text->text.empty() || !button->button) continue;
          EXPECT_TRUE(inside(text->box, button->box)) << "\"" << text->text << "\" crosses the edge of " << button->path;
        }
      }
      if (!a.button) continue;
      const bool shows = std::any_of(pieces.begin(), pieces.end(), [&a](const Piece& o) {
        return o.widget == a.widget && !o.text.empty() && inside(o.box, a.box);
      });
      EXPECT_TRUE(shows) << a.path << " is a button without a text";
    }
  }
}

// A party plate dragged onto a farm monster changes places with it and wakes it; a cancel puts
// it back to sleep.
TEST_F(MonsterFormationTest, FarmMonsterOnAPartyPlateChangesPlacesAndWakes) {
  MonsterFormation& f = make();
  drag(windowPlate(0, 0), middle(listPlate(20).touchNode()));
  EXPECT_EQ(partyUids(), std::vector<uint32_t>{20});
  EXPECT_EQ(farmUids(), std::vector<uint32_t>{1});
  EXPECT_TRUE(f.formationWindow().isChanged());
  EXPECT_EQ(f.wokenUids(), std::vector<uint32_t>{20});
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 0);
  EXPECT_TRUE(notices().empty());
  f.restoreSleep();
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 1);
}

// A full party of a one-slot and a three-slot monster: the dragged plate's row has no room left.
TEST_F(MonsterFormationTest, WindowPlateDropOutcomes) {
  struct Case {
    const char* what;
    int target;      // 0 outside both widgets, 1 on the farm plate, 2 on free list space
    int farmKind;    // 1 fits in the one slot, 2 needs two
    bool unknown;    // the farm monster is not yet identified
    std::vector<uint32_t> party;
    std::vector<uint32_t> farm;
    int notice;  // message number, 0 none
    std::vector<Corvane::Menu::Se::eID> sounds;  // of the drop, after the plate's own
  };
  namespace Se = Corvane::Menu::Se;
  const Case cases[] = {
      {"not on the list", 0, 1, false, {1, 2}, {20}, 0, {}},
      {"refused for room", 1, 2, false, {1, 2}, {20}, 17, {Se::OpenWindow}},
      {"empty place of the list", 2, 1, false, {2}, {20, 1}, 0, {Se::MonsterSet}},
      {"unknown monster", 1, 1, true, {1, 2}, {20}, 9, {}},
  };
  keep(2, 2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SynGame_GetMonsterInfo(20)->kind = static_cast<int16_t>(c.farmKind);
    SynGame_GetMonsterInfo(20)->optional_feat.crest_id = c.unknown ? 4 : 0;
    MonsterFormation& f = make({1, 2});
    const tovix2d::Vec2 to = c.target == 0 ? nowhere() : c.target == 1 ? middle(listPlate(20).touchNode()) : listSpace();
    MonsterPlate& dragged = windowPlate(0, 0);
    press(dragged);
    soundkit::freshSoundPlayer();
    moveTo((middle(dragged.touchNode()) + to) * 0.5f);
    moveTo(to);
    release(to);
    std::vector<uint32_t> played;
    for (uint32_t id : soundkit::startedIds()) {
      if (id == se(Se::OpenWindow) || id == se(Se::MonsterSet)) played.push_back(id);
    }
    std::vector<uint32_t> expected;
    for (Se::eID id : c.sounds) expected.push_back(se(id));
    EXPECT_EQ(played, expected);
    EXPECT_EQ(partyUids(), c.party);
    std::vector<uint32_t> farm = farmUids();
    std::sort(farm.begin(), farm.end(), std::greater<uint32_t>());
    EXPECT_EQ(farm, c.farm);
    EXPECT_TRUE(f.wokenUids().empty());
    EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 1);
    const std::vector<std::string> shown = notices();
    if (c.notice == 0) {
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{text(static_cast<uint16_t>(c.notice))});
    }
    closeNotices();
  }
  SynGame_GetMonsterInfo(20)->optional_feat.crest_id = 0;
}

// One custom monster at most: a plain party plate dropped on a custom farm monster is refused,
// and the list is only asked, not changed.
TEST_F(MonsterFormationTest, SecondCustomMonsterIsRefused) {
  MONSTER_INFO& custom = keep(2, 30, 1);
  custom.kind = kCustomMonsterKind0;
  MONSTER_INFO& other = keep(3, 31, 1);
  other.kind = kCustomMonsterKind1;
  MonsterFormation& f = make({1, 30}, {31});
  drag(windowPlate(0, 0), middle(listPlate(31).touchNode()));
  EXPECT_EQ(notices(), std::vector<std::string>{text(12)});
  EXPECT_EQ(partyUids(), (std::vector<uint32_t>{1, 30}));
  EXPECT_EQ(farmUids(), std::vector<uint32_t>{31});
  EXPECT_EQ(listPlate(31).monsterPlateInfo().field, &other);
  EXPECT_FALSE(f.formationWindow().isChanged());
}

// A custom farm monster joins a party that holds one only in place of that one.
TEST_F(MonsterFormationTest, ACustomFarmMonsterTakesOnlyThePlaceOfTheCustomOne) {
  keep(2, 2, 1);
  keep(3, 30, 1).kind = kCustomMonsterKind0;
  keep(4, 31, 1).kind = kCustomMonsterKind1;
  struct Case {
    const char* what;
    std::vector<uint32_t> party;
    std::vector<uint32_t> standby;
    int onto;  // the party plate dropped on
    std::vector<uint32_t> after;
    std::vector<uint32_t> farm;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"beside the custom one", {30, 2}, {}, 1, {30, 2}, {31}, {text(12)}},
      {"in place of the custom one", {30, 2}, {}, 0, {31, 2}, {30}, {}},
      {"while the custom one stands by", {2}, {30}, 0, {2}, {31}, {text(12)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.party, {31}, {}, true, c.standby);
    drag(listPlate(31), middle(windowPlate(0, c.onto).touchNode()));
    EXPECT_EQ(partyUids(), c.after);
    EXPECT_EQ(farmUids(), c.farm);
    EXPECT_EQ(notices(), c.shown);
    closeNotices();
  }
}

// The farm monster dragged onto the party row.
TEST_F(MonsterFormationTest, ListPlateDropOutcomes) {
  struct Case {
    const char* what;
    std::vector<uint32_t> party;  // all of kind 1
    int target;                   // 0 outside both widgets, 1 before the row, 2 after it, 3 on uid 2
    std::vector<uint32_t> after;
    std::vector<uint32_t> farm;
    int notice;
  };
  const Case cases[] = {
      {"not on the window", {1}, 0, {1}, {20}, 0},
      {"no room", {1, 2, 3, 4}, 1, {1, 2, 3, 4}, {20}, 18},
      {"a free place", {1}, 2, {1, 20}, {}, 0},
      {"pushes a plate out", {1, 2, 3, 4}, 3, {1, 20, 3, 4}, {2}, 0},
  };
  for (uint32_t uid = 2; uid <= 4; ++uid) keep(static_cast<int>(uid), uid, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SynGame_GetMonsterInfo(20)->sleep_flg = 1;
    MonsterFormation& f = make(c.party);
    const tovix2d::Vec2 to = c.target == 0   ? nowhere()
                             : c.target == 1 ? windowPoint(-330, partyRow())
                             : c.target == 2 ? windowPoint(290, partyRow())
                                             : middle(windowPlate(0, 1).touchNode());
    drag(listPlate(20), to);
    EXPECT_EQ(partyUids(), c.after);
    EXPECT_EQ(farmUids(), c.farm);
    const bool taken = c.after != c.party;
    EXPECT_EQ(f.wokenUids().size(), taken ? 1u : 0u);
    EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, taken ? 0 : 1);
    const std::vector<std::string> shown = notices();
    if (c.notice == 0) {
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{text(static_cast<uint16_t>(c.notice))});
    }
    closeNotices();
  }
}

// While a plate of one widget is dragged over the other, the plate it would meet lights up.
TEST_F(MonsterFormationTest, DragsPreviewAcrossTheWidgets) {
  keep(2, 2, 1);
  MonsterFormation& f = make({1, 2});
  MonsterPlate& farm = listPlate(20);
  MonsterPlate& first = windowPlate(0, 0);
  MonsterPlate& second = windowPlate(0, 1);

  press(first);
  moveTo(windowPoint(0, -400));
  moveTo(middle(farm.touchNode()));
  EXPECT_EQ(f.formationWindow().getDraggingPlate().first, &first);
  EXPECT_TRUE(farm.isVisibleEffect()) << "the farm plate under the dragged party plate";
  moveTo(listSpace());
  EXPECT_FALSE(farm.isVisibleEffect());
  release(nowhere());
  EXPECT_EQ(partyUids(), (std::vector<uint32_t>{1, 2}));
  frames(20);

  press(farm);
  moveTo(listSpace());
  moveTo(middle(second.touchNode()));
  EXPECT_TRUE(second.isVisibleEffect()) << "the party plate the farm plate would take";
  EXPECT_FALSE(first.isVisibleEffect());
  EXPECT_TRUE(at(f.formationWindow(), "node_back_plate_party").isVisible());
  moveTo(nowhere());
  EXPECT_FALSE(second.isVisibleEffect());
  EXPECT_FALSE(at(f.formationWindow(), "node_back_plate_party").isVisible());
  release(nowhere());
  EXPECT_EQ(partyUids(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(farmUids(), std::vector<uint32_t>{20});
  EXPECT_TRUE(notices().empty());
}

TEST_F(MonsterFormationTest, LeavingAChangedFormationAsksFirst) {
  struct Case {
    bool changed;
    NoticeWindow::eButton answer;
    int32_t proc;
    bool asleep;
  };
  for (const Case& c : {Case{false, NoticeWindow::Yes, -200, true}, Case{true, NoticeWindow::Yes, -200, true},
                        Case{true, NoticeWindow::No, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.changed << " " << c.answer);
    SynGame_GetMonsterInfo(20)->sleep_flg = 1;
    MonsterFormation& f = make();
    if (c.changed) {
      drag(windowPlate(0, 0), middle(listPlate(20).touchNode()));  // wakes uid 20
      ASSERT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 0);
    }
    ASSERT_EQ(f.formationWindow().isChanged(), c.changed);
    tovix2d::RefPtr<Owner> owner = Tovix2dEx::createNode<Owner>();
    scene->addChild(owner.get());
    owner->enable(true);
    std::unique_ptr<MonsterFormationUpdater> updater =
        MonsterFormationUpdater::create(*owner, f.formationWindow(), f);
    owner->setBackProc();
    int32_t proc = updater->update();
    if (c.changed) {
      EXPECT_EQ(proc, 0);
      EXPECT_FALSE(owner->isEnable());
      ASSERT_EQ(notices(), std::vector<std::string>{text(19)});
      NoticeWindow* box = firstNotice(*scene);
      owner->setProc(0);
      frame();
      tapNode(Tovix2dEx::child(*box, "node_button_set", c.answer == NoticeWindow::Yes ? "node_btn_yes" : "node_btn_no"));
      frames(5);
      proc = updater->update();
      EXPECT_EQ(owner->isEnable(), c.answer != NoticeWindow::Yes);
    } else {
      EXPECT_TRUE(notices().empty());
    }
    EXPECT_EQ(proc, c.proc);
    EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, c.asleep ? 1 : 0);
    closeNotices();
    owner->removeFromParent();
  }
}

// A double touch opens the full status on the manager, but not for a monster not yet
// identified, which only plays the refusal sound.
TEST_F(MonsterFormationTest, DoubleTouchOpensTheStatusOfKnownMonstersOnly) {
  tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
  scene->addChild(manager.get());
  tovix2d::RefPtr<Owner> host = Tovix2dEx::createNode<Owner>();
  manager->push(host);
  for (int i = 0; i < 30; ++i) {
    frame();
    manager->update();
  }
  Corvane::Menu::Manager* answer = manager.get();
  keep(2, 2, 1);
  make({1, 2}, {20}, [answer] { return answer; });
  SynGame_GetMonsterInfo(1)->optional_feat.crest_id = 4;
  tap(windowPlate(0, 0));
  soundkit::freshSoundPlayer();
  tap(windowPlate(0, 0));
  // The plate's own touch sound comes first.
  ASSERT_FALSE(soundkit::startedIds().empty());
  EXPECT_EQ(soundkit::startedIds().back(), se(Corvane::Menu::Se::Ng));
  for (int i = 0; i < 30; ++i) {
    frame();
    manager->update();
  }
  EXPECT_EQ(manager->getMenuCount(), 1);
  SynGame_GetMonsterInfo(1)->optional_feat.crest_id = 0;
  frames(20);
  tap(windowPlate(0, 1));
  tap(windowPlate(0, 1));
  for (int i = 0; i < 30; ++i) {
    frame();
    manager->update();
  }
  EXPECT_EQ(manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(manager->getMenu(1)), nullptr);
  manager->popAll();
  manager->removeFromParent();
}

// Disabled, neither the window's plates, the list's nor the status page's plate answer a tap;
// enabled again, they all do.
TEST_F(MonsterFormationTest, ADisabledFormationAnswersNoTapUntilEnabled) {
  tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
  scene->addChild(manager.get());
  tovix2d::RefPtr<Owner> host = Tovix2dEx::createNode<Owner>();
  manager->push(host);
  const auto settle = [&] {
    for (int i = 0; i < 30; ++i) {
      frame();
      manager->update();
    }
  };
  settle();
  Corvane::Menu::Manager* answer = manager.get();
  keep(2, 2, 1);
  MonsterFormation& f = make({1, 2}, {20}, [answer] { return answer; });
  tap(windowPlate(0, 0));
  frames(20);
  auto* page = dynamic_cast<Corvane::Menu::MonsterStatusMini::PlatePage*>(&f.statusPage().page(0));
  ASSERT_NE(page, nullptr);

  f.enable(false);
  tap(windowPlate(0, 1));
  frames(20);
  tap(listPlate(20));
  frames(20);
  tap(page->plate());
  settle();
  ASSERT_TRUE(f.formationWindow().selectedMonsterPlateInfo().has_value());
  EXPECT_EQ(f.formationWindow().selectedMonsterPlateInfo()->field->uid, 1u);
  EXPECT_EQ(f.monsterList().selectedMonsterPlate(), nullptr);
  EXPECT_EQ(manager->getMenuCount(), 1);

  f.enable(true);
  tap(windowPlate(0, 1));
  frames(20);
  ASSERT_TRUE(f.formationWindow().selectedMonsterPlateInfo().has_value());
  EXPECT_EQ(f.formationWindow().selectedMonsterPlateInfo()->field->uid, 2u);
  tap(listPlate(20));
  frames(20);
  ASSERT_NE(f.monsterList().selectedMonsterPlate(), nullptr);
  tap(page->plate());
  settle();
  EXPECT_EQ(manager->getMenuCount(), 2);
  manager->popAll();
  manager->removeFromParent();
}

// The status page shows the plate chosen last in either widget, whose widget comes to the front
// and clears the other's choice.
TEST_F(MonsterFormationTest, StatusFollowsTheLastChosenPlate) {
  SynGame_GetMonsterInfo(20)->prm.hpmax = 70;
  MonsterFormation& f = make();
  const auto hp = [&f] {
    return Tovix2dEx::child<tovix2d::Label>(f.statusPage().page(0), "node_lab_hp", "lab_status03").getString();
  };
  tap(windowPlate(0, 0));
  EXPECT_EQ(hp(), "50");
  frames(20);
  tap(listPlate(20));
  frame();
  EXPECT_EQ(hp(), "70");
  EXPECT_EQ(f.monsterList().getParent()->getLocalZOrder(), 1);
  EXPECT_EQ(f.formationWindow().getParent()->getLocalZOrder(), 0);
  EXPECT_FALSE(f.formationWindow().selectedMonsterPlateInfo().has_value()) << "the list's choice clears the window's";
  frames(20);
  tap(windowPlate(0, 0));
  frame();
  EXPECT_EQ(hp(), "50");
  EXPECT_EQ(f.formationWindow().getParent()->getLocalZOrder(), 1);
  EXPECT_EQ(f.monsterList().getParent()->getLocalZOrder(), 0);
  EXPECT_EQ(f.monsterList().selectedMonsterPlate(), nullptr);
  EXPECT_TRUE(Tovix2dEx::child(f.statusPage(), "node_root").isVisible());
  f.formationWindow().clearSelect();
  frame();
  EXPECT_FALSE(Tovix2dEx::child(f.statusPage(), "node_root").isVisible()) << "nothing chosen";
}

TEST_F(MonsterFormationTest, DestroyingTheFormationRecoversTheFarm) {
  SynGame_GetMonsterInfo(20)->prm.hp = 3;
  make();
  formation->removeFromParent();
  formation = nullptr;
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->prm.hp, SynGame_GetMonsterInfo(20)->prm.hpmax);
}

}  // namespace
