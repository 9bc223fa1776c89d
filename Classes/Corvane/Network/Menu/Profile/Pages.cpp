/*
 * Builds the profile pages of the online menus from scene files and fills in their labels, monster
 * rows and rankings. Factories at the end hand out the implementation classes through their public
 * interfaces. A scene page's initializeCallback finds the blocks, writes captions and builds
 * widgets; setters that use a stored block, rank or row depend on that having run. Pages with
 * monsters pass records, callbacks and locks on to a PartyPlate, while the details control
 * switches between pages handed to it, through a page view or by plain visibility.
 */
#include "Corvane/Network/Menu/Profile/Pages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Corvane/Menu/Control/Pager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/WiFiDanStage.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace Profile {
namespace {

namespace Ui = Corvane::Ui::Utils;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;

constexpr const char* kScenes = "2D/scene/network/";
constexpr uint32_t kDanPointShownMax = 99999;
// Applied only by record pages built with bounded rankings; the others pass the number through
// unchanged.
constexpr uint32_t kRankingShownMax = 999999;
constexpr uint32_t kHighestRankingShownMax = 100;
// First level drawn as a star: 99 still prints as digits, 100 does not.
constexpr int kKeyLevelStar = 100;
constexpr int kMasterKeyFlag = 1253;

std::string scene(const char* name) { return std::string(kScenes) + name; }
std::string text(unsigned char group, unsigned char file, unsigned short number) {
  return Ui::message(group, file, number);
}

tovix2d::Label& label(tovix2d::Node& from, const char* name) { return Tovix2dEx::child<tovix2d::Label>(from, name); }

// A captioned block of a page: its "lab_category" gets the caption.
tovix2d::Node& captioned(tovix2d::Node& tree, const char* node, unsigned char file, unsigned short number) {
  // The block is returned so that callers can search inside it. Several blocks of one page have a
  // child called "lab_number", so a lookup must start from the block and not from the whole tree.
  tovix2d::Node& n = Tovix2dEx::child(tree, node);
  label(n, "lab_category").setString(text(4, file, number));
  return n;
}

// Adds the child first and adjusts its position afterwards. A child placed directly in a Scene
// keeps its position as it is.
void addAdjusted(tovix2d::Node& parent, tovix2d::Node& child, int z) {
  parent.addChild(&child, z);
  if (dynamic_cast<tovix2d::Scene*>(&parent) == nullptr) Tovix2dEx::adjustPosition(child);
}

// A count in the wins text (4, 2, 60).
void setCount(tovix2d::Node& block, int32_t count) {
  // The number goes into macro buffer 0 before text() fetches the message that shows it; in the
  // other order the label would show whatever the buffer held before.
  SetMcrMesBuf_Num(count, 0);
  label(block, "lab_number").setString(text(4, 2, 60));
}

// A ranking in the ranking text (4, 2, 30); none puts the no-ranking text in its place.
void setRankingText(tovix2d::Node& block, bool shown, uint32_t ranking) {
  // When shown is false the ranking argument is ignored. Both branches fill the same buffer 0, so
  // the one message fetched below serves a number and the no-ranking wording alike.
  if (shown) {
    SetMcrMesBuf_Num(static_cast<int>(ranking), 0);
  } else {
    // text() gives UTF-8, while the macro buffer takes message bytes, so the wording is converted
    // back before it is put in.
    const std::vector<unsigned char> none = Ui::utf8toMes(text(4, 7, 87));
    SetMcrMesBuf_ExitMsg(none.data(), 0);
  }
  label(block, "lab_number").setString(text(4, 2, 30));
}

// The party rank block: the star labels of the scene give way to the widget.
tovix2d::RefPtr<Corvane::Menu::PartyRank> setupPartyRank(tovix2d::Node& tree) {
  tovix2d::Node& block = captioned(tree, "node_party_rank", 7, 77);
  tovix2d::Node& front = Tovix2dEx::child(block, "lab_star_front");
  for (const char* hidden : {"lab_star_front", "lab_professional", "lab_star_back"}) {
    // The labels are hidden and not removed, because the front star's position is still needed to
    // place the widget.
    Tovix2dEx::child(block, hidden).setVisible(false);
  }
  // The block gets the widget as a child, and the caller keeps the returned reference to set the
  // power later.
  tovix2d::RefPtr<Corvane::Menu::PartyRank> rank = Corvane::Menu::PartyRank::create();
  block.addChild(rank.get());
  rank->setPosition(front.getPosition());
  return rank;
}

void hidePager(tovix2d::Node& tree) {
  // Uses findChild and accepts null, so a scene without a pager is fine. The pager the player uses
  // belongs to DetailsPageControl.
  if (tovix2d::Node* pager = Tovix2dEx::findChild(tree, "node_pager")) pager->setVisible(false);
}

// One row of four fixed slots. The plates are made once in the constructor; setMonsters only
// refills, hides and moves them.
class PartyPlateImpl final : public PartyPlate {
public:
  PartyPlateImpl(tovix2d::Node& page, ePartyType type)
      : m_category(&label(page, "lab_category")),
        m_icon(&Tovix2dEx::child<tovix2d::Sprite>(page, "spr_icon_party")), m_type(type) {
    static const char* const kSlots[4] = {"node_monster_status_01", "node_monster_status_02",
                                          "node_monster_status_03", "node_monster_status_04"};
    for (size_t i = 0; i < 4; ++i) {
      Slot& s = m_slots[i];
      s.node = &Tovix2dEx::child(page, kSlots[i]);
      s.level = &label(*s.node, "lab_value_level");
      // Plates start with no monster and take their record in setMonsters.
      s.plate = MonsterPlate::create(MonsterPlateInfo(nullptr, nullptr));
      s.plate->enableDrag(false);
      s.plate->enableTapAnimation(false);
      s.plate->setVisibleSizeIcon(true);
      s.plate->setVisibleCheckIcon(false);
      // Reads m_callback at the moment of the tap, so setCallback can replace it without
      // registering again on the plates. It captures this, so the row must stay at its address.
      s.plate->setSelectCallback([this](MonsterPlate& plate) {
        if (m_callback) m_callback(plate.monsterPlateInfo());
      });
      // Touch stays off until setCallback supplies a callback that can be run.
      s.plate->enableTouchInput(false);
      s.plate->setOtherPlayer(isOpponent());
      addAdjusted(Tovix2dEx::child(*s.node, "node_monster_plate"), *s.plate, 0);
    }
    // The layout of the scene is remembered here, before setMonsters moves anything. The spacing
    // is taken from the first two slots and used for all four.
    m_first = m_slots[0].node->getPosition();
    m_distance = m_slots[1].node->getPositionX() - m_first.x;
    // The own and the opponent's party share icon 0 and caption 28; both standby types take icon 1
    // and caption 29.
    const bool party = type == Party || type == OpponentParty;
    Ui::changeSprite(*m_icon, Corvane::Menu::Utils::getPartyIconPath(party ? 0 : 1));
    m_category->setString(text(4, 2, party ? 28 : 29));
  }

