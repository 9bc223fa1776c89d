/*
 * Runs the field's touch display: it routes fingers to the stick, camera, map and gesture wheel,
 * opens menus from the icon buttons, and keeps the toggles, battery, clock and tutorials up to
 * date. Touch callbacks store their results in the plain controls and in flags such as m_autoRun
 * and m_openMenu; update() picks these up once a frame and redraws what changed. Opening a menu
 * disables the display, stops the field and records the kind in m_openMenu. The first update that
 * finds such a kind treats the menu as closed, restarts the field and carries out the result the
 * menu left. setup() has to run first, because it fills the node pointers the other methods use.
 */
#include "Corvane/Field/Menu/Top/Main.h"

#include "Corvane/Field/Menu/Top/Gesture/TypeA.h"
#include "Corvane/Field/Menu/Top/NaviMap.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "App/StaticInstance.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Field/Menu/ChangeParty.h"
#include "Corvane/Field/Menu/DodozMenu.h"
#include "Corvane/Field/Menu/Object/Battery.h"
#include "Corvane/Field/Menu/Shortcut/ShortcutRegist.h"
#include "Corvane/Field/Menu/Skill/DodozData.h"
#include "Corvane/Field/Menu/Window/RootMenu.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Icon/FieldMenuIcon.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/TutorialWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "Script/sScript.h"
#include "Corvane/System/Viewport.h"
#include "Mobile/Animation/Camera.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

// Covers the plain controls; the scene-backed display overrides this and calls it in the middle of
// its own reset.
void Main::resetTouch() {
  m_stick.resetTouch();
  m_cameraPad.resetTouch();
}

// Without a scene there is nothing to redraw, so the refresh request is ignored here.
void Main::setAutoRun(bool on, bool /*refreshNow*/) { m_autoRun = on; }

void Main::updateControls(float dt, bool enableTouch) {
  // Before the stick's update ends the tap of the finger lifted since the last frame.
  m_stick.updateTapForAutoRun(isAutoRun());
  m_stick.update(enableTouch);
  m_cameraPad.update(dt);
}

namespace {

using Corvane::Menu::Icon::FieldMenuIcon;

constexpr int kFlagRura = 84;
constexpr int kFlagRuraRefused = 611;
// The walk, gesture and auto-battle flags mark the field tutorials as seen. The last two also
// decide whether the gesture wheel and the auto-battle toggle are shown.
constexpr int kFlagTutorialWalk = 1620;
constexpr int kFlagGesture = 1621;
constexpr int kFlagAutoBattle = 1623;
constexpr int kFlagClockHidden = 1705;
constexpr int kBackKeyLevel = 1;
// In these two player states the stick and the toggles keep working although the input does not
// report itself ready for menus.
constexpr int kPlayerStateLadder = 5;
constexpr int kPlayerStateHole = 16;
// No shortcut is registered: a tap on the button then opens the registration screen.
constexpr uint16_t kShortcutNone = 0xFFFF;
constexpr uint16_t kShortcutRecovery = 11;
constexpr const char* kToggleOff = "btn_autobattle_01.png";
constexpr const char* kToggleOn = "btn_autobattle_02.png";
// Indexed by the shortcut id, 0 to 11; kShortcutRecovery is the last entry. updateShortcutIcon()
// checks the range before it reads the table.
constexpr const char* kShortcutSprites[12] = {
    "btn_menu_item_01.png",   "btn_menu_technique_01.png",     "btn_menu_equip_01.png",
    "btn_menu_strategy_01.png", "btn_menu_skill_01.png",       "btn_menu_travel_01.png",
    "btn_menu_configuration_01.png", "btn_menu_library_01.png", "btn_menu_save_01.png",
    "btn_menu_communication_01.png", "btn_menu_technique_player_01.png", "btn_menu_recovery_01.png",
};

// The values index m_icons and m_listeners. The two toggles have to stay next to each other in
// this order, because m_toggles is indexed by id - IconAutoRun: 4 - 4 = 0 for auto-run and 5 - 4 =
// 1 for auto-battle.
enum eIcon : int { IconMenu = 0, IconParty, IconRura, IconCustom, IconAutoRun, IconAutoBattle, IconNum };

// Null while no field exists, so callers test it or rely on inputTaskActive() having done so.
FieldMain* field() { return StaticInstance::mFieldMain.get(); }
bool flag(int n) { return SynGame_GetEvtBitFlg(n) != 0; }
// Only the low byte counts: a stored 0x109 reads as 9.
int numFlag(int n) { return SynGame_GetEvtNumFlg(n) & 0xFF; }
bool scriptRuns() { return StaticInstance::mScript && StaticInstance::mScript->IsRunning(); }
uint16_t registeredShortcut() { return static_cast<uint16_t>(SynGame_GetPlayerInfo()->shortcutTag); }

// A true result guarantees both field() and its input, which is why the checks below dereference
// them without testing again.
bool inputTaskActive() {
  const FieldMain* f = field();
  return f != nullptr && f->IsInputTaskActive() && f->GetInput() != nullptr;
}

// The field takes a menu now: its input runs and is touchable, no script, no busy player, no
// encounter on its way.
bool acceptsMenu() {
  if (!inputTaskActive() || scriptRuns()) return false;
  const FieldMain& f = *field();
  if (!f.GetInput()->IsMenuReady()) return false;
  if (const FieldPlayer* p = f.GetPlayer(); p != nullptr && p->IsBusy()) return false;
  return !f.IsDuringEncountWait();
}

// The toggles' refusal: an untouchable input outside a ladder or hole, a busy player, or an
// encounter on its way.
bool togglesRefused() {
  // With no running input there is nothing to refuse. A missing player counts as state 0, which is
  // neither ladder nor hole, so an input that is not ready then refuses.
  if (!inputTaskActive()) return false;
  const FieldMain& f = *field();
  const FieldPlayer* p = f.GetPlayer();
  const int32_t state = p != nullptr ? p->mState : 0;
  if (!f.GetInput()->IsMenuReady() && state != kPlayerStateHole && state != kPlayerStateLadder) return true;
  if (p != nullptr && p->IsBusy()) return true;
  return f.IsDuringEncountWait();
}

// The field's input runs and takes touches.
bool acceptsTouch() { return inputTaskActive() && field()->GetInput()->IsMenuReady(); }

// False when no input runs, so the buttons' hit tests do not take a missing field for an action in
// progress.
bool inInputState(int state) { return inputTaskActive() && field()->GetInput()->GetInputState() == state; }

// A custom key in quest mode 0, a network key or an end-contents key: a teleport leaves the world.
bool teleportLeavesKeyWorld(const FieldKey* key) {
  // A custom key is decided by its quest mode alone, and one without a calculator counts as mode
  // 0. The network and end-contents tests are reached just by keys that are not custom.
  if (key == nullptr || !key->IsUse()) return false;
  if (key->IsCustomKey()) {
    const FieldCustomKeyCalculator* calc = key->GetCustomKeyCalculator();
    return calc == nullptr || calc->GetQuestMode() == 0;
  }
  return key->IsNetworkKey() || key->IsEndContentsKey();
}

// Accepts null so that optional scene nodes need no test at each call.
void show(tovix2d::Node* node, bool visible) {
  if (node != nullptr) node->setVisible(visible);
}
bool shown(const tovix2d::Node* node) { return node != nullptr && node->isVisible(); }

void setText(tovix2d::Node& parent, const char* name, const std::string& text) {
  if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(parent, name)) label->setString(text);
}

