/*
 * Fills two summary pages with values read from the save and the game's counters. The player page
 * registers its labels with fill functions while it initialises, runs them in one pass, and from
 * then on rewrites just the play time on each update. Its button opens a 3D window and puts a hero
 * figure into it; the window's close callback then releases the figure and clears the page's
 * references. The record page writes its counters once and keeps no state of its own.
 */
#include "Corvane/Field/Menu/Library/Top/Pages.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Library/Top/ViewPlayer.h"
#include "Corvane/Field/Menu/Library/Window3D.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/InnerSaveData.h"
#include "GameData/MonsterPower.h"
#include "GameData/ProfileData.h"
#include "GameData/ProfileUtility.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "GameData/SynGameTally.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Top {

namespace {

// Party rank panels move left by one step more than their star count, while the top rank takes the
// fixed 288, which equals twelve steps.
constexpr float kRankStep = 24.0f;
constexpr float kRankTop = 288.0f;

void setText(tovix2d::Node& label, const std::string& text) { static_cast<tovix2d::Label&>(label).setString(text); }

// The saved player's name; empty without a save. The field is read within its bytes, with the
// end code behind them, cut at the last whole character.
std::string savedPlayerName() {
  // Without a backup operator, or when reading the save fails, the result is an empty string.
  PlayerData data{};
  if (!StaticInstance::mBackupOperator || !StaticInstance::mBackupOperator->GetSavedPlayerData(data)) return {};
  constexpr std::size_t n = sizeof data.player_name;
  // The two extra bytes hold the end code, so even a name that fills its whole field is terminated
  // for MsgCpyCut().
  unsigned char source[n + 2] = {};
  std::memcpy(source, data.player_name, n);
  source[n] = 0xE3;
  source[n + 1] = 0x1B;
  unsigned char text[n + 2] = {};
  MsgCpyCut(text, sizeof text, source);
  return Ui::Utils::mesToUtf8(text);
}

// Binding is a private base, so the page owns its label list. The list points at the page's own
// descendants, which must stay in place while the fills can run.
class PlayerImpl final : public Player, private Binding {
public:
  // An open window must not call back into a page that is gone.
  ~PlayerImpl() override {
    // The callback is cleared before close(), because close() could otherwise run the lambda that
    // changes m_window and m_figure during destruction.
    if (m_window) {
      m_window->setCloseCallback(nullptr);
      m_window->close();
    }
  }

  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_menu_player.ccreator"; }

  void initializeCallback() override {
    // The cast through int16_t sign-extends the player type before it becomes unsigned. Avatar 0
    // shows the first icon and any other id the second.
    const unsigned char avatar =
        Profile::Utility::AvatarIdOf(static_cast<unsigned>(static_cast<int16_t>(SynGame_GetPlayerType())));
    Tovix2dEx::child(*this, "spr_icon_player_01").setVisible(avatar == 0);
    Tovix2dEx::child(*this, "spr_icon_player_02").setVisible(avatar != 0);
    // The number is captured when the entry is added, so running the fill again writes the same
    // value. The name, title and play time fills read their source when they run.
    const auto number = [](int n) { return [n](tovix2d::Node& l) { setText(l, std::to_string(n)); }; };
    add(Tovix2dEx::child(*this, "node_player"), "lab_player_name",
        [](tovix2d::Node& l) { setText(l, savedPlayerName()); });
    add(Tovix2dEx::child(*this, "node_title_name"), "lab_title", [](tovix2d::Node& l) {
      const PROFILE_DATA* p = SynGame_GetProfileData();
      // Without profile data the title falls back to message number 0.
      setText(l, Ui::Utils::message(21, 3, p != nullptr ? p->playersPersonalData.trophy : 0));
    });
    add(Tovix2dEx::child(*this, "node_title_gold"), "lab_number", number(SynGame_GetTrophyRankFoundNum(2)));
    add(Tovix2dEx::child(*this, "node_title_silver"), "lab_number", number(SynGame_GetTrophyRankFoundNum(1)));
    add(Tovix2dEx::child(*this, "node_title_bronze"), "lab_number", number(SynGame_GetTrophyRankFoundNum(0)));
    add(Tovix2dEx::child(*this, "node_gold"), "lab_gold", number(SynGame_GetGold()));
    add(Tovix2dEx::child(*this, "node_play_time"), "lab_time", [](tovix2d::Node& l) { setText(l, playTimeText()); });
    // This fill adds a new panel to the node on each run, so the list is meant to run once per
    // page; a second pass would stack another panel.
    add(Tovix2dEx::child(*this, "node_party_rank"), "node_icon_rank", [](tovix2d::Node& node) {
      const int power = GetPartyPower();
      const int stars = GetPowerStar(power);
      tovix2d::RefPtr<Corvane::Menu::PartyRank> panel = Corvane::Menu::PartyRank::create();
      panel->setPower(power);
      node.addChild(panel.get());
      if (dynamic_cast<tovix2d::Scene*>(&node) == nullptr) Tovix2dEx::adjustPosition(*panel);
      // The shift comes after adjustPosition() because it is relative to the position set there.
      // With 3 stars the panel moves (3 + 1) x 24 = 96 to the left, at the top rank 288.
      const float left = IsMaxMonsterPowerRank(stars) ? kRankTop : static_cast<float>(stars + 1) * kRankStep;
      panel->setPositionX(panel->getPositionX() - left);
    });
    // The qualifier is needed: update(float) in this class hides the base's update() without
    // arguments.
    Binding::update();
    m_button = Corvane::Menu::Button::Basic::create();
    m_button->setup(&Tovix2dEx::child(*this, "spr_icon_monster_flame02"), 0,
                    [this](const Corvane::Menu::Button::CallbackInfo& info) { open3DWindow(info); });
    m_button->setEnable(true);
    scheduleUpdate();
  }

