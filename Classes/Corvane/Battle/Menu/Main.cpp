/*
 * Drives the command menu of a battle turn, from the engine's request for a command to the handing
 * over of the answer. update() sees the request, slides the menu in and calls startOperation. A
 * tapped command either ends the input at once or starts one of the sequence runners, whose result
 * comes back through an on...Result method. What was chosen gathers in m_kind, m_orders and
 * m_scoutRecord, while items, tactics and party changes go to the engine as soon as their sequence
 * reports them. finishOperation slides the menu out, and handOver passes on the rest and makes the
 * menu ready for the next request.
 */
#include "Corvane/Battle/Menu/Main.h"

#include <vector>

#include "App/StaticInstance.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlTkg.h"
#include "Battle/Communication.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/InternalCallback.h"
#include "Corvane/Battle/Menu/Logic/Util.h"
#include "Corvane/Battle/Menu/Object/Monster.h"
#include "Corvane/Battle/Menu/Object/On3D.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Battle/Menu/TimeLimit.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/EventDispatcher.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace {

using BackButton = Corvane::Menu::Button::Back;
using Corvane::Menu::Button::CallbackInfo;
using Corvane::Menu::Button::eBehavior;
using Corvane::Menu::Window::NoticeWindow;
using Object::MainCommand;
using Object::Status;
using CommandType = MainCommand::eCommandType;

// The item that takes the whole turn: no fight, flight, orders or tactics while it is chosen.
constexpr int kItemWholeTurn = 411;
// Effect kind (byte 42 of the item row) of revival items: they also mark fallen monsters of a side.
constexpr int kEffectRevive = 3;
// A single bit of btl_flg, set or cleared by onTacticsResult without touching the other bits.
constexpr uint16_t kFlagReThink = 4;
// The engine's scouting answers.
constexpr int kScoutAllowed = 0;
constexpr int kScoutNotNow = 1;
constexpr int kScoutKeepFull = 5;

// The shift is done in 64 bits because rule numbers go above 31, such as 34.
bool rule(int bit) { return Btl_GetRule(1ull << bit) != 0; }
bool wholeTurnItem() { return BtlItem_GetItemNo() == kItemWholeTurn; }
bool timedBattle() { return Btl_GetBtlType() == 2 || Btl_GetBtlType() == 6; }

class MainImpl final : public Main {
public:
  MainImpl()
      : m_back(BackButton::create()),
        m_statusBack(BackButton::create()),
        m_help(Object::TextWindow::create()),
        m_listDark(Corvane::Menu::Utils::createInvalidateTouchLayerBlack()),
        m_selectDark(Corvane::Menu::Utils::createInvalidateTouchLayerBlack()),
        m_tactics(Logic::TacticsSequence::Runner::create()),
        m_order(Logic::OrderSequence::Runner::create()),
        m_scout(Logic::ScoutSequence::Runner::create()),
        m_item(Logic::ItemSequence::Runner::create()),
        m_escape(Logic::EscapeSequence::Runner::create()),
        m_member(Logic::MemberSequence::Runner::create()) {}