// The ray of a screen point through the field camera's view: from the near plane towards the
// far one. False when the field has no camera.
bool touchRay(const FieldMain& f, const tovix2d::Vec2& location, Corvane::Field::Ray* ray) {
  // Each link from the field to the engine camera may be missing, and the next is read only when
  // the one before it exists.
  const FieldCamera* camera = f.GetCamera();
  const Vop::Mobile::Base::CameraBase* base = camera != nullptr ? camera->GetCameraBase() : nullptr;
  const tovix2d::Camera* engine = base != nullptr ? base->GetEngineCamera() : nullptr;
  if (engine == nullptr) return false;
  const tovix2d::Rect rect = System::Viewport::getVisible3DRect();
  // The touch is moved into the 3D view's own coordinates before unprojecting: with the view
  // starting at x = 100, a touch at 500 becomes 400.
  const tovix2d::Vec2 p = location - rect.origin;
  tovix2d::Vec3 nearPoint;
  tovix2d::Vec3 farPoint;
  if (!engine->unproject(rect.size, tovix2d::Vec3(p.x, p.y, -1.0f), &nearPoint) ||
      !engine->unproject(rect.size, tovix2d::Vec3(p.x, p.y, 1.0f), &farPoint)) {
    return false;
  }
  tovix2d::Vec3 dir = farPoint - nearPoint;
  const float len = dir.length();
  // Two equal points give no direction, and dividing by a zero length would spoil the ray. The
  // output is written after this test, so a failed call leaves it untouched.
  if (len == 0.0f) return false;
  ray->origin = nearPoint;
  ray->direction = dir / len;
  return true;
}

// One entry per button. The disabled value starts at 1 and is refreshed and read for the two
// toggles; the other buttons are judged when they are tapped.
struct IconInfo {
  int32_t id = 0;
  tovix2d::Node* node = nullptr;
  uint8_t disabled = 1;
};