  // Looks at no more than the first four records. A null pointer or a count of zero or less hides
  // the whole row.
  void setMonsters(const MONSTER_INFO* monsters, int count) override {
    int shown = 0;
    for (int i = 0; i < std::min(count, 4) && monsters != nullptr; ++i) {
      const MONSTER_INFO& m = monsters[i];
      // A record with uid 0 is an empty place. It is skipped without using up a slot, so the
      // visible plates close up to the left: records A, empty, B fill slots 0 and 1.
      if (m.uid == 0) continue;
      Slot& s = m_slots[static_cast<size_t>(shown++)];
      s.node->setVisible(true);
      s.plate->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
      if (isOpponent()) {
        // An opponent's level is not given away: a fixed message takes the place of the number.
        s.level->setString(text(4, 30, 62));
      } else {
        Corvane::Menu::Utils::setLevelLabel(*s.level, m.prm.level);
      }
    }
    for (int i = shown; i < 4; ++i) m_slots[static_cast<size_t>(i)].node->setVisible(false);
    // Moves the row right by half a spacing for each missing plate. With the first slot at 50, a
    // spacing of 100 and two plates shown, start is 50 + 100 * 2 / 2 = 150, so the plates stand at
    // 150 and 250. Their middle is 200, the same as for a full row from 50 to 350.
    const float start = m_first.x + m_distance * static_cast<float>(4 - shown) / 2.0f;
    for (size_t i = 0; i < 4; ++i) {
      m_slots[i].node->setPosition(start + static_cast<float>(i) * m_distance, m_first.y);
    }
  }

