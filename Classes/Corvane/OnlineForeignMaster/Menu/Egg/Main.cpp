/*
 * Runs the egg menu: choosing an egg, confirming or changing one already set, and the roulette and
 * ritual of a complete one. MainImpl drives it through m_process; each update first runs the
 * window manager, then the view, then one step that looks at the manager's result. Child windows
 * report back through callbacks that write m_process, or through Back and Close. Leaving goes
 * through steps 14 or 15, which wait for the fade before giving up the screen.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/Main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/BoxTap.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/CompleteAndRoulette.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/MonsterPlate.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/Ritual.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {
namespace {

namespace Info = Cross::Egg::InfoUtil;
using Corvane::Menu::Window::NoticeWindow;

// The decision strip's plates keep their colour on a greyed row.
const std::vector<std::string> kGrayOutExempt = {"spr_list_03", "spr_list_select_03"};

constexpr uint8_t kGroup = 4;
constexpr uint8_t kFile = 75;
constexpr int kFadeFrames = 10;
// The two colours differ in the low byte alone, so a fade between them changes nothing else.
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kBlack = 0x000000FFu;

Common::GameFade* fade() { return StaticInstance::GetGameFadeMain(); }
// No fade object counts as finished, and fadeTo() then does nothing, so the steps go on without
// one.
bool fadeDone() { return fade() == nullptr || fade()->isEnd(); }
void fadeTo(uint32_t colour) {
  if (Common::GameFade* f = fade()) f->startFromCurrent(colour, kFadeFrames);
}

// Puts the egg's name into macro slot 0 for the messages opened afterwards. An unknown egg or a
// missing message leaves the slot as it was.
void setEggNameMacro(Info::EGG_KIND kind) {
  const Info::EggParam* egg = Info::GetEggParam(kind);
  const unsigned char* name = egg != nullptr ? GetMessageStartPoint(3, 0, egg->nameMessage) : nullptr;
  if (name != nullptr) SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), 0);
}

tovix2d::RefPtr<NoticeWindow> openBox(NoticeWindow::eType type, uint16_t message, std::vector<NoticeWindow::eButton> buttons) {
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(type, std::move(buttons), true, true);
  box->setMessage(kGroup, kFile, message);
  return box;
}

class SelectImpl final : public Select {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_menu_egg_set.ccreator"; }

  void initializeCallback() override {
    setupCloseButton(true, false);
    addBackButton(true);
    m_header = addHeader(Tovix2dEx::child(nodeTree(), "prefab_header"), Ui::Utils::message(kGroup, kFile, 0));
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(nodeTree(), "node_win_list");
    config.itemNum = Info::EGG_KIND_NUM;
    config.columnNum = 1;
    config.rowNum = Info::EGG_KIND_NUM;
    // Rows are egg kinds: the list has one row per kind, and fill() and choose() cast the row
    // index straight to the kind.
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::TwoTap::create());
    };
    m_list = Corvane::Menu::List::Basic::create(config);
    m_list->setup([](const Corvane::Menu::List::ItemCallbackInfo& info) { fill(info); }, nullptr);
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { choose(info.index); });
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    if (result != 0) return result;
    // Done once, on the first update that WindowBase lets through.
    if (!m_checked) {
      m_checked = true;
      if (!Info::HasAnyEggItem()) {
        // Nothing to set: explain and leave.
        enable(false);
        m_box = openBox(NoticeWindow::Standard, 4, {NoticeWindow::Decision});
        m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) { setBackProc(); });
      }
    }
    return 0;
  }

  // The list takes its own input, so it has to be paused along with the window while a box is
  // open.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->setPause(!on);
  }

  void setCallback(std::function<void(int)> chosen) override { m_chosen = std::move(chosen); }

  // A row without items gives a refusal sound and leaves the list active. Otherwise the window is
  // disabled before the box opens, so further decisions are turned away by isEnable() until the
  // player answers No.
  void choose(uint32_t row) override {
    if (!isEnable() || row >= Info::EGG_KIND_NUM) return;
    const Info::EGG_KIND kind = static_cast<Info::EGG_KIND>(row);
    const Info::EggParam& egg = *Info::GetEggParam(kind);
    if (SynGame_GetItemNum(egg.itemId) < 1) {
      Corvane::Menu::Se::playNG();
      return;
    }
    enable(false);
    Corvane::Menu::Se::playDecide();
    setEggNameMacro(kind);
    m_box = openBox(NoticeWindow::WithIndex, 2, {NoticeWindow::Yes, NoticeWindow::No});
    m_box->setIndexText(Ui::Utils::message(kGroup, kFile, 1));
    m_box->setCallback([this, kind, item = egg.itemId](NoticeWindow&, NoticeWindow::eButton b) {
      if (b != NoticeWindow::Yes) {
        enable(true);
        return;
      }
      // The item is used up on Yes, before the new egg is recorded: with one left, the count drops
      // to 0 here, while the kind is stored when the egg-set message closes.
      SynGame_AddItem(item, -1);
      // The callback must come before setBackProc(): it moves MainImpl from step 3 to step 4,
      // where Back is ignored. Still in step 3, that Back would be taken as leaving the menu.
      if (m_chosen) m_chosen(kind);
      setBackProc();
    });
  }

private:
  static void fill(const Corvane::Menu::List::ItemCallbackInfo& info) {
    using Corvane::Menu::Choice::Item::TwoTap;
    auto* item = dynamic_cast<TwoTap*>(info.item.get());
    const Info::EggParam* egg = Info::GetEggParam(static_cast<Info::EGG_KIND>(info.index));
    // Rows of another item type and kinds without parameters are left unfilled.
    if (item == nullptr || egg == nullptr) return;
    const int count = SynGame_GetItemNum(egg->itemId);
    char text[16];
    // Padded to two characters so that the counts line up: 3 becomes a space and a 3.
    std::snprintf(text, sizeof(text), "%2d", count);
    // The item is given a pointer to the list of names, which is why the list lives at namespace
    // scope and not inside this function.
    item->setSelectableGrayOutIgnoreNames(&kGrayOutExempt);
    item->setTitleLeft(Ui::Utils::message(3, 0, egg->nameMessage));
    item->setTitleLeftOfBtn(text);
    // An egg the bag lacks stays listed, greyed and without its button.
    if (count < 1) {
      item->setSelectableGrayOut(true);
    } else {
      item->setBtn(TwoTap::Decision, true);
      item->setBtnVisible(TwoTap::Decision, true);
    }
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::List::Basic> m_list;
  tovix2d::RefPtr<NoticeWindow> m_box;
  std::function<void(int)> m_chosen;
  bool m_checked = false;
};

// Steps: 1 shows the help, 2 waits for a touch, 3 asks the first question, 4 waits for an answer,
// 5 asks the second, 7 goes back, 8 changes the egg and 9 idles. A No to either question leads to
// 7.
class ConfirmationImpl final : public Confirmation {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_egg_confirmation.ccreator";
  }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    for (const char* name : {"node_icon_cursor", "node_confetti", "prefab_header", "node_btn_start", "node_btn_stop"}) {
      Tovix2dEx::child(tree, name).setVisible(false);
    }
    // The name has to be in the macro slot before this window's texts are fetched.
    setEggNameMacro(Info::GetEggKindFromSynGame());
    m_help = &Tovix2dEx::child(tree, "node_modal_help");
    Tovix2dEx::child<tovix2d::Label>(*m_help, "lab_text").setString(Ui::Utils::message(kGroup, kFile, 6));
    m_help->setVisible(false);
    tovix2d::Node& ring = Tovix2dEx::child(tree, "node_monster_icon");
    for (int i = 0; i < Info::kOfferingNum; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "node_monster_icon_%02d", i + 1);
      // The roulette's layout is reused here with ten identical plates, which tell nothing about
      // the offerings.
      Tovix2dEx::child(ring, name).addChild(MonsterPlate::create(0, false).get());
    }
    m_step = 1;
  }

  ~ConfirmationImpl() override {
    // The touch node hangs in the scene's tree and not under this window, and its callback uses
    // this window, so it must be taken out here if leave() has not done so.
    if (m_touch) m_touch->removeFromParent();
  }

  void setCallback(std::function<void()> changeEgg) override { m_change = std::move(changeEgg); }
  int step() const override { return m_step; }
  void touch() override {
    // Touches outside step 2 are dropped and cannot answer a later step in advance.
    if (m_step == 2) m_touched = true;
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    if (result != 0) return result;
    switch (m_step) {
      case 1:
        m_help->setVisible(true);
        m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
        m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { touch(); });
        if (StaticInstance::mSceneRenderTree) {
          StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_HIGHEST_2D, m_touch.get());
        }
        m_step = 2;
        break;
      case 2:
        if (!m_touched) break;
        m_touched = false;
        // Without an egg item there is nothing to change to.
        m_step = Info::HasAnyEggItem() ? 3 : 7;
        break;
      case 3:
        // From here on the boxes need the touches, so the full-screen node is switched off before
        // the first question opens.
        m_touch->setVisible(false);
        m_touch->setEnable(false);
        m_help->setVisible(false);
        Corvane::Menu::Se::playOpenWindow();
        ask(7, 5);
        break;
      case 5:
        closeBox();
        ask(8, 8);
        break;
      case 7:
        closeBox();
        leave();
        setBackProc();
        break;
      case 8:
        closeBox();
        // leave() sets step 9 first, so the change is requested once. There is no setBackProc()
        // here, because MainImpl pops this window itself in its step 2.
        leave();
        if (m_change) m_change();
        break;
      default:
        break;
    }
    return 0;
  }

private:
  // Opens a question and parks the window in step 4, which has no case. The answer writes the next
  // step: onYes or 7, so ask(7, 5) leads to 5 on Yes.
  void ask(uint16_t message, int onYes) {
    m_box = openBox(NoticeWindow::Standard, message, {NoticeWindow::Yes, NoticeWindow::No});
    m_box->setCallback([this, onYes](NoticeWindow&, NoticeWindow::eButton b) { m_step = b == NoticeWindow::Yes ? onYes : 7; });
    m_step = 4;
  }
  void closeBox() {
    if (m_box) m_box->close();
    m_box = nullptr;
  }
  void leave() {
    if (m_touch) m_touch->removeFromParent();
    m_touch = nullptr;
    m_step = 9;
  }

  tovix2d::Node* m_help = nullptr;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  tovix2d::RefPtr<NoticeWindow> m_box;
  std::function<void()> m_change;
  int m_step = 0;
  bool m_touched = false;
};

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  void initializeCallback() override {
    m_kind = Info::EGG_KIND_INVALID;
    m_process = 0;
    // Taken once from the saved state. The roulette later writes its choice into this copy, and
    // the ritual is created from the same copy.
    m_offerings = Info::GetOfferingData(*Info::CrossEggInfoFromSynGame().Get());
    m_view = std::make_unique<ViewEgg>();
    m_manager = Corvane::Menu::Manager::create();
    // Above the demo overlay (z-order -1), whose clear layer swallows every touch below it:
    // the ritual's menus and the name entry take their taps, the hub and the field under it none.
    addChild(m_manager.get(), 1);
  }

  // The box's close callback would store the egg and start a save, so it is removed before the box
  // is closed. The windows are popped while m_view and m_offerings still exist, because the
  // roulette holds references to both.
  ~MainImpl() override {
    m_boxTap.release();
    if (m_box) {
      m_box->setCallbackClose(nullptr);
      m_box->close();
    }
    if (m_manager) {
      m_manager->popAll();
      m_manager->removeFromParent();
    }
  }

  int process() const override { return m_process; }
  ViewEgg& view() override { return *m_view; }
  Corvane::Menu::Manager& manager() override { return *m_manager; }
  Info::EGG_KIND currentKind() const override { return m_kind; }
  const Info::OfferingData& offerings() const override { return m_offerings; }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    if (result != 0) return result;
    // The manager runs first, so a callback fired by a window may already have changed m_process
    // when runStep() gets this result.
    const int32_t menus = m_manager->update();
    m_view->OnUpdate();
    runStep(menus);
    return 0;
  }

private:
  void openSelect() {
    tovix2d::RefPtr<Egg::Select> select = Egg::Select::create();
    select->setCallback([this](int kind) { eggChosen(static_cast<Info::EGG_KIND>(kind)); });
    m_manager->push(select);
    m_process = 3;
  }

  void eggChosen(Info::EGG_KIND kind) {
    // This needs the old kind, so m_kind is changed afterwards. An invalid old kind makes the new
    // egg appear with nothing leaving first.
    DirectionFunc::startChangeEgg(*m_view, m_kind, kind);
    m_kind = kind;
    m_process = 4;
  }

  // Called from the confirmation window. Step 2 then waits for the cloud to go, pops that window
  // and opens the selection.
  void changeEgg() {
    DirectionFunc::startReturnCloud(*m_view, 0, Info::EGG_KIND_0, m_offerings, 1, false, false, false);
    m_process = 2;
  }

  // Makes the view's sprite visible again after step 10 hid it, and puts it back into an emptied
  // altar frame. Step 2 then offers the selection once more.
  void anotherRitual() {
    fadeTo(kClear);
    if (tovix2d::Sprite* sprite = m_view->getSprite()) {
      sprite->setVisible(true);
      tovix2d::Node& frame = altarFrameOf(*m_overlay);
      frame.removeAllChildren();
      sprite->removeFromParent();
      frame.addChild(sprite);
    }
    m_process = 2;
  }

  void runStep(int32_t menus) {
    switch (m_process) {
      case 0:
        fadeTo(kClear);
        m_kind = Info::GetEggKindFromSynGame();
        DirectionFunc::stageStart(*m_view, m_kind);
        m_overlay = createDemoOverlay();
        addChild(m_overlay.get(), -1);
        if (tovix2d::Sprite* sprite = m_view->getSprite()) {
          // A node can have one parent, so the sprite has to leave its old one before it joins the
          // altar frame.
          sprite->removeFromParent();
          altarFrameOf(*m_overlay).addChild(sprite);
        }
        m_process = 1;
        break;
      case 1:
        if (!fadeDone()) break;
        if (Info::EggIsSetToSynGame()) {
          // A dream egg goes on to the roulette in step 8, any other set egg to the confirmation
          // in step 6. Both wait for the cloud that is started here.
          const bool dream = Info::EggIsDream();
          DirectionFunc::startResultStart(*m_view, m_offerings);
          m_process = dream ? 8 : 6;
        } else {
          openSelect();
        }
        break;
      case 2:
        // Both the fade and the view must be done, since this step is reached from changeEgg()
        // with a cloud under way and from anotherRitual() with a fade.
        if (!fadeDone() || !m_view->directionIsEnd()) break;
        m_manager->popAll();
        openSelect();
        step3(menus);
        break;
      case 3:
        step3(menus);
        break;
      case 4:
        if (!m_view->directionIsEnd()) break;
        Corvane::Menu::Se::playOpenWindow();
        m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
        m_box->setMessage(kGroup, kFile, 3);
        // The egg-set message fades in over half a second.
        m_box->setCascadeOpacityEnabled(true);
        m_box->setOpacity(0);
        m_box->runAction(tovix2d::FadeTo::create(0.5f, 255));
        // Step 5 has no exit of its own: this callback moves on to step 13. The kind is stored
        // before the save starts, so the save contains it.
        m_box->setCallbackClose([this] {
          m_boxTap.release();
          Info::SetEggKindToSynGame(m_kind);
          if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->run(false, 0.0f, false, true);
          m_process = 13;
        });
        m_boxTap.arm();
        m_process = 5;
        break;
      case 5:
        if (!m_boxTap.tapped()) break;
        m_boxTap.release();
        // The box is moved out first, so m_box is already empty when the close callback runs and
        // the destructor will not close it a second time.
        if (tovix2d::RefPtr<NoticeWindow> box = std::move(m_box)) box->close();
        break;
      case 6:
        if (!m_view->directionIsEnd()) break;
        {
          tovix2d::RefPtr<Confirmation> confirmation = Confirmation::create();
          confirmation->setCallback([this] { changeEgg(); });
          m_manager->push(confirmation);
        }
        m_process = 7;
        break;
      case 7:
        // Back means the player kept the egg. A change goes through changeEgg(), which has already
        // left this step.
        if (menus != Back) break;
        DirectionFunc::startReturnCloud(*m_view, 0, Info::EGG_KIND_0, m_offerings, 1, false, false, false);
        m_process = 12;
        break;
      case 8:
        if (!m_view->directionIsEnd()) break;
        m_manager->push(CompleteAndRoulette::create(*m_view, m_offerings));
        m_process = 9;
        break;
      case 9:
        if (menus == Back) m_process = 10;
        break;
      case 10: {
        // The ritual gets the overlay to draw on, so the view's sprite is hidden until
        // anotherRitual() needs it again.
        if (tovix2d::Sprite* sprite = m_view->getSprite()) sprite->setVisible(false);
        tovix2d::RefPtr<Ritual> ritual = Ritual::create(m_offerings, m_overlay);
        ritual->setCallback([this] { anotherRitual(); });
        m_manager->push(ritual);
        m_process = 11;
        break;
      }
      case 11:
        if (menus == Back) m_process = 14;
        break;
      case 12:
        if (!m_view->directionIsEnd()) break;
        fadeTo(kBlack);
        m_process = 14;
        break;
      case 13:
        // The menu stays up until the save has finished; with no save object there is nothing to
        // wait for.
        if (StaticInstance::s_auto_save && StaticInstance::s_auto_save->isRunAutoSave()) break;
        fadeTo(kBlack);
        m_process = 14;
        break;
      case 14:
      case 15:
        // The overlay is hidden behind the finished fade, and then the screen clears. Step 14 ends
        // in Back and step 15 in Close; step 16 has no case, so neither is requested twice.
        if (!fadeDone()) break;
        if (m_overlay) m_overlay->setVisible(false);
        fadeTo(kClear);
        if (m_process == 14) {
          setBackProc();
        } else {
          setCloseProc();
        }
        m_process = 16;
        break;
      default:
        break;
    }
  }

  // Passes the selection's result on: Close ends in step 15 and Back in step 14, both after a fade
  // to black. Any other result leaves the step as it is.
  void step3(int32_t menus) {
    if (menus == Close) {
      fadeTo(kBlack);
      m_process = 15;
    } else if (menus == Back) {
      fadeTo(kBlack);
      m_process = 14;
    }
  }

  Info::EGG_KIND m_kind = Info::EGG_KIND_INVALID;
  int m_process = 0;
  Info::OfferingData m_offerings{};
  std::unique_ptr<ViewEgg> m_view;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<tovix2d::Node> m_overlay;
  tovix2d::RefPtr<NoticeWindow> m_box;
  // Declared after m_box but released by hand in the destructor and in the close callback; a
  // second release finds no node and does nothing.
  BoxTap m_boxTap;
};

}  // namespace

tovix2d::RefPtr<Select> Select::create() { return Tovix2dEx::createNode<SelectImpl, Select>(); }
tovix2d::RefPtr<Confirmation> Confirmation::create() { return Tovix2dEx::createNode<ConfirmationImpl, Confirmation>(); }
tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