// The node pointers refer to children of this display's own scene tree and are not owned. Those
// found with findChild may be null and are tested before use.
class FieldMenuTopMainImpl final : public Main {
public:
  FieldMenuTopMainImpl() : m_backKey(System::BackKeyCallback::create()) {}
  ~FieldMenuTopMainImpl() override {
    // The back key callback captures this, so it goes first; the listeners follow so that no touch
    // reaches a half-destroyed display.
    m_backKey.reset();
    for (auto& l : m_cameraListeners) l->removeFromEventDispatcher();
    if (m_stickListener) m_stickListener->removeFromEventDispatcher();
    if (m_tapListener) m_tapListener->removeFromEventDispatcher();
    if (m_touchNode) m_touchNode->removeFromParent();
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  // The order matters: the button and toggle listeners have to exist before the map receives them
  // as priority listeners, and the icon entries have to be numbered before the buttons are
  // created, since createButtonCommon() stores its listener under info.id.
  void setup() override {
    tovix2d::Node& tree = *this;
    setupControls(Tovix2dEx::child(tree, "node_root"));
    m_navi = NaviMap::create(Tovix2dEx::child(tree, "node_map_area"), Tovix2dEx::child(tree, "node_map_location"),
                             animationManager());
    m_navi->createDarkFilter(*this);
    m_navi->resetMapScene();
    m_gestureNode = &Tovix2dEx::child(tree, "node_btn_gesture_A");
    Gesture::TypeA::Links wheel;
    // The wheel takes a finger only while the player could make the gesture.
    wheel.enableTouch = [] { return acceptsTouch() && field()->GetInput()->IsGestureReady(); };
    wheel.inAction = [] { return inInputState(FieldInput::STATE_ACTION); };
    // A gesture interrupts a run by pausing it. While auto-run is off already the wheel changes
    // nothing here.
    wheel.performed = [this] {
      if (!isAutoRun()) return;
      setAutoRun(false, true);
      setAutoRunPaused(true);
    };
    m_gestureWheel = Gesture::TypeA::create(*m_gestureNode, animationManager(), std::move(wheel));
    // A plain pointer for the base class; m_gestureWheel keeps the ownership.
    m_wheel = m_gestureWheel.get();
    m_batteryNode = &Tovix2dEx::child(tree, "node_battery");
    m_clockNode = &Tovix2dEx::child(tree, "node_clock");
    // With no time recorded, the first drawClock() is sure to write the labels.
    m_clockShownAt.reset();
    m_battery = std::make_unique<Object::Battery>();
    drawBattery(true);

    for (int i = 0; i < IconNum; ++i) m_icons[i] = IconInfo{i, nullptr, 1};
    // Read once at setup: the party and shortcut buttons keep the visibility chosen here, while
    // the travel button is checked again on each update.
    const bool keepsMonster = SynGame_GetMonsterNum() > 0;
    createButtonCommon(m_icons[IconMenu], "node_menu", true, [this] { openRootMenu(); });
    m_backKey->set(
        [this] {
          // The back key opens the root menu under the same limits as the button: it does nothing
          // while the button's listener has a disable bit set or the input is in its action state.
          if (m_listeners[IconMenu] != nullptr && m_listeners[IconMenu]->disableBits() == 0 && !inInputState(FieldInput::STATE_ACTION)) {
            openRootMenu();
          }
        },
        kBackKeyLevel);
    createButtonCommon(m_icons[IconParty], "node_party", keepsMonster,
                       [this] { openMenu(OpenChangeParty, ChangeParty::create(0)); });
    createButtonCommon(m_icons[IconRura], "node_rura", ruraShown(), [this] { onRura(); });
    createButtonCommon(m_icons[IconCustom], "node_custom", keepsMonster, [this] { onShortcut(); });
    updateShortcutIcon(registeredShortcut());
    if (m_listeners[IconCustom] != nullptr) m_listeners[IconCustom]->setDisable(false, ~0);

    setupToggle(IconAutoRun, "node_btn_auto_run", [this] { onAutoRun(); });
    setupToggle(IconAutoBattle, "node_btn_auto_battle", [this] { onAutoBattle(); });

    m_filter = &Tovix2dEx::child(tree, "node_top_filter");
    // Children of the filter follow its opacity, so a fade of this one node fades them too.
    m_filter->setCascadeOpacityEnabled(true);
    m_filter->setVisible(false);
    m_filter->setOpacity(0);

    updateAutoRunDisplay(false);
    updateAutoBattleDisplay();

    // Has to follow setupToggle(), which fills these two entries.
    m_navi->setPriorityListeners({m_listeners[IconAutoRun], m_listeners[IconAutoBattle]});

    m_touchNode = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touchNode->setCallbackBegan([this](tovix2d::Touch* touch, tovix2d::Node*) {
      if (touch == nullptr) return;
      m_stick.cancelTouch();
      m_cameraPad.cancelTouch();
      if (m_navi) m_navi->cancelTouch(*touch);
      if (m_gestureWheel) m_gestureWheel->cancelTouch();
    });
    m_touchNode->setCallbackEndedOrCanceled([this](tovix2d::Touch*, tovix2d::Node*) {
      m_stick.endCancelTouch();
      m_cameraPad.endCancelTouch();
      if (m_navi) m_navi->endCancelTouch();
      if (m_gestureWheel) m_gestureWheel->endCancelTouch();
    });
    addChild(m_touchNode.get());
    setupScreenTapArea(Tovix2dEx::child(tree, "node_screen_tap_area"));

    m_menuId = 1;
    m_closeTargetId = 1;
    m_openEffect = 0;
    m_closeEffect = 0;
    m_forceBackButton = false;
    m_subMenuResult.Reset();
  }

  // The back key follows the display, so that it cannot open a second root menu while another menu
  // lies on top.
  void enable(bool on) override {
    Main::enable(on);
    if (on) {
      m_backKey->enable();
    } else {
      m_backKey->disable();
    }
  }

  // The controls run first, so the rest of the frame sees this frame's stick state. The wheel is
  // updated after its visibility is set, and m_openMenu is handled last, once the buttons have
  // been refreshed.
  int32_t update() override {
    const float dt = tovix2d::Director::getInstance()->getDeltaTime();
    updateControlNodes(dt);
    checkTutorial();
    show(m_gestureNode, flag(kFlagGesture));
    if (m_gestureWheel) m_gestureWheel->update();
    if (m_navi) m_navi->update();
    // The second half of a map reset asked for by a submenu: the update that handles the closed
    // menu sets OpenResetMapScene, the next one resets the map here and then goes on as OpenNone.
    if (m_openMenu == OpenResetMapScene) {
      if (m_navi) m_navi->resetMapScene();
      m_openMenu = OpenNone;
    }
    refreshButtonStates();
    updateRuraButton();
    drawBattery(false, dt);
    drawClock();
    switch (m_openMenu) {
      case OpenNone:
        updateAutoRunDisplay(false);
        updateAutoBattleDisplay();
        break;
      case OpenRootMenu:
      case OpenDodoz:
      case OpenChangeParty:
      case 4:  // no opener sets it; it ends like the others
      case OpenShortcut:
        // The menu may have registered another shortcut, so the icon is read again.
        updateShortcutIcon(registeredShortcut());
        // Cleared before the result is acted on, so that a value set during that work survives;
        // the pending map reset below waits if one was.
        m_openMenu = OpenNone;
        if (FieldMain* f = field()) {
          // The field has to run again before the result is applied, because openMenu() stopped it
          // with eSTOP_ALL.
          f->Stop(FieldMain::eSTOP_NONE);
          actOnSubMenuResult(*f);
        }
        // Emptied once handled, otherwise the next menu to close would repeat the same teleport or
        // skill.
        m_subMenuResult.Reset();
        if (m_resetMapScenePending && m_openMenu == OpenNone) {
          m_resetMapScenePending = false;
          m_openMenu = OpenResetMapScene;
        }
        break;
      default:
        break;
    }
    return 0;
  }

  // Before setup the labels do not exist and just the flag is stored. A refresh asked for here is
  // silent; without one, the next update draws the change with its sound.
  void setAutoRun(bool on, bool refreshNow) override {
    m_autoRun = on;
    if (refreshNow && m_toggles[0].labOn != nullptr) updateAutoRunDisplay(true);
  }

  void resetTouch() override {
    for (const char* name : {"node_btn_auto_run", "node_btn_auto_battle", "node_menu", "node_party", "node_rura", "node_custom"}) {
      if (tovix2d::Node* node = Tovix2dEx::findChild<tovix2d::Node>(*this, name)) Corvane::Menu::Button::Utility::runEndedTouchAction(*node);
    }
    // Read before the base class resets the stick, since afterwards it no longer counts as active
    // and the pad would keep its pressed look.
    const bool padActive = m_stick.isActive();
    Main::resetTouch();
    if (padActive && m_pad != nullptr) padReleaseLook();
    // A finger that stays down is forgotten: when it moves or lifts later, its id is not found and
    // the callbacks ignore it.
    m_cameraTouches.clear();
    if (m_cameraIdle != nullptr) cameraLook(false);
    if (m_gestureWheel) m_gestureWheel->resetTouch();
    if (m_navi) m_navi->resetTouch();
  }

  NaviMap* getNaviMap() override { return m_navi.get(); }
  void setFilterVisible(bool visible) override { show(m_filter, visible); }
  // The fades change opacity alone. The filter is hidden by setup(), so it also needs
  // setFilterVisible(true) to be seen.
  void fadeInFilter(float seconds) override { fadeFilter(0, 255, seconds); }
  void fadeOutFilter(float seconds) override { fadeFilter(255, 0, seconds); }
  // A missing filter counts as done, so a caller waiting for the fade is not held up.
  bool isFilterFadeDone() const override { return m_filter == nullptr || m_filter->getNumberOfRunningActions() == 0; }
  bool isTouching() const override { return m_touchNode && m_touchNode->isTouching(); }

private:
  // The visibility of the two labels is the record of what the toggle currently shows; the display
  // methods compare it with the real state and redraw on a difference.
  struct Toggle {
    tovix2d::Node* labOn = nullptr;
    tovix2d::Node* labOff = nullptr;
    tovix2d::Sprite* sprite = nullptr;
  };

  // The visible argument sets the starting state. The hit test refuses fingers while the input is
  // in its action state, so the button does not react at all then, not even with the refusal
  // sound.
  void createButtonCommon(IconInfo& info, const char* name, bool visible, std::function<void()> tap) {
    tovix2d::Node& node = Tovix2dEx::child(*this, name);
    info.node = &node;
    node.setVisible(visible);
    Tovix2dEx::EventListenerTouchOneByOne* listener =
        Corvane::Menu::Button::Utility::createAndAddEventListener(node, [tap = std::move(tap)](tovix2d::Node&) { tap(); });
    if (listener != nullptr) {
      listener->setCallbackCheckHit([&node](tovix2d::Touch* touch, tovix2d::Node*) {
        return !inInputState(FieldInput::STATE_ACTION) && touch != nullptr && Tovix2dEx::isContains(node, *touch);
      });
    }
    m_listeners[info.id] = listener;
  }

  void setupToggle(int id, const char* name, std::function<void()> tap) {
    tovix2d::Node& node = Tovix2dEx::child(*this, name);
    node.setVisible(true);
    m_icons[id].node = &node;
    auto& sprite = Tovix2dEx::child<tovix2d::Sprite>(node, "spr_btn");
    Tovix2dEx::EventListenerTouchOneByOne* listener = Corvane::Menu::Button::Utility::createAndAddEventListener(
        node, sprite, [tap = std::move(tap)](tovix2d::Node&) { tap(); });
    if (listener != nullptr) {
      // Tests the sprite and not the whole node, and reads the disabled value at touch time, so
      // the latest refreshButtonStates() decides.
      listener->setCallbackCheckHit([this, id, &sprite](tovix2d::Touch* touch, tovix2d::Node*) {
        return m_icons[id].disabled == 0 && !inInputState(FieldInput::STATE_ACTION) && touch != nullptr &&
               Tovix2dEx::isContains(sprite, *touch);
      });
    }
    m_listeners[id] = listener;
    show(Tovix2dEx::findChild<tovix2d::Node>(node, "spr_btn_on"), false);
    Ui::Utils::changeSprite(sprite, kToggleOff);
    // Turns the icon id into 0 for auto-run or 1 for auto-battle.
    Toggle& t = m_toggles[id - IconAutoRun];
    t.sprite = &sprite;
    t.labOn = Tovix2dEx::findChild<tovix2d::Node>(node, "node_lab_on");
    t.labOff = Tovix2dEx::findChild<tovix2d::Node>(node, "node_lab_off");
    show(t.labOn, false);
    show(t.labOff, true);
  }

  void openRootMenu() { openMenu(OpenRootMenu, Window::RootMenu::create()); }

  // The menu is already created when it arrives here; on a refusal nothing else has changed and
  // the reference simply goes out of scope.
  void openMenu(eOpenMenu kind, tovix2d::RefPtr<Corvane::Menu::Base> menu) {
    if (!acceptsMenu()) {
      Corvane::Menu::Se::playNG();
      return;
    }
    // The pause is cleared as well, otherwise the toggle would still show as on after the menu
    // closes.
    m_autoRunPaused = false;
    setAutoRun(false, true);
    Corvane::Menu::Se::playDecide();
    enable(false);
    m_openMenu = kind;
    if (menu) {
      setPushedSettings(*menu);
      if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(menu);
    }
    // acceptsMenu() has proved that the field exists. It stays stopped until update() handles the
    // m_openMenu value set above.
    field()->Stop(FieldMain::eSTOP_ALL);
  }

  bool ruraShown() const {
    return Skill::DodozData::isUsableDodozMap() && flag(kFlagRura) && !flag(kFlagRuraRefused);
  }

  // The button stays visible but grey when travel is refused, so the tap has to check again: with
  // kFlagRura and kFlagRuraRefused both set, it plays the refusal sound.
  void onRura() {
    if (!ruraShown()) {
      Corvane::Menu::Se::playNG();
      return;
    }
    openMenu(OpenDodoz, DodozMenu::create());
  }

  void onShortcut() {
    if (!acceptsMenu()) {
      Corvane::Menu::Se::playNG();
      return;
    }
    const uint16_t id = registeredShortcut();
    const auto menuId = static_cast<FieldMenuIcon::eFieldMenuId>(id);
    // The recovery shortcut and the empty one have no menu entry to test here; any other id has to
    // be an active menu.
    if (id != kShortcutRecovery && id != kShortcutNone && !FieldMenuIcon::isActiveMenu(menuId)) {
      Corvane::Menu::Se::playNG();
      return;
    }
    FieldMenuIcon::disableNewIcon(menuId);
    if (id == kShortcutRecovery) {
      // A result of -1 is a refusal. Other values are passed on as the message argument of a
      // notice, and the method ends there: no menu is opened and the field is not stopped by this
      // path.
      const int message = Window::RootMenu::updateMantanButton();
      if (message == -1) {
        Corvane::Menu::Se::playNG();
        return;
      }
      tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> box = Corvane::Menu::Window::NoticeWindow::createAndAddToFront2DLayer(
          Corvane::Menu::Window::NoticeWindow::Standard, {Corvane::Menu::Window::NoticeWindow::Yes}, true, true);
      box->setText(Ui::Utils::message(4, 26, static_cast<unsigned short>(message)));
      return;
    }
    // With nothing registered the registration screen opens, otherwise the screen of the
    // registered command. No screen means a refusal, tested before openMenu() changes any state.
    tovix2d::RefPtr<Corvane::Menu::Base> screen =
        id == kShortcutNone ? tovix2d::RefPtr<Corvane::Menu::Base>(Shortcut::ShortcutRegist::create(true))
                            : Window::RootMenu::createCommandScreen(menuId);
    if (!screen) {
      Corvane::Menu::Se::playNG();
      return;
    }
    openMenu(OpenShortcut, screen);
  }

  // A tap while running stops the run, a tap while paused ends the pause without starting again,
  // and a tap while idle starts a run. No confirming sound is played here: the display is left to
  // the next update, which plays it when it switches the labels.
  void onAutoRun() {
    if (togglesRefused()) {
      Corvane::Menu::Se::playNG();
      return;
    }
    bool on = !m_autoRun;
    if (m_autoRunPaused && !m_autoRun) {
      m_autoRunPaused = false;
      on = false;
    }
    setAutoRun(on, false);
  }

  // Unlike auto-run, a refused input does not disable this toggle beforehand, so the tap is
  // checked here and answered with the refusal sound.
  void onAutoBattle() {
    if (togglesRefused() || Battle::Auto::IsBannedAutoBattle()) {
      Corvane::Menu::Se::playNG();
      return;
    }
    Corvane::Menu::Se::playDecide();
    Battle::Auto::Enable(!Battle::Auto::Enabled());
    // Read after the flip: this branch belongs to switching auto-battle off, which also clears the
    // current random battle mark.
    if (StaticInstance::mBattleMain && !Battle::Auto::Enabled()) StaticInstance::mBattleMain->setCurrentRandomBattle(false);
    updateAutoBattleDisplay();
  }

  // A skill that returns ends the matter. FastAdventure and results without a listed skill go on
  // to the last step, where a reload for changed graphics settings takes precedence over a
  // reserved auto-save.
  void actOnSubMenuResult(FieldMain& f) {
    const Skill::Player::Util::SubMenuResult& r = m_subMenuResult;
    switch (r.skill) {
      case Skill::Player::Util::Dodoz: {
        f.setReserveAutoSaveContinue(true);
        // Inside such a key world the teleport becomes an exit from the key, and the chosen
        // destination is not used. The quest finish flag is cleared and an item still opening is
        // closed before the exit.
        if (teleportLeavesKeyWorld(f.mpFieldKey.get())) {
          if (FieldKeyProcess* process = f.GetKeyProcess()) process->SetQuestFinishFlag(false);
          if (FieldItemGenerator* items = f.GetItemGen()) items->ForceCloseItemOpen();
          f.KeyQuestExit(false);
          return;
        }
        const bool isArea = r.dodozIsArea != 0;
        // The index belongs to the area table or the world table according to isArea, so the limit
        // is taken from the same table: with 20 rows, 0 to 19 pass.
        if (r.dodozIndex < 0 || r.dodozIndex >= Skill::DodozData::getDodozDataNum(isArea)) return;
        const Skill::DodozPoint& row =
            (isArea ? Skill::DodozData::getDodozData() : Skill::DodozData::getWorldDodozData())[r.dodozIndex];
        f.ChangeMapDodoz(row.mapKey, row.point, true);
        return;
      }
      case Skill::Player::Util::Stealth:
        f.SetWantStealth(true);
        if (f.IsNeedChangeStealth()) f.ChangeStealth(true);
        return;
      case Skill::Player::Util::Weather:
        f.ChangeWeatherLanarion();
        return;
      case Skill::Player::Util::Time:
        f.ChangeTimeLanalouta();
        return;
      case Skill::Player::Util::Clothes:
        return;
      case Skill::Player::Util::FastAdventure:
        f.ChangeFastAdventureDodoz(r.fastAdventureTarget);
        break;
      default:
        break;
    }
    if (r.changeMapToSelf != 0) {
      f.ChangeForChangedGraphicsSetting();
    } else if (r.autoSave != 0) {
      f.setReserveAutoSave(true);
    }
  }

  // The results reach the toggles' hit tests. Auto-run follows the momentary refusal, auto-battle
  // just its ban, which also greys the node and both labels.
  void refreshButtonStates() {
    bool autoRunDisabled = false;
    if (inputTaskActive()) autoRunDisabled = togglesRefused();
    m_icons[IconAutoRun].disabled = autoRunDisabled ? 1 : 0;
    const bool banned = Battle::Auto::IsBannedAutoBattle();
    m_icons[IconAutoBattle].disabled = banned ? 1 : 0;
    if (tovix2d::Node* node = m_icons[IconAutoBattle].node) {
      const tovix2d::Color3B colour = banned ? tovix2d::Color3B::GRAY : tovix2d::Color3B::WHITE;
      for (tovix2d::Node* n : {node, m_toggles[1].labOff, m_toggles[1].labOn}) {
        if (n == nullptr) continue;
        n->setCascadeColorEnabled(true);
        n->setColor(colour);
      }
    }
  }

  // One flag decides whether the button is there; an unusable map or the refusal flag merely greys
  // it.
  void updateRuraButton() {
    tovix2d::Node* node = m_icons[IconRura].node;
    if (node == nullptr) return;
    const bool visible = flag(kFlagRura);
    if (node->isVisible() != visible) node->setVisible(visible);
    if (visible) Corvane::Menu::Utils::setGrayOutNode(*node, !Skill::DodozData::isUsableDodozMap() || flag(kFlagRuraRefused));
  }

  // Brings the flags in line with scripts and navigation, then the labels in line with the flags.
  // The silent argument is passed on to the label change and decides whether it checks for a
  // refusal and makes a sound.
  void updateAutoRunDisplay(bool silent) {
    // A script takes auto-run away without a sound: the toggle's own checks would refuse while
    // the script holds the input, leaving it shown on.
    if ((m_autoRun || m_autoRunPaused) && scriptRuns()) {
      m_autoRunPaused = false;
      // With silent false, setAutoRun() calls this method again with silent true. Both flags are
      // false by then, so the inner call skips this branch, switches the labels without a sound
      // and returns; the rest of the outer call finds nothing left to change. With silent true no
      // inner call is made, and the code below does the same work.
      setAutoRun(false, !silent);
    }
    if (inInputState(FieldInput::STATE_NAVI) && m_autoRun) {
      // The pause is set before the run is cleared, because setAutoRun() may redraw at once and
      // would otherwise switch the toggle off.
      m_autoRunPaused = true;
      setAutoRun(false, silent);
    }
    const Toggle& t = m_toggles[0];
    // A paused run still shows as on. Labels that already agree with the flags are left alone, so
    // the sound is not repeated on each update.
    if ((m_autoRun || m_autoRunPaused) && shown(t.labOff)) {
      changeAutoRunDisplay(true, silent);
    } else if (!m_autoRun && !m_autoRunPaused && shown(t.labOn)) {
      changeAutoRunDisplay(false, silent);
    }
  }

  // A refusal returns before anything is drawn, so the labels keep their state. Silent calls skip
  // that check and switch in any case.
  void changeAutoRunDisplay(bool on, bool silent) {
    if (!silent) {
      if (togglesRefused()) {
        Corvane::Menu::Se::playNG();
        return;
      }
      Corvane::Menu::Se::playDecide();
    }
    const Toggle& t = m_toggles[0];
    show(t.labOn, on);
    show(t.labOff, !on);
    if (t.sprite != nullptr) Ui::Utils::changeSprite(*t.sprite, on ? kToggleOn : kToggleOff);
    tovix2d::Node* run = m_icons[IconAutoRun].node != nullptr
                             ? Tovix2dEx::findChild<tovix2d::Node>(*m_icons[IconAutoRun].node, "node_text_run")
                             : nullptr;
    if (run != nullptr) {
      run->setVisible(on);
      if (creator::AnimationManager* animation = animationManager(); animation != nullptr && on) {
        animation->playAnimationClip(run, "w_auto_run");
      }
    }
  }

  // Compares the labels with the real setting, so a change made elsewhere shows up on the next
  // update.
  void updateAutoBattleDisplay() {
    const Toggle& t = m_toggles[1];
    const bool on = Battle::Auto::Enabled();
    if (on && shown(t.labOff)) {
      show(t.labOn, true);
      show(t.labOff, false);
      if (t.sprite != nullptr) Ui::Utils::changeSprite(*t.sprite, kToggleOn);
    } else if (!on && shown(t.labOn)) {
      show(t.labOn, false);
      show(t.labOff, true);
      if (t.sprite != nullptr) Ui::Utils::changeSprite(*t.sprite, kToggleOff);
    }
    // Until its tutorial has been reached the toggle is hidden again on each pass; checkTutorial()
    // sets the flag and shows the node.
    if (!flag(kFlagAutoBattle)) show(m_icons[IconAutoBattle].node, false);
  }

  void updateShortcutIcon(uint16_t id) {
    // An id outside the table leaves the previous sprite in place.
    if (id != kShortcutNone && id < 12) {
      Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_shortcut"), kShortcutSprites[id]);
    }
    refreshButtonStates();
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_icon_new");
    if (id != kShortcutNone && FieldMenuIcon::isDispNewIcon(static_cast<FieldMenuIcon::eFieldMenuId>(id))) {
      // One badge at most: this runs after each closed menu, and without the test they would pile
      // up.
      if (holder.getChildrenCount() == 0) {
        tovix2d::RefPtr<Corvane::Menu::Icon::New> badge = Corvane::Menu::Icon::New::create();
        holder.addChild(badge.get());
        if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*badge);
      }
    } else {
      holder.removeAllChildren();
    }
  }