  void setCallback(MonsterCallback callback) override {
    m_callback = std::move(callback);
    // An empty callback turns touch off again, so plates react only while there is something to
    // call.
    for (Slot& s : m_slots) s.plate->enableTouchInput(static_cast<bool>(m_callback));
  }

  void setLock(bool on, uint32_t bits) override {
    // Each bit is a separate reason to lock, and the plates stay paused until the last one is
    // cleared. With bits 1 and 2 set, m_lock is 3; releasing 1 leaves 2, so the row is still
    // paused.
    m_lock = on ? (m_lock | bits) : (m_lock & ~bits);
    for (Slot& s : m_slots) s.plate->enablePause(m_lock != 0);
  }

private:
  bool isOpponent() const { return m_type == OpponentParty || m_type == OpponentStandby; }

  struct Slot {
    tovix2d::Node* node = nullptr;
    tovix2d::Label* level = nullptr;
    tovix2d::RefPtr<MonsterPlate> plate;
  };
  tovix2d::Label* m_category;
  tovix2d::Sprite* m_icon;
  std::array<Slot, 4> m_slots;
  tovix2d::Vec2 m_first;
  float m_distance = 0.0f;
  ePartyType m_type;
  // Union of the lock bits now held; 0 means unlocked.
  uint32_t m_lock = 0;
  MonsterCallback m_callback;
};

class ShortImpl final : public Short {
public:
  InitializationParameter initializationParameter() override { return scene("kz_win_profile_master_00.ccreator"); }
  void initializeCallback() override {
    captioned(nodeTree(), "node_pleyer", 7, 73);
    captioned(nodeTree(), "node_title", 7, 74);
  }
  void setPlayerName(const std::string& name) override { label(nodeTree(), "lab_player_name").setString(name); }
  void setTrophy(uint8_t trophy) override {
    // The number is checked before the message lookup, and an invalid one clears the label, so an
    // earlier title does not remain.
    label(nodeTree(), "lab_title").setString(Key::IsValidTrophyData(trophy) ? text(21, 3, trophy) : std::string());
  }
  void hideTrophy() override { label(nodeTree(), "lab_title").setString("?"); }
  void setComment(const std::string& comment) override { label(nodeTree(), "lab_comment").setString(comment); }
};

// One body for both PlayerData01 and Player01, which differ only in the flag given to the
// constructor. Because Base is a template parameter, inherited members have to be reached through
// this->.
template <class Base>
class PlayerRowPage final : public Base {
public:
  PlayerRowPage(PartyPlate::ePartyType type, bool hideRankOnStandby) : m_type(type), m_hideRank(hideRankOnStandby) {}