  // Writes the label directly instead of running the whole list, which would add another rank
  // panel on each update.
  void update(float) override {
    setText(Tovix2dEx::child(Tovix2dEx::child(*this, "node_play_time"), "lab_time"), playTimeText());
  }

  void disableButton() override {
    // The button exists only after initializeCallback(); before that the call does nothing.
    if (m_button) m_button->setEnable(false);
  }
  tovix2d::Node* figure() const override { return m_figure.get(); }

private:
  void open3DWindow(const Corvane::Menu::Button::CallbackInfo&) {
    tovix2d::RefPtr<Window3D> window = Window3D::createAndAddToFront2DLayer({Window3D::Close}, false);
    tovix2d::Node& area = Tovix2dEx::child(VOP_REF_OF_THROW(window->backdrop()), "node_player_mask_area");
    // A window that is still open is replaced. Its callback goes first, or closing it would
    // release the figure and clear m_window on behalf of the old window.
    if (m_window) {
      m_window->setCloseCallback(nullptr);
      m_window->close();
    }
    m_window = window;
    // Runs when the window closes: the model is released before the figure leaves its parent, and
    // figure() returns null from then on.
    window->setCloseCallback([this] {
      m_window = nullptr;
      if (!m_figure) return;
      m_figure->releaseModel();
      m_figure->removeFromParent();
      m_figure = nullptr;
    });
    // A figure is still held here when an open window was replaced, since that window's callback
    // never ran. It is detached before the pointer is overwritten.
    if (m_figure && m_figure->getParent() != nullptr) m_figure->removeFromParent();
    m_figure = ViewPlayer::create(area);
    area.addChild(m_figure.get());
    m_figure->changeClothes(SynGame_GetPlayerClothes());
  }

  tovix2d::RefPtr<ViewPlayer> m_figure;
  tovix2d::RefPtr<Window3D> m_window;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_button;
};

class RecordImpl final : public Record {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_menu_record.ccreator"; }

  void initializeCallback() override {
    // Pairs a row node with its counter; a row needs a "lab_number" child. Values are held as
    // unsigned short, so a row shows 0 to 65535.
    const std::pair<const char*, unsigned short> rows[] = {
        {"node_battle", SynGame_GetBattleWinCount()},     {"node_cooperation", SynGame_GetCooperationCount()},
        {"node_scout", SynGame_GetScoutSuccessCount()},   {"node_combination", SynGame_GetCouplingCount()},
        {"node_obtain", SynGame_GetKeyGetCount()},        {"node_clear", SynGame_GetKeyClearCount()}};
    for (const auto& [node, value] : rows) {
      setText(Tovix2dEx::child(Tovix2dEx::child(*this, node), "lab_number"), std::to_string(value));
    }
  }
};

}  // namespace

// Looks the child up at once and stores a plain pointer without keeping the node alive. The fill
// itself does not run until update().
void Binding::add(tovix2d::Node& parent, const std::string& name, Fill fill) {
  m_entries.emplace_back(&Tovix2dEx::child(parent, name), std::move(fill));
}

void Binding::update() const {
  for (const auto& [node, fill] : m_entries) fill(*node);
}

std::string playTimeText() {
  unsigned short h = 0;
  unsigned short m = 0;
  unsigned short s = 0;
  SynGame_GetPlayTime(&h, &m, &s);
  // The widths are minimums: 5 h, 7 min, 9 s gives "005:07:09". Three five-digit values need 18
  // bytes with the terminator, so 24 hold any unsigned short input.
  char text[24];
  std::snprintf(text, sizeof text, "%03d:%02d:%02d", h, m, s);
  return text;
}

tovix2d::RefPtr<Player> Player::create() { return Tovix2dEx::createNode<PlayerImpl, Player>(); }
tovix2d::RefPtr<Record> Record::create() { return Tovix2dEx::createNode<RecordImpl, Record>(); }

}  // namespace Top
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