  // The starting opacity is set at once and the rest is left to the action, whose end
  // isFilterFadeDone() detects: fading in over 0.5 seconds jumps to 0 and climbs to 255 in half a
  // second.
  void fadeFilter(uint8_t from, uint8_t to, float seconds) {
    if (m_filter == nullptr) return;
    m_filter->setCascadeOpacityEnabled(true);
    m_filter->setOpacity(from);
    m_filter->runAction(tovix2d::FadeTo::create(seconds, to));
  }

  // The battery gauge over "node_battery"; the level is read twice a second.
  void drawBattery(bool first, float dt = 0.0f) {
    if (m_battery == nullptr || m_batteryNode == nullptr) return;
    // The first call passes a whole interval instead of the frame time, so that the level is read
    // at once and not half a second later.
    m_battery->update(first ? Object::Battery::kInterval : dt, flag(kFlagClockHidden));
    tovix2d::Node& node = *m_batteryNode;
    node.setVisible(m_battery->isVisible());
    // The charger may come or go while the level stays.
    show(Tovix2dEx::findChild<tovix2d::Node>(node, "spr_ic_charge"), m_battery->isChargeIconShown());
    // The gauge, label and segments are redrawn when the level or the recolour count has changed.
    // Both remembered values start at -1, and the first call skips the test altogether.
    if (!first && m_battery->getLevel() == m_shownLevel && m_battery->getRecolourCount() == m_shownColours) return;
    m_shownLevel = m_battery->getLevel();
    m_shownColours = m_battery->getRecolourCount();
    tovix2d::Node* gauge = Tovix2dEx::findChild<tovix2d::Node>(node, "spr_battery_gauge");
    const auto rgb = [](Object::Battery::Colour c) { return tovix2d::Color3B(c.r, c.g, c.b); };
    if (gauge != nullptr) {
      gauge->setScaleX(m_battery->getGaugeScale());
      gauge->setColor(rgb(m_battery->gaugeColour()));
    }
    // Despite its node name this label carries the battery's text; the time of day has labels of
    // its own under the clock node.
    if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(node, "lab_time")) {
      label->setString(m_battery->getLabel());
      label->setColor(rgb(m_battery->labelColour()));
    }
    // Segments count from 1 with two digits, so n = 3 looks for "battery_gauge_index_03". A
    // segment missing from the scene is skipped.
    for (int n = 1; n <= Object::Battery::kSegments; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "battery_gauge_index_%02d", n);
      if (tovix2d::Node* segment = Tovix2dEx::findChild<tovix2d::Node>(node, name)) {
        segment->setVisible(m_battery->isSegmentShown(n));
        segment->setColor(rgb(m_battery->segmentColour()));
      }
    }
  }

  // The device's local hour and minute over "node_clock".
  void drawClock() {
    if (m_clockNode == nullptr) return;
    m_clockNode->setVisible(!flag(kFlagClockHidden));
    const std::time_t now = tovix2d::Clock::nowSeconds();
    // The labels change with the second at most: within one, they already show it.
    if (m_clockShownAt == now) return;
    std::tm local{};
    // On a failure the labels stay as they are and the shown time is not recorded, so the next
    // update tries again.
    if (localtime_r(&now, &local) == nullptr) return;
    char hour[8];
    char minute[8];
    // The hour has no leading zero and the minute has two digits: five past nine gives "9" and
    // "05".
    std::snprintf(hour, sizeof hour, "%d", local.tm_hour);
    std::snprintf(minute, sizeof minute, "%.2d", local.tm_min);
    setText(*m_clockNode, "lab_hour", hour);
    setText(*m_clockNode, "lab_minute", minute);
    m_clockShownAt = now;
  }

  // The three field tutorials, once each and in order; only the field's own display shows them.
  void checkTutorial() {
    FieldMain* f = field();
    if (f == nullptr || f->getFieldTop() != this || m_tutorialOpen) return;
    const int32_t state = f->mState;
    if (!flag(kFlagTutorialWalk)) {
      if (state == FieldMain::kStateRunning) {
        showTutorial({0, 0}, {{7, "2D/textures/tutorial_img_01.png"}, {8, "2D/textures/tutorial_img_02.png"}},
                     [] { SynGame_SetEvtBitFlg(kFlagTutorialWalk, 1); });
      } else if (state == FieldMain::kStateFirst) {
        stopAutoRunForTutorial();
      }
    } else if (!flag(kFlagGesture) && numFlag(0) == 0 && numFlag(1) == 9) {
      if (state == FieldMain::kStateRunning) {
        showTutorial({4}, {{13, "2D/textures/tutorial_img_08.png"}}, [] { SynGame_SetEvtBitFlg(kFlagGesture, 1); });
      } else if (state == FieldMain::kStateFirst) {
        stopAutoRunForTutorial();
      }
    } else if (!flag(kFlagAutoBattle) && numFlag(0) == 1 && numFlag(2) == 2) {
      if (state == FieldMain::kStateRunning) {
        showTutorial({5}, {{14, "2D/textures/tutorial_img_09.png"}}, nullptr);
        // Set right away and not on close, because updateAutoBattleDisplay() would hide the toggle
        // again while the flag is missing.
        SynGame_SetEvtBitFlg(kFlagAutoBattle, 1);
        show(m_icons[IconAutoBattle].node, true);
      } else if (state == FieldMain::kStateFirst) {
        stopAutoRunForTutorial();
      }
    }
  }

  void stopAutoRunForTutorial() {
    if (!m_autoRun) return;
    // Cleared first, so that the refresh inside setAutoRun() switches the toggle off and does not
    // keep it on as paused.
    m_autoRunPaused = false;
    setAutoRun(false, true);
  }

  // Needs a running field, which checkTutorial() has tested. The field is held while the window is
  // open and let go by its end callback; without a menu manager nothing is opened or held.
  void showTutorial(std::vector<Ui::MSGID_tutorial> titles, std::vector<Ui::TutorialWindow::PageParam> pages,
                    std::function<void()> onClose) {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    tovix2d::RefPtr<Ui::TutorialWindow> window = Ui::TutorialWindow::create(std::move(titles), std::move(pages));
    setPushedSettings(*window);
    m_tutorialOpen = true;
    window->setEndCallback([this, onClose = std::move(onClose)] {
      // The seen flag is set before m_tutorialOpen is cleared, so the next check cannot open the
      // same window again. The auto-battle tutorial passes no function here.
      if (onClose) onClose();
      m_tutorialOpen = false;
      if (FieldMain* f = field()) f->Stop(FieldMain::eSTOP_NONE);
    });
    manager->push(window);
    field()->Stop(FieldMain::eSTOP_HOLD);
  }

  // Every menu put over the display: back to it on close, over a dark layer, touches below blocked.
  static void setPushedSettings(Corvane::Menu::Base& menu) {
    menu.m_menuId = 0;
    // The id that setup() gives this display, so closing returns to it.
    menu.m_closeTargetId = 1;
    menu.m_openEffect = 3;
    menu.m_closeEffect = 3;
    menu.m_keepLowerVisible = true;
    menu.m_isPreset = false;
    menu.m_forceBackButton = false;
    menu.m_ownTouchBlock = true;
  }

  // The stick and the camera drag take the fingers on their nodes under "node_root"; the values
  // the field reads stay in the plain controls.
  void setupControls(tovix2d::Node& root) {
    tovix2d::Node& area = Tovix2dEx::child(root, "node_controller_area");
    m_pad = &Tovix2dEx::child(root, "node_controller02");
    // The widths give the stick its radius: an area 300 wide with a pad of 150 leaves (300 - 180)
    // / 2 = 60.
    m_stick.setup(area.getContentSize().width, m_pad->getContentSize().width);
    // The resting place. Moves are added to it and the release look returns to it, so it is read
    // before any touch can shift the pad.
    m_padBase = m_pad->getPosition();
    m_padHighlight = &Tovix2dEx::child(*m_pad, "node_controller_select");
    m_padHighlight->setOpacity(0);
    static constexpr const char* kIcons[3] = {"node_controller_talk", "node_controller_object", "node_controller_jump"};
    for (int i = 0; i < 3; ++i) {
      m_padIcons[i] = &Tovix2dEx::child(*m_pad, kIcons[i]);
      m_padIcons[i]->setVisible(false);
      // The effect is optional and may be null, unlike the icon itself; updateControlNodes() tests
      // it before playing a clip.
      m_padEffects[i] = Tovix2dEx::findChild<tovix2d::Node>(*m_padIcons[i], "node_effect");
    }
    m_stickListener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(Tovix2dEx::EventListenerTouchOneByOne::create(*m_pad, 0));
    m_stickListener->setUnique(false);
    m_stickListener->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) {
      m_stick.touchBegan(stickTouchEnabled());
      // A refused finger leaves the stick inactive, so the pad then keeps its resting look.
      if (m_stick.isActive()) padPressLook();
    });
    m_stickListener->setCallbackMoved([this](tovix2d::Touch* touch, tovix2d::Node*) {
      if (touch == nullptr || !m_stick.isActive()) return;
      const tovix2d::Node* parent = m_pad->getParent();
      // Both points are converted into the parent's space, in which the pad's position is given.
      // The pad's own space would move and shrink with it and distort the offset.
      const tovix2d::Vec2 start = parent != nullptr ? parent->convertToNodeSpace(touch->getStartLocation()) : touch->getStartLocation();
      const tovix2d::Vec2 now = parent != nullptr ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
      m_stick.touchMoved(start, now);
      m_pad->setPosition(m_padBase + m_stick.getPadOffset());
    });
    m_stickListener->setCallbackAllEnds([this](tovix2d::Touch*, tovix2d::Node*) {
      // Read before touchEnded() changes the stick: the release look belongs to a finger that was
      // steering, not to a refused one.
      const bool active = m_stick.isActive();
      m_stick.touchEnded();
      if (active) padReleaseLook();
    });

    m_cameraIdle = &Tovix2dEx::child(root, "node_camera01");
    m_cameraPressed = &Tovix2dEx::child(root, "node_camera02");
    m_cameraPressed->setVisible(false);
    tovix2d::Node& tapArea = Tovix2dEx::child(root, "node_screen_tap_area");
    for (tovix2d::Node* node : {m_cameraIdle, &tapArea}) {
      tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> listener(Tovix2dEx::EventListenerTouchOneByOne::create(*node, 0));
      listener->setUnique(false);
      // The button lies inside the tap area: a finger on it reaches both listeners and counts once.
      listener->setCallbackBegan([this](tovix2d::Touch* touch, tovix2d::Node*) {
        // The set makes one touch count once. A finger with id 3 on the button is inserted by the
        // first listener it reaches; the second finds it there and returns, so the count goes up
        // by one and not two.
        if (touch == nullptr || !m_cameraTouches.insert(touch->getID()).second) return;
        const bool wasHeld = m_cameraPad.isHeld();
        m_cameraPad.touchBegan(acceptsTouch());
        // A refused touch is taken out again, so its later moves and its end are ignored.
        if (!m_cameraPad.isHeld() || m_cameraPad.getTouchCount() == 0) m_cameraTouches.erase(touch->getID());
        // The look changes with the first finger; further ones find the pad already held.
        if (!wasHeld && m_cameraPad.isHeld()) cameraLook(true);
      });
      listener->setCallbackMoved([this](tovix2d::Touch* touch, tovix2d::Node*) {
        if (touch != nullptr && m_cameraTouches.count(touch->getID()) != 0) {
          m_cameraPad.touchMoved(touch->getStartLocation(), touch->getLocation());
        }
      });
      listener->setCallbackEndedAndCanceled([this](tovix2d::Touch* touch, tovix2d::Node*) {
        // The listener that comes second finds the id gone and stops, so the end is counted once
        // as well.
        if (touch == nullptr || m_cameraTouches.erase(touch->getID()) == 0) return;
        const bool wasHeld = m_cameraPad.isHeld();
        m_cameraPad.touchEnded();
        // Once the drag is over, ids of other fingers still down are dropped too, and their ends
        // no longer reach the pad.
        if (!m_cameraPad.isHeld()) m_cameraTouches.clear();
        if (wasHeld && !m_cameraPad.isHeld()) cameraLook(false);
      });
      // A drop ends the whole hold at once, whichever finger caused it, so the ids, the pad and
      // the look are reset together.
      listener->setCallbackDropped([this](tovix2d::Touch*, tovix2d::Node*) {
        m_cameraTouches.clear();
        m_cameraPad.touchDropped();
        cameraLook(false);
      });
      m_cameraListeners.push_back(listener);
    }
  }

  // The stick takes touches as the field input does, and also on a ladder or down a hole.
  static bool stickTouchEnabled() {
    const FieldMain* f = field();
    if (f == nullptr || f->GetSafePlayer() == nullptr) return false;
    if (acceptsTouch()) return true;
    const int32_t state = f->GetSafePlayer()->mState;
    return state == kPlayerStateLadder || state == kPlayerStateHole;
  }

  void padPressLook() {
    // A release animation may still be running; stopping it first keeps the two scalings from
    // working against each other.
    m_pad->stopAllActions();
    m_pad->runAction(tovix2d::ScaleTo::create(0.05f, 0.9f));
    m_padHighlight->stopAllActions();
    m_padHighlight->runAction(tovix2d::FadeTo::create(0.1f, 255));
  }

  void padReleaseLook() {
    m_padHighlight->stopAllActions();
    m_padHighlight->runAction(tovix2d::FadeTo::create(0.1f, 0));
    m_pad->stopAllActions();
    // The pad jumps back to its place at once, and just the scale and the highlight are animated.
    m_pad->setPosition(m_padBase);
    m_pad->runAction(tovix2d::ScaleTo::create(0.05f, 1.0f));
  }

  // The two nodes are swapped even when there is no animation manager; then just the clip is left
  // out.
  void cameraLook(bool pressed) {
    m_cameraIdle->setVisible(!pressed);
    m_cameraPressed->setVisible(pressed);
    creator::AnimationManager* animation = animationManager();
    if (animation == nullptr) return;
    if (pressed) {
      animation->playAnimationClip(m_cameraPressed, "w_camera");
    } else {
      animation->stopAnimationClip(m_cameraPressed, "w_camera");
    }
  }

  // Once a display update: a reset finger steers again, the held time runs, the pad's action
  // icons follow the stick.
  void updateControlNodes(float dt) {
    if (m_pad == nullptr) return;
    // A finger reset earlier can become active again inside updateControls() without a new touch,
    // so the change is detected here and the pressed look applied.
    const bool wasActive = m_stick.isActive();
    updateControls(dt, stickTouchEnabled());
    if (!wasActive && m_stick.isActive()) padPressLook();
    for (int i = 0; i < 3; ++i) {
      const bool visible = m_stick.isActionIconVisible(i);
      // Clips start and stop on a change; without this test the effect would begin anew on each
      // update.
      if (m_padIcons[i]->isVisible() == visible) continue;
      m_padIcons[i]->setVisible(visible);
      if (creator::AnimationManager* animation = animationManager(); animation != nullptr && m_padEffects[i] != nullptr) {
        if (visible) {
          animation->playAnimationClip(m_padEffects[i], "w_action_icon");
        } else {
          animation->stopAnimationClip(m_padEffects[i], "w_action_icon");
        }
      }
    }
  }

  // A tap in the 3D view presses the action icon it meets; lifting the finger on it takes the action.
  void setupScreenTapArea(tovix2d::Node& area) {
    m_tapListener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(Tovix2dEx::EventListenerTouchOneByOne::create(area, 0));
    m_tapListener->setCallbackBegan([this](tovix2d::Touch* touch, tovix2d::Node*) {
      if (touch == nullptr) return;
      FieldMain* f = field();
      FieldPlayer* player = f != nullptr ? f->GetSafePlayer() : nullptr;
      if (player == nullptr) return;
      Corvane::Field::Ray ray;
      // Without a camera ray the touch presses nothing, and the end callback then finds no icon.
      if (!touchRay(*f, touch->getLocation(), &ray)) return;
      if (Corvane::Field::ActionIcon* icon = player->checkActionIconTouch(ray, false)) {
        m_pressedIcon = icon;
        icon->press();
      }
    });
    m_tapListener->setCallbackEndedAndCanceled([this](tovix2d::Touch*, tovix2d::Node*) {
      // The icon may have lost its pressed state since the touch began, in which case the lift
      // takes no action. The pointer is dropped either way, so one press cannot decide twice.
      if (m_pressedIcon != nullptr && m_pressedIcon->isPressed()) m_pressedIcon->decide();
      m_pressedIcon = nullptr;
    });
  }

  IconInfo m_icons[IconNum];
  // Indexed by eIcon and not owned. An entry is null when no listener was created, so users test
  // it first.
  Tovix2dEx::EventListenerTouchOneByOne* m_listeners[IconNum] = {};
  tovix2d::Node* m_pad = nullptr;
  tovix2d::Vec2 m_padBase{0.0f, 0.0f};
  tovix2d::Node* m_padHighlight = nullptr;
  tovix2d::Node* m_padIcons[3] = {};
  tovix2d::Node* m_padEffects[3] = {};
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_stickListener;
  tovix2d::Node* m_cameraIdle = nullptr;
  tovix2d::Node* m_cameraPressed = nullptr;
  std::vector<tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>> m_cameraListeners;
  // Ids of the fingers that count towards the camera drag, shared by the listeners of the button
  // and the tap area.
  std::set<int> m_cameraTouches;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_tapListener;
  // Borrowed from the player between the start and the end of one touch; null at other times.
  Corvane::Field::ActionIcon* m_pressedIcon = nullptr;
  bool m_tutorialOpen = false;
  Toggle m_toggles[2];
  tovix2d::Node* m_filter = nullptr;
  std::unique_ptr<NaviMap> m_navi;
  tovix2d::Node* m_gestureNode = nullptr;
  tovix2d::Node* m_batteryNode = nullptr;
  tovix2d::Node* m_clockNode = nullptr;
  // The second last written to the clock labels; empty until the first successful draw.
  std::optional<std::time_t> m_clockShownAt;
  std::unique_ptr<Object::Battery> m_battery;
  std::unique_ptr<Gesture::TypeA> m_gestureWheel;
  // The level and recolour count last drawn, compared in drawBattery(); -1 stands for nothing
  // drawn yet.
  int m_shownLevel = -1;
  int m_shownColours = -1;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touchNode;
  std::unique_ptr<System::BackKeyCallback> m_backKey;
};

// Controls and flags only: a field run over a data folder without the display's scene.
class BareTop final : public Main {};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<FieldMenuTopMainImpl, Main>(); }

// setup() of the full display does not run here, so the menu ids and effects are set by hand to
// the values it would give.
tovix2d::RefPtr<Main> Main::createWithoutScene() {
  tovix2d::RefPtr<Main> top = Tovix2dEx::createNode<BareTop, Main>();
  top->m_menuId = 1;
  top->m_closeTargetId = 1;
  top->m_openEffect = 0;
  top->m_closeEffect = 0;
  return top;
}

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