  Tovix2dEx::CreatorHelper::InitializationParameter initializationParameter() override {
    return scene("kz_win_profile_player_01.ccreator");
  }
  void initializeCallback() override {
    tovix2d::Node& tree = this->nodeTree();
    hidePager(tree);
    tovix2d::Node& rank = captioned(tree, "node_rank", 7, 75);
    tovix2d::Node& point = captioned(tree, "node_point", 7, 76);
    const bool standby = m_type == PartyPlate::Standby || m_type == PartyPlate::OpponentStandby;
    // Both conditions must hold: party rows keep rank and points whatever the flag says. The
    // blocks are only hidden, so setDanStage and setDanPoint may still be called on such a page.
    if (m_hideRank && standby) {
      rank.setVisible(false);
      point.setVisible(false);
    }
    m_rank = setupPartyRank(tree);
    m_row = PartyPlate::create(Tovix2dEx::child(tree, "node_mon_status"), m_type);
  }
  void setDanStage(uint8_t stage) override {
    const unsigned char* name = WiFiDanStage::GetDanStageName(stage);
    // A stage without a name gives null, which becomes an empty label.
    label(this->nodeTree(), "lab_rank").setString(name != nullptr ? Ui::mesToUtf8(name) : std::string());
  }
  void setDanPoint(uint32_t points) override {
    Ui::setLabelNum(Tovix2dEx::child(this->nodeTree(), "lab_rankpoint"),
                    static_cast<int>(std::min(points, kDanPointShownMax)));
  }
  void setPartyPower(uint32_t power) override { m_rank->setPower(static_cast<int32_t>(power)); }
  void setMonsters(const MONSTER_INFO* monsters, int count) override { m_row->setMonsters(monsters, count); }
  void setMonsterCallback(MonsterCallback callback) override { m_row->setCallback(std::move(callback)); }
  void setLock(bool on, uint32_t bits) override { m_row->setLock(on, bits); }

private:
  PartyPlate::ePartyType m_type;
  bool m_hideRank;
  tovix2d::RefPtr<Corvane::Menu::PartyRank> m_rank;
  std::unique_ptr<PartyPlate> m_row;
};

// One body for PlayerData02 and Player02. With m_bound set, rankings outside their limits are
// capped or replaced by the no-ranking text; without it they are shown as given, 0 included.
template <class Base>
class PlayerRecordsPage final : public Base {
public:
  explicit PlayerRecordsPage(bool boundRankings) : m_bound(boundRankings) {}

  Tovix2dEx::CreatorHelper::InitializationParameter initializationParameter() override {
    return scene("kz_win_profile_player_02.ccreator");
  }
  void initializeCallback() override {
    tovix2d::Node& tree = this->nodeTree();
    hidePager(tree);
    m_time = &captioned(tree, "node_party_time", 7, 78);
    m_complete = &captioned(tree, "node_complete", 7, 79);
    m_ranking = &captioned(tree, "node_ranking_01", 7, 80);
    m_highest = &captioned(tree, "node_ranking_02", 7, 81);
    m_won = &captioned(tree, "node_victory_01", 7, 82);
    m_danWon = &captioned(tree, "node_victory_02", 7, 83);
  }
  void setPlayTime(uint32_t seconds) override { label(*m_time, "lab_number").setString(playTimeText(seconds)); }
  void setCompletion(const std::string& t) override { label(*m_complete, "lab_numeber").setString(t); }
  void setRanking(uint32_t ranking) override {
    if (!m_bound) return setRankingText(*m_ranking, true, ranking);
    // The test for 0 uses the original value and the cap only affects what is printed: 1500000
    // shows as 999999.
    setRankingText(*m_ranking, ranking != 0, std::min(ranking, kRankingShownMax));
  }
  void setHighestRanking(uint32_t ranking) override {
    // Unlike setRanking, a value over the limit is not capped: on a bounded page 100 shows as a
    // number, while 101 shows the no-ranking text.
    setRankingText(*m_highest, !m_bound || (ranking >= 1 && ranking <= kHighestRankingShownMax), ranking);
  }
  void setWonCount(int32_t count) override { setCount(*m_won, count); }
  void setDanWonCount(int32_t count) override { setCount(*m_danWon, count); }

private:
  bool m_bound;
  tovix2d::Node* m_time = nullptr;
  tovix2d::Node* m_complete = nullptr;
  tovix2d::Node* m_ranking = nullptr;
  tovix2d::Node* m_highest = nullptr;
  tovix2d::Node* m_won = nullptr;
  tovix2d::Node* m_danWon = nullptr;
};

class Master01Impl final : public Master01 {
public:
  explicit Master01Impl(PartyPlate::ePartyType type) : m_type(type) {}