  ~MainImpl() override {
    // The warning listener may hang on the HUD layer instead of this node, and its callback
    // captures this, so it is removed by hand. The runners also hold callbacks into this object
    // and go before the other members.
    if (m_notice) m_notice->close();
    m_notice = nullptr;
    if (m_warningListener) m_warningListener->removeFromEventDispatcher();
    m_member.reset();
    m_escape.reset();
    m_item.reset();
    m_scout.reset();
    m_order.reset();
    m_tactics.reset();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/battle_menu/kz_menu_command.ccreator"; }

  std::shared_ptr<Object::On3D> getOn3D() override { return m_on3D; }

  // The order matters: the status plates, help window, back button and dark layers must exist
  // before they are gathered in the Objects that each runner receives. m_ready is set last, so
  // that update() does not answer a request before the setup is done.
  void setup() override {
    tovix2d::Node& tree = nodeTree();
    m_status = Status::create(&Tovix2dEx::child(tree, "node_monster"), [this]() -> Member* { return createPlate(); });
    m_status->setEnable(false, true);
    m_command = MainCommand::create(
        this, [this](const CallbackInfo& info) { onTapCommand(info); },
        [this](const CallbackInfo& info) { onRejectCommand(info); },
        [this](CommandType type) { return getCommandBehavior(type); }, MainCommand::layoutOfSave());
    m_command->setAutoDecideCallback([this] { onAutoDecide(); });
    m_command->setEnable(false);
    m_on3D = Object::On3D::create();
    m_on3D->setup(&Tovix2dEx::child(tree, "node_root"), this);
    m_hub = InternalCallback::create();
    m_hub->setStatus(m_status);

    addChild(m_back.get());
    m_back->setup();
    m_back->setVisible(false);
    m_back->enable(false);
    if (timedBattle()) m_time = addTimeLimit(*m_back);

    tovix2d::Node& helpPlace = Tovix2dEx::child(tree, "node_window_help");
    helpPlace.addChild(m_help.get());
    if (dynamic_cast<tovix2d::Scene*>(&helpPlace) == nullptr) Tovix2dEx::adjustPosition(*m_help);
    m_help->setVisible(false);

    m_listDark->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
    m_listDark->setIgnoreAnchorPointForPosition(false);
    // Placed behind the help window's node, so that darkening the list does not cover the help
    // text.
    Tovix2dEx::addChildBehindTarget(*m_listDark, helpPlace);
    m_listDark->setVisible(false);

    tovix2d::Node& area = Tovix2dEx::child(tree, "node_3d_area");
    m_selectDark->setContentSize(area.getContentSize());
    m_selectDark->setAnchorPoint(area.getAnchorPoint());
    m_selectDark->setIgnoreAnchorPointForPosition(area.isIgnoreAnchorPointForPosition());
    Tovix2dEx::addChildBehindTarget(*m_selectDark, area);
    // Placing it re-centres it on the parent; it must lie over the 3D area, not over the plates.
    m_selectDark->setPosition(area.getPosition());
    // The black board swallows every touch on the screen; while a plate is to be touched only
    // those on the 3D area may be kept from what lies behind.
    m_selectDark->getEventDispatcher()->removeEventListenersForTarget(m_selectDark.get());
    // This replaces the listeners just removed, and keeps touches on the 3D area from reaching
    // what lies behind.
    Tovix2dEx::EventListenerTouchOneByOne::create(*m_selectDark, 0)->setSwallowTouches(true);
    m_selectDark->setVisible(false);

    Logic::Objects objects;
    objects.status = m_status;
    objects.helpWindow = m_help.get();
    objects.backButton = m_back;
    objects.listDark = m_listDark;
    objects.menuRoot = this;
    objects.toDarkForSelectMonster.layer = m_selectDark;
    objects.toDarkForSelectMonster.node3d = &Tovix2dEx::child(tree, "node_3d");
    objects.toDarkForSelectMonster.wall = &Tovix2dEx::child(tree, "node_wall");

    m_tactics->setup(&tree, [this](bool d, const Logic::TacticsSequence::Result& r) { onTacticsResult(d, r); }, objects);
    m_order->setup(&tree, [this](bool d, const Logic::OrderSequence::Result& r) { onOrderResult(d, r); }, objects);
    m_scout->setup(&tree, [this](bool d, const Logic::ScoutSequence::Result& r) { onScoutResult(d, r); }, objects);
    m_item->setup(&tree, [this](bool d, const Logic::ItemSequence::Result& r) { onItemResult(d, r); }, objects);
    m_escape->setup(&tree, [this](bool d, const Logic::EscapeSequence::Result& r) { onEscapeResult(d, r); }, objects);
    m_member->setup(&tree, [this](bool d, const Logic::MemberSequence::Result& r) { onMemberResult(d, r); }, objects);

    setPlateCallback();
    m_ready = true;
  }

  // Runs once a frame. Nodes retired by callbacks since the last frame are released first, when
  // those callbacks have returned. While the member sequence runs it is updated in place of the
  // command panel, and the automatic fight is locked.
  int32_t update() override {
    m_retired.clear();
    if (BtlMain_GetCmdKind() == Request && m_ready) {
      // Cleared before the slide starts; otherwise the next frame would see the same request and
      // start the menu a second time.
      m_ready = false;
      m_on3D->screenIn([this] { startOperation(); });
    }
    if (m_member->isRunning()) {
      m_command->lockRandomBattle(true);
      m_member->update();
    } else {
      if (m_command->isAutoDecideIdle() || m_command->isRandomBattle()) {
        m_on3D->setSpeedEnable(false);
        // With m_ready false a turn's input is under way, so the plates are closed as well while
        // the command is decided automatically.
        if (!m_ready) {
          m_status->setEnable(false, true);
          setPlatesTapEnable(false);
        }
      }
      m_command->update();
    }
    m_on3D->update();
    if (BattleCommond::IsEndInputTime()) onInputTimeOver();
    if (BtlFin_GetFinMode() == 2) m_command->lockRandomBattle(true);
    return Base::update();
  }

  // May be called before setup() has made the command panel, hence the null check.
  void enable(bool flag) override {
    Base::enable(flag);
    if (m_command) m_command->lockRandomBattle(!flag);
  }

  // Tells the command panel whether a button runs, is greyed out or is rejected. It reads the
  // engine's state afresh on each call, so an item set a moment ago counts at once.
  eBehavior getCommandBehavior(CommandType type) const override {
    const auto off = [](bool disabled) { return disabled ? Corvane::Menu::Button::Disable : Corvane::Menu::Button::Execute; };
    switch (type) {
      case MainCommand::Fight:
        return off(wholeTurnItem());
      case MainCommand::Scout:
        switch (BtlSct_CheckScoutEnable(false)) {
          case kScoutAllowed:
            return off(Logic::Util::checkUseOtherThanMeet());
          case kScoutKeepFull:
            // Reject instead of Disable keeps the button answering: the press goes to
            // onRejectCommand, which shows why scouting is not possible.
            return Corvane::Menu::Button::Reject;
          case kScoutNotNow:
          default:
            return Corvane::Menu::Button::Disable;
        }
      case MainCommand::Item:
        return off(rule(34) || rule(1) || SynGame_GetItemHaveNum_occasion(1) == 0);
      case MainCommand::Escape:
        return off(rule(3) || wholeTurnItem() || rule(12));
      case MainCommand::Order:
        return off(wholeTurnItem() || rule(24) || rule(34));
      case MainCommand::Strategy:
        return off(wholeTurnItem() || rule(14) || rule(34));
      case MainCommand::Change: {
        // A change needs someone to swap: two or more in the party, or one in the party and at
        // least one on standby. A party of 1 with a standby of 0 is therefore refused, and with a
        // standby of 2 allowed. Rule 25 forbids it outright, and rule 26 allows it until
        // recordAlreadyChange has been called.
        const int party = BtlMns_GetPrtyNum(0);
        bool possible = (party > 1 || (party == 1 && BtlMns_GetPrtyNum(2) > 0)) && BtlTkg_UsedPartyChange(0) == 0 &&
                        !rule(25);
        if (possible && rule(26)) {
          const BattleMain* view = BattleMain::GetInstance();
          possible = view == nullptr || !view->isAlreadyChange();
        }
        return off(!possible);
      }
      default:
        return Corvane::Menu::Button::Execute;
    }
  }

  // Takes the same path as a real press, but getCommandBehavior is not asked here, so the caller
  // decides whether the command fits.
  void tapCommand(CommandType type) override { onTapCommand(CallbackInfo{static_cast<int32_t>(type)}); }
  void tapPlate(int side, int slot) override {
    if (const std::optional<Status::eSide> s = Status::toMenuValue(side)) openStatusWindow(*s, slot);
  }

  // Writes the picked tactics into the battle monsters and keeps them in step with the direct
  // orders. If the turn began with 2, picking 3 sets the flag and drops the ally's order. Picking
  // 2 again clears the flag, as no order is left. An ally that still has an order takes the other
  // branch even when the value is back at 2, so new tactics replace the order.
  void onTacticsResult(bool /*decided*/, const Logic::TacticsSequence::Result& result) override {
    returnToCommand();
    for (size_t i = 0; i < 4; ++i) {
      const int slot = static_cast<int>(i);
      BTLMNS* m = BtlMns_GetBtlMns(0, slot);
      if (result.tactics[i] == -1 || m == nullptr || !result.changed[i]) continue;
      m->prm.tactics = static_cast<uint8_t>(result.tactics[i]);
      if (m->prm.tactics == m->tactics_turn_init && m_orders.actions[i].isInvalid()) {
        m->btl_flg = static_cast<uint16_t>(m->btl_flg & ~kFlagReThink);
      } else {
        BtlAI_SetSecondEnable(0, slot);
        m->btl_flg = static_cast<uint16_t>(m->btl_flg | kFlagReThink);
        m_orders.actions[i].reset();
      }
    }
  }

  // Merges instead of replacing: an ally without a valid action in the new result keeps the order
  // it had before. The decided flag is not needed for this.
  void onOrderResult(bool /*decided*/, const Logic::OrderSequence::Result& result) override {
    returnToCommand();
    for (size_t i = 0; i < 4; ++i) {
      if (!result.actions[i].isInvalid()) m_orders.actions[i] = result.actions[i];
    }
    selectionLook();
  }

  void onScoutResult(bool decided, const Logic::ScoutSequence::Result& result) override {
    // Needed even when the run was decided, because the sequence has cleared the plate callback,
    // which must be back for the next turn. finishOperation then disables the commands again.
    returnToCommand();
    if (!decided) return;
    // Scouting takes the place of direct orders, so handOver finds none to pass on.
    m_orders.reset();
    m_scoutRecord = result;
    m_kind = Scout;
    finishOperation();
  }

  void onItemResult(bool /*decided*/, const Logic::ItemSequence::Result& result) override {
    // The former item is removed first in every case, so leaving the item sequence without a
    // decision also takes back an item set earlier in the turn.
    BtlItem_CleanData(false);
    m_status->setItemWaitAll(false);
    if (result.decided) {
      const ITEMTBL_STRC* row = Item_GetItemInfo(result.item);
      const int side = row != nullptr && row->unused49 != 0 ? 1 : 0;
      BtlItem_SetItem(static_cast<uint16_t>(result.item), static_cast<uint8_t>(side), static_cast<uint8_t>(result.target));
      const Status::eSide mark = side == 0 ? Status::Player : Status::Enemy;
      // Target 4 means the whole side, so each slot is marked by itself; 0 to 3 mark one plate.
      // With a revival item, a side with slots 0 and 1 standing and slot 2 fallen gets three
      // marks, with another item two.
      if (result.target == 4) {
        const bool revive = row != nullptr && row->effect_kind == kEffectRevive;
        for (int slot = 0; slot < 4; ++slot) {
          const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
          const bool fallen = m != nullptr && m->exist != 0 && m->info != nullptr && m->prm.death != 0;
          if (BtlMns_CheckExsit(m) || (revive && fallen)) m_status->setItemWait(mark, slot, true);
        }
      } else {
        m_status->setItemWait(mark, result.target, true);
      }
    }
    // Comes after BtlItem_SetItem because returnToCommand looks at the item now set to decide
    // whether the automatic fight may be unlocked.
    returnToCommand();
    selectionLook();
    if (wholeTurnItem()) {
      // The automatic fight is switched off as well as locked, so one already running does not go
      // on with this item set.
      m_command->setRandomBattle(false);
      m_command->lockRandomBattle(true);
    } else {
      m_command->lockRandomBattle(false);
    }
  }

  void onEscapeResult(bool /*decided*/, const Logic::EscapeSequence::Result& result) override {
    if (result.decided) {
      m_kind = Flee;
      finishOperation();
      return;
    }
    returnToCommand();
  }

  void onMemberResult(bool /*decided*/, const Logic::MemberSequence::Result& result) override {
    returnToCommand();
    if (!result.decided) {
      m_command->setEnable(true);
      return;
    }
    // The item and its marks are dropped before the new line-up is set, as they point at slots of
    // the old one.
    BtlItem_CleanData(false);
    m_status->setItemWaitAll(false);
    // This is what getCommandBehavior reads under rule 26 to refuse another change.
    if (BattleMain* view = BattleMain::GetInstance()) view->recordAlreadyChange();
    const auto& p = result.party;
    const auto& s = result.standby;
    BtlChg_SetNewParty(0, p[0], p[1], p[2], p[3]);
    // Side 2 is the standby party; both halves are handed over, so a monster moved from one to the
    // other is in neither twice nor missing as long as the result is consistent.
    BtlChg_SetNewParty(2, s[0], s[1], s[2], s[3]);
    m_kind = Change;
    finishOperation();
  }

  uint8_t commandKind() const override { return m_kind; }
  const Logic::OrderSequence::Result& orders() const override { return m_orders; }
  // True while the menu waits for the engine's next request, and false from the slide-in until
  // handOver, which includes the time in which the player chooses.
  bool isReadyForInput() const override { return m_ready; }
  MainCommand* commandPanel() const override { return m_command.get(); }
  Status* status() const override { return m_status.get(); }
  BackButton* backButton() const override { return m_back.get(); }
  tovix2d::Node* helpWindow() const override { return m_help.get(); }
  tovix2d::Node* statusWindow() const override { return m_statusWindow.get(); }
  // A button object exists from construction on, so the open window decides whether it is handed
  // out.
  BackButton* statusBackButton() const override { return m_statusWindow ? m_statusBack.get() : nullptr; }
  tovix2d::Node* noticeWindow() const override { return m_notice.get(); }
  Logic::MemberSequence::Runner& memberRunner() const override { return *m_member; }
  Logic::EscapeSequence::Runner& escapeRunner() const override { return *m_escape; }
  Logic::OrderSequence::Runner& orderRunner() const override { return *m_order; }

private:
  // m_plates keeps a reference, so the raw pointer returned stays valid for the life of the menu,
  // and setPlatesTapEnable can reach every plate.
  Member* createPlate() {
    tovix2d::RefPtr<Object::Monster> plate = Object::Monster::create();
    m_plates.push_back(plate);
    return plate.get();
  }

  void setPlatesTapEnable(bool enable) {
    for (const tovix2d::RefPtr<Object::Monster>& plate : m_plates) plate->setTapEnable(enable);
  }

  // The sequences put their own callback on the plates and clear it when done, so returnToCommand
  // calls this again to bring the status window back.
  void setPlateCallback() {
    m_status->setCallback([this](Status::eSide side, int slot) { openStatusWindow(side, slot); });
  }

  tovix2d::RefPtr<TimeLimit> addTimeLimit(BackButton& owner) {
    tovix2d::RefPtr<TimeLimit> time = TimeLimit::create();
    time->setup();
    // Sits to the left of the button by its own width. As a child of the button it is shown,
    // hidden and moved with it.
    time->setPosition(-time->getWindowSize().width, 0.0f);
    owner.addChild(time.get());
    return time;
  }

  void unlockAutoUnlessWholeTurnItem() {
    if (!wholeTurnItem()) m_command->lockRandomBattle(false);
  }

  // Starts a turn with nothing left from the last one. The order runner keeps its own copy of the
  // orders, so it is reset along with m_orders.
  void startOperation() {
    m_status->hideAllArrows();
    m_status->setEnable(true, false);
    setPlatesTapEnable(true);
    m_command->setEnable(true);
    m_command->hideCursorAll();
    m_on3D->setSpeedEnable(true);
    m_kind = None;
    m_orders.reset();
    m_scoutRecord.reset();
    m_order->resetResult();
    // Comes last: onAutoDecide does nothing while all commands are disabled, and the fight it taps
    // sets m_kind, which is cleared above.
    m_command->requestAutoDecide();
  }

  // The commands are disabled first, so a second press cannot start another sequence. They come
  // back through returnToCommand when the sequence reports its result.
  void onTapCommand(const CallbackInfo& info) {
    m_command->setEnable(false);
    Corvane::Menu::Se::playDecide();
    const auto type = static_cast<CommandType>(info.tag);
    switch (type) {
      case MainCommand::Fight:
        m_kind = Fight;
        finishOperation();
        return;
      case MainCommand::Order:
        // The orders given so far must be in the runner before it starts, so that they can be
        // shown and changed.
        m_order->setResult(m_orders);
        m_order->start();
        break;
      case MainCommand::Scout:
        m_scout->start();
        break;
      case MainCommand::Item:
        m_item->start();
        break;
      case MainCommand::Escape:
        m_escape->start();
        break;
      case MainCommand::Strategy:
        m_tactics->start();
        break;
      case MainCommand::Change:
        m_member->start();
        break;
      default:
        break;
    }
    // Escape leaves the lock of the automatic fight as it is; the other sequences hold it until
    // returnToCommand.
    if (type != MainCommand::Escape) m_command->lockRandomBattle(true);
    m_on3D->setSpeedEnable(false);
  }

  // Shows why scouting is refused while the keep is full, until a touch anywhere or the back
  // button closes it through closeWarning. Both ways lead to the same method, so whatever is
  // changed here must be undone there.
  void onRejectCommand(const CallbackInfo& info) {
    if (info.tag != MainCommand::Scout) return;
    m_command->setEnable(false);
    m_help->setText(Ui::Utils::message(1, 1, 7));
    m_help->setVisible(true);
    m_status->setEnable(false, false);
    m_back->enable(true);
    m_back->setVisible(true);
    m_command->lockRandomBattle(true);
    // The listener is made once and then switched on and off, so later warnings do not add a
    // second one.
    if (m_warningListener) {
      m_warningListener->setDisable(false, 1);
    } else {
      tovix2d::Node* layer = this;
      if (StaticInstance::mSceneRenderTree && StaticInstance::mSceneRenderTree->getHudLayer() != nullptr) {
        layer = StaticInstance::mSceneRenderTree->getHudLayer();
      }
      m_warningListener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
          Tovix2dEx::EventListenerTouchOneByOne::create(*layer, 0));
      m_warningListener->setCallbackCheckHit([](tovix2d::Touch*, tovix2d::Node*) { return true; });
      m_warningListener->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { closeWarning(); });
    }
    m_back->registTouchCallback([this](const CallbackInfo&) { closeWarning(); });
    Corvane::Menu::Se::playNG();
  }

  void closeWarning() {
    m_help->setVisible(false);
    m_status->setEnable(true, false);
    m_back->enable(false);
    m_back->setVisible(false);
    m_back->unregistTouchCallback();
    m_command->setEnable(true);
    Corvane::Menu::Se::playCancel();
    unlockAutoUnlessWholeTurnItem();
    // Disabled and not removed, as this may run inside the listener's own callback and the next
    // warning uses it again.
    if (m_warningListener) m_warningListener->setDisable(true, 1);
  }

  void openStatusWindow(Status::eSide side, int slot) {
    MONSTER_INFO record{};
    const BTLMNS* m = BtlMns_GetBtlMns(Status::toSynGameValue(side), slot);
    // Without a monster, or if its record cannot be built, the method leaves before anything on
    // the screen has changed.
    if (m == nullptr || !convertBtlmnsToMonster_Info(m, &record)) return;
    // Touching another plate while a window is open replaces that window.
    dropStatusWindow();
    m_statusRecord = record;
    m_statusWindow = Corvane::Menu::Window::TitleAndMonsterStatus::create(
        side == Status::Player ? Corvane::Menu::TitleAndMonsterStatus::Battle
                               : Corvane::Menu::TitleAndMonsterStatus::BattleEnemy);
    m_statusWindow->setCallbackTouch([this] { closeStatusWindow(); });
    m_statusWindow->setup();
    m_statusWindow->setMonster(m_statusRecord, boost::optional<const BTLMNS&>(*m));
    addChild(m_statusWindow.get());
    m_listDark->setVisible(true);
    m_command->setEnable(false);

    if (m_statusBack) m_statusBack->removeFromParent();
    // The old button may be in the middle of its own press, so it goes to m_retired and lives
    // until the next frame. A new one is made for each window.
    if (m_statusBack) m_retired.emplace_back(m_statusBack.get());
    m_statusBack = BackButton::create();
    m_statusBack->setup();
    m_statusBack->registTouchCallback([this](const CallbackInfo&) { closeStatusWindow(); });
    m_statusBack->enable(true);
    addChild(m_statusBack.get());
    const tovix2d::Size size = m_statusBack->getRootSize();
    // Half the button's size from the corner: a button of 120 by 60 is placed at (60, 30).
    m_statusBack->setPosition(size.width / 2.0f, size.height / 2.0f);
    if (timedBattle()) m_statusTime = addTimeLimit(*m_statusBack);

    m_on3D->setSpeedEnable(false);
    m_command->lockRandomBattle(true);
  }

  void closeStatusWindow() {
    // The window's touch and its back button both end up here; the second call finds no window and
    // does nothing, so the sound is not played twice.
    if (!m_statusWindow) return;
    dropStatusWindow();
    if (m_statusBack) {
      m_statusBack->removeFromParent();
      m_retired.emplace_back(m_statusBack.get());
      m_statusBack = nullptr;
    }
    m_statusTime = nullptr;
    m_listDark->setVisible(false);
    m_command->setEnable(true);
    m_on3D->setSpeedEnable(true);
    unlockAutoUnlessWholeTurnItem();
    Corvane::Menu::Se::playCancel();
  }

  // Closed from inside its own touch or its back button's press: kept until the next frame.
  void dropStatusWindow() {
    if (!m_statusWindow) return;
    m_statusWindow->removeFromParent();
    m_retired.emplace_back(m_statusWindow.get());
    m_statusWindow = nullptr;
  }

  // The common way back from a sequence: it undoes what onTapCommand switched off. The lock of the
  // automatic fight is lifted only if no whole-turn item is set, so the item must be up to date
  // before the call.
  void returnToCommand() {
    m_command->setEnable(true);
    m_command->hideCursorAll();
    setPlateCallback();
    m_status->setEnable(true, false);
    m_on3D->setSpeedEnable(true);
    unlockAutoUnlessWholeTurnItem();
  }

  // Highlights the command that fits what is already set. Meat comes before the orders: with meat
  // set and all allies ordered, Scout is marked and not Fight.
  void selectionLook() {
    const int item = BtlItem_GetItemNo();
    if (BtlItem_CheckActItem() && Logic::Util::isMeat(item)) {
      m_command->select(MainCommand::Scout);
    } else if (Logic::OrderSequence::isInputedAllMember(m_orders)) {
      m_command->select(MainCommand::Fight);
    } else {
      m_command->setSelectedAll(false);
    }
  }

  // Open steps are cancelled first, so that their results return to the commands and enable them
  // again. If all commands are still disabled afterwards, the escape runner is told of the time
  // limit; otherwise the turn goes on as a fight.
  void onInputTimeOver() {
    if (m_back->isVisible()) m_back->callCancel();
    if (m_statusWindow && m_statusBack && m_statusBack->isVisible()) m_statusBack->callCancel();
    if (m_command->isAllDisabled()) {
      m_escape->timeLimit();
      return;
    }
    m_command->setCursor(MainCommand::Fight, true);
    tapCommand(MainCommand::Fight);
    Communication::BattleCmdTimeOut();
    // The check of m_notice keeps a second notice from being stacked on one still open. Closing it
    // resets the time-out state, so it can appear again later.
    if (Communication::BattleCmdTimeOutLimitation() && !m_notice) {
      m_notice = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
      m_notice->setText("入力が無かったので\nコマンドをスキップしています。");
      m_notice->setCallbackClose([this] {
        m_notice = nullptr;
        Communication::BattleCmdTimeOutReset();
      });
    }
  }

  void onAutoDecide() {
    if (m_command->isAllDisabled()) return;
    m_command->setCursor(MainCommand::Fight, true);
    tapCommand(MainCommand::Fight);
  }

  // Callers set m_kind first. Input is closed at once, but the engine hears of the choice only
  // when the slide-out has ended and handOver runs.
  void finishOperation() {
    m_status->setEnable(false, true);
    m_command->setEnable(false);
    setPlatesTapEnable(false);
    m_on3D->screenOut([this] { handOver(); });
  }

  // Passes the collected choices to the engine, then empties them for the next turn. Orders
  // without a valid action, or whose ally is no longer in its slot, are skipped.
  void handOver() {
    BtlMain_SetCmdKind(m_kind);
    for (const Logic::OrderSequence::Result::Action& a : m_orders.actions) {
      if (a.isInvalid() || BtlMns_GetBtlMns(0, a.member) == nullptr) continue;
      const std::optional<Status::eSide> target = Status::toMenuValue(a.targetSide);
      // A side the menu does not know becomes -1, while the slot is passed on as it is, including
      // 5 for no single target.
      const int side = target ? Status::toSynGameValue(*target) : -1;
      BtlAI_SetBtlAiAllyTbl(a.member, a.act, side, a.targetSlot);
    }
    // The flag must be tested, since reset() leaves the target of an earlier scouting in the
    // record.
    if (m_scoutRecord.decided) BtlSct_SetTargetPartyNo(m_scoutRecord.target);
    m_kind = None;
    m_orders.reset();
    m_scoutRecord.reset();
    m_command->setSelectedAll(false);
    // From here on update() answers the next request.
    m_ready = true;
  }

  std::shared_ptr<MainCommand> m_command;
  uint8_t m_kind = None;
  Logic::OrderSequence::Result m_orders{};
  Logic::ScoutSequence::Result m_scoutRecord{};
  // Guards the start of a turn: set by setup() and handOver, cleared when the slide-in begins.
  bool m_ready = false;
  std::shared_ptr<Status> m_status;
  std::vector<tovix2d::RefPtr<Object::Monster>> m_plates;
  std::shared_ptr<InternalCallback> m_hub;
  std::shared_ptr<Object::On3D> m_on3D;
  tovix2d::RefPtr<BackButton> m_back;
  tovix2d::RefPtr<BackButton> m_statusBack;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_warningListener;
  tovix2d::RefPtr<TimeLimit> m_time;
  tovix2d::RefPtr<TimeLimit> m_statusTime;
  tovix2d::RefPtr<NoticeWindow> m_notice;
  tovix2d::RefPtr<Object::TextWindow> m_help;
  tovix2d::RefPtr<tovix2d::Node> m_listDark;
  tovix2d::RefPtr<tovix2d::Node> m_selectDark;
  tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> m_statusWindow;
  // Kept as a member so that the record given to the status window outlives openStatusWindow.
  MONSTER_INFO m_statusRecord{};
  // Windows and buttons closed from inside their own callbacks.
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_retired;
  std::shared_ptr<Logic::TacticsSequence::Runner> m_tactics;
  std::shared_ptr<Logic::OrderSequence::Runner> m_order;
  std::shared_ptr<Logic::ScoutSequence::Runner> m_scout;
  std::shared_ptr<Logic::ItemSequence::Runner> m_item;
  std::shared_ptr<Logic::EscapeSequence::Runner> m_escape;
  std::shared_ptr<Logic::MemberSequence::Runner> m_member;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