  InitializationParameter initializationParameter() override { return scene("kz_win_profile_master_01.ccreator"); }
  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    hidePager(tree);
    m_key = &captioned(tree, "node_key", 74, 81);
    m_rank = setupPartyRank(tree);
    m_row = PartyPlate::create(Tovix2dEx::child(tree, "node_mon_status"), m_type);
    // The game's event flag only decides the starting state; a later setKeyVisible overrides it.
    setKeyVisible(SynGame_GetEvtBitFlg(kMasterKeyFlag) != 0);
  }
  void setKey(const std::string& name, int32_t level) override {
    tovix2d::Label& comment = label(*m_key, "lab_comment");
    tovix2d::Label& unit = label(*m_key, "lab_unit");
    tovix2d::Label& value = label(*m_key, "lab_level");
    // Only the three labels follow the level. The block around them, with its caption, is
    // controlled by setKeyVisible, so setting a level does not bring back a hidden key. At level 0
    // the old texts stay in the hidden labels.
    const bool shown = level != 0;
    for (tovix2d::Label* l : {&comment, &unit, &value}) l->setVisible(shown);
    if (!shown) return;
    comment.setString(name);
    if (level < kKeyLevelStar) {
      value.setString(std::to_string(level));
      // Both branches set text colour and outline, because the label is reused: without this a
      // level below 100 set after a star would stay gold.
      value.setTextColor(tovix2d::Color4B(255, 255, 255, 255));
      value.enableOutline(tovix2d::Color4B(0, 0, 0, 255));
    } else {
      // The UTF-8 bytes of a single star character, which replaces the digits.
      value.setString("\xE2\x98\x85");
      value.setTextColor(tovix2d::Color4B(255, 240, 73, 255));
      value.enableOutline(tovix2d::Color4B(222, 172, 0, 255));
    }
  }
  void setKeyVisible(bool visible) override { m_key->setVisible(visible); }
  void setPartyPower(uint32_t power) override { m_rank->setPower(static_cast<int32_t>(power)); }
  void setMonsters(const MONSTER_INFO* monsters, int count) override { m_row->setMonsters(monsters, count); }
  void setMonsterCallback(MonsterCallback callback) override { m_row->setCallback(std::move(callback)); }
  void setLock(bool on, uint32_t bits) override { m_row->setLock(on, bits); }

private:
  PartyPlate::ePartyType m_type;
  tovix2d::Node* m_key = nullptr;
  tovix2d::RefPtr<Corvane::Menu::PartyRank> m_rank;
  std::unique_ptr<PartyPlate> m_row;
};

class Master02Impl final : public Master02 {
public:
  InitializationParameter initializationParameter() override { return scene("kz_win_profile_master_02.ccreator"); }
  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    hidePager(tree);
    m_rank = &captioned(tree, "node_rank", 74, 86);
    m_point = &captioned(tree, "node_rankpoint", 74, 87);
    m_time = &captioned(tree, "node_party_time", 7, 78);
    m_complete = &captioned(tree, "node_complete", 7, 79);
    m_won = &captioned(tree, "node_victory", 7, 82);
  }
  void setFameRank(uint32_t famePoints) override {
    using OnlineForeignMaster::Data::SaveAccessor::Profile;
    // Takes points and not a rank: the rank is worked out from them first and then turned into its
    // message. setFamePoint expects the same points.
    label(*m_rank, "lab_rank").setString(Profile::fameRankMessageForUTF8(Profile::fameRank(famePoints)));
  }
  void setFamePoint(uint32_t famePoints) override {
    Ui::setLabelNum(Tovix2dEx::child(*m_point, "lab_rankpoint"), static_cast<int>(famePoints));
  }
  void setPlayTime(uint32_t seconds) override { label(*m_time, "lab_number").setString(playTimeText(seconds)); }
  void setCompletion(const std::string& t) override { label(*m_complete, "lab_numeber").setString(t); }
  void setMasterWonCount(int32_t count) override { setCount(*m_won, count); }
  // Overwrites the labels with placeholders and keeps no state, so a setter called afterwards
  // makes its value visible again.
  void hideValues() override {
    label(*m_rank, "lab_rank").setString(text(4, 74, 76));
    label(*m_point, "lab_rankpoint").setString("?");
    label(*m_time, "lab_number").setString("???:??:??");
    label(*m_complete, "lab_numeber").setString("?");
    label(*m_won, "lab_number").setString("?");
  }

private:
  tovix2d::Node* m_rank = nullptr;
  tovix2d::Node* m_point = nullptr;
  tovix2d::Node* m_time = nullptr;
  tovix2d::Node* m_complete = nullptr;
  tovix2d::Node* m_won = nullptr;
};

// Pages through nodes it is given. Once a page view exists, paging goes to it; otherwise m_pages
// and m_current decide which page is visible. The scene of the second player page is loaded for
// its pager buttons and its container node.
class DetailsPageControl final : public Details {
public:
  explicit DetailsPageControl(tovix2d::Node& parent) : m_parent(&parent) {}
  ~DetailsPageControl() override {
    // Balances the retain() in setPages; m_pageView is a raw pointer, so nothing else gives that
    // reference back.
    if (m_pageView) m_pageView->release();
  }

  InitializationParameter initializationParameter() override { return scene("kz_win_profile_player_02.ccreator"); }
  void initializeCallback() override {
    tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
    // Everything else under the root belongs to the records page and would show behind the pages.
    for (tovix2d::Node* c : root.getChildren()) c->setVisible(c->getName() == "node_pager");
    tovix2d::Node& pager = Tovix2dEx::child(root, "node_pager");
    // Over the page view, which would take every touch on its pages, the pager buttons too.
    pager.setLocalZOrder(1);
    m_pager = Corvane::Menu::Control::Pager::create();
    m_pager->setup(&Tovix2dEx::child(pager, "node_btn_pager_l"), &Tovix2dEx::child(pager, "node_btn_pager_r"));
    m_pager->setCallbackLeft([this] { pageLeft(); });
    m_pager->setCallbackRight([this] { pageRight(); });
    m_view = &Tovix2dEx::child(nodeTree(), "node_win_profile");
    m_view->setVisible(true);
    // The container itself stays visible, since the page view is created in it; only its original
    // contents are hidden.
    for (tovix2d::Node* c : m_view->getChildren()) c->setVisible(false);
    // The control adds itself to the parent, at 100, so that its pager lies above plain pages,
    // which are added to the same parent at 0.
    addAdjusted(*m_parent, *this, 100);
  }

  void setPages(const std::vector<tovix2d::Node*>& pages, bool usePageView) override {
    if (usePageView) {
      if (m_pageView == nullptr) {
        m_pageView = Corvane::Menu::PageViewHelper::create(m_view, true, false);
        // Held beyond this call by an explicit reference, which the destructor releases.
        m_pageView->retain();
      } else {
        m_pageView->removeAllPages();
      }
      m_pageView->addPage(pages);
      // Applies the current lock again, so a view made while locked starts disabled.
      m_pageView->enable(m_lock == 0);
      return;
    }
    for (tovix2d::Node* page : pages) {
      // Null entries are left out, so page indices count only the real pages.
      if (page == nullptr) continue;
      // Plain pages are appended to those from earlier calls, whereas the page view branch empties
      // the view first.
      m_pages.push_back(page);
      addAdjusted(*m_parent, *page, 0);
    }
    m_current = 0;
    showCurrent();
  }

  void setLock(bool on, uint32_t bits) override {
    // Same scheme as in PartyPlateImpl: paging works again only when no bit is left. The pager
    // must exist, so initializeCallback has to come first.
    m_lock = on ? (m_lock | bits) : (m_lock & ~bits);
    m_pager->setPause(m_lock != 0, 1);
    if (m_pageView) m_pageView->enable(m_lock == 0);
  }

  // Scrolling the page view does not update m_current, so this follows plain paging only.
  int32_t currentPage() const override { return m_current; }

  void pageLeft() override {
    if (m_pageView) return m_pageView->scrollPrevPage();
    // Leaves before the sound and before the index arithmetic, which would give -1 for an empty
    // list.
    if (m_pages.empty()) return;
    Corvane::Menu::Se::playPageFeed();
    // Wraps around: with three pages, left from 0 goes to 2, and pageRight goes from 2 back to 0.
    m_current = m_current == 0 ? static_cast<int32_t>(m_pages.size()) - 1 : m_current - 1;
    showCurrent();
  }
  void pageRight() override {
    if (m_pageView) return m_pageView->scrollNextPage();
    if (m_pages.empty()) return;
    Corvane::Menu::Se::playPageFeed();
    m_current = m_current + 1 >= static_cast<int32_t>(m_pages.size()) ? 0 : m_current + 1;
    showCurrent();
  }

private:
  void showCurrent() {
    // Visibility is set on every page, so exactly one is shown whichever was visible before.
    for (size_t i = 0; i < m_pages.size(); ++i) m_pages[i]->setVisible(static_cast<int32_t>(i) == m_current);
  }

  tovix2d::Node* m_parent;
  std::unique_ptr<Corvane::Menu::Control::Pager> m_pager;
  tovix2d::Node* m_view = nullptr;
  Corvane::Menu::PageViewHelper* m_pageView = nullptr;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_pages;
  int32_t m_current = 0;
  uint32_t m_lock = 0;
};

}  // namespace

std::string playTimeText(uint32_t seconds) {
  // Only the hours are capped; minutes and seconds keep running. 3661 seconds give "1:01:01", and
  // 3600000 seconds, 1000 hours, give "999:00:00".
  const uint32_t hours = std::min<uint32_t>(seconds / 3600, 999);
  // The cap keeps the longest result at nine characters, as in "999:59:59", so it fits with its
  // terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%u:%02u:%02u", hours, seconds / 60 % 60, seconds % 60);
  return buffer;
}

std::unique_ptr<PartyPlate> PartyPlate::create(tovix2d::Node& page, ePartyType type) {
  return std::make_unique<PartyPlateImpl>(page, type);
}

tovix2d::RefPtr<Short> Short::create(tovix2d::Node& parent) {
  tovix2d::RefPtr<Short> s = Tovix2dEx::createNode<ShortImpl, Short>();
  // Attached to the parent here, unlike the data pages below, which are returned unattached for
  // the caller to place or pass to Details::setPages.
  addAdjusted(parent, *s, 0);
  return s;
}

tovix2d::RefPtr<PlayerData01> PlayerData01::create(PartyPlate::ePartyType type) {
  // The true hides rank and points on the standby rows; Player01 passes false and keeps them.
  return Tovix2dEx::createNode<PlayerRowPage<PlayerData01>, PlayerData01>(type, true);
}
tovix2d::RefPtr<Player01> Player01::create(PartyPlate::ePartyType type) {
  return Tovix2dEx::createNode<PlayerRowPage<Player01>, Player01>(type, false);
}
tovix2d::RefPtr<PlayerData02> PlayerData02::create() {
  // The true bounds the rankings; Player02 passes false.
  return Tovix2dEx::createNode<PlayerRecordsPage<PlayerData02>, PlayerData02>(true);
}
tovix2d::RefPtr<Player02> Player02::create() {
  return Tovix2dEx::createNode<PlayerRecordsPage<Player02>, Player02>(false);
}
tovix2d::RefPtr<Master01> Master01::create(PartyPlate::ePartyType type) {
  return Tovix2dEx::createNode<Master01Impl, Master01>(type);
}
tovix2d::RefPtr<Master02> Master02::create() { return Tovix2dEx::createNode<Master02Impl, Master02>(); }
tovix2d::RefPtr<Details> Details::create(tovix2d::Node& parent) {
  return Tovix2dEx::createNode<DetailsPageControl, Details>(parent);
}

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
