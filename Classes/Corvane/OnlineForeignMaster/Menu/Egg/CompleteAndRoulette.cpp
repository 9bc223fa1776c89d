/*
 * Runs the roulette as a step machine, from the help text through spin, stop and hatching to the
 * black screen. The buttons and the steps write m_nextStep, and update() takes it over at the
 * start of the following update, so m_frame is 0 once per step and the one-time setup depends on
 * that. RouletteController holds the cursor's place; the ring clip's time, the egg shown in the
 * view and the chosen offering are all derived from it. DirectionFunc queues the matching actors
 * in the shared ViewEgg, and steps 5 to 7 wait for directionIsEnd() before they move on.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/CompleteAndRoulette.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/ActorBase.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/MonsterPlate.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/RouletteController.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {
namespace {

namespace Info = Cross::Egg::InfoUtil;

constexpr unsigned kSpinSe0 = 0x10001e7;
constexpr unsigned kSpinSe1 = 0x10000f2;
constexpr unsigned kTickSe = 0x10002d3;
constexpr unsigned kStopSe = 0x10002d7;
constexpr float kHelpSeconds = 3.0f;
constexpr float kRingSecondsPerSlot = 0.6f;
// Shared by the plate's slide and the ring's fade, so that both finish on the same update.
constexpr int kPlateFrames = 15;
constexpr float kPlateDrop = 80.0f;

// Without a sound player the request is dropped and the steps run on unchanged.
void playSe(unsigned id) {
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(id);
}

class CompleteAndRouletteImpl final : public CompleteAndRoulette {
public:
  // The view and the offerings are kept by reference, so both must outlive this window. The
  // offerings are also written to, in stop().
  CompleteAndRouletteImpl(ViewEgg& view, Info::OfferingData& offerings)
      : m_view(view), m_offerings(offerings), m_controller(RouletteController::create()) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_egg_confirmation.ccreator";
  }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    for (const char* name : {"prefab_header", "node_icon_cursor", "node_modal_help", "node_confetti", "node_btn_start",
                             "node_btn_stop"}) {
      Tovix2dEx::child(tree, name).setVisible(false);
    }
    Corvane::Menu::Button::Utility::createAndAddEventListener(
        Tovix2dEx::child(tree, "node_btn_start", "spr_egg_start"), [this](tovix2d::Node&) { pressStart(); });
    Corvane::Menu::Button::Utility::createAndAddEventListener(
        Tovix2dEx::child(tree, "node_btn_stop", "spr_egg_stop"), [this](tovix2d::Node&) { pressStop(); });
    tovix2d::Node& ring = Tovix2dEx::child(tree, "node_monster_icon");
    // Plate i hangs on the node named by plateName(i). startPlate() finds the chosen node by the
    // same name, so the two must keep using the same numbering.
    for (int i = 0; i < Info::kOfferingNum; ++i) {
      const Info::Offering& o = m_offerings.offerings[i];
      m_plates[static_cast<std::size_t>(i)] =
          MonsterPlate::create(o.monsterKind, (o.flags & Info::kOfferingFiller) != 0);
      Tovix2dEx::child(ring, plateName(i)).addChild(m_plates[static_cast<std::size_t>(i)].get());
    }
    // m_step stays 0 here, so the first update() sees a change, clears m_frame and runs the setup
    // of step 1.
    m_nextStep = 1;
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    if (result != 0) return result;
    // A step requested by a button or by runStep() takes effect here, one update later, so the
    // current step finishes its frame under its old number.
    if (m_nextStep != m_step) {
      m_step = m_nextStep;
      m_frame = 0;
    }
    m_seconds += tovix2d::Director::getInstance()->getDeltaTime();
    runStep();
    ++m_frame;
    return 0;
  }

  // Taken in step 2 alone. A second press before the next update merely requests step 3 again.
  void pressStart() override {
    if (m_step != 2) return;
    tovix2d::Node& tree = nodeTree();
    if (creator::AnimationManager* anim = animationManager()) {
      anim->stopAnimationClip(&Tovix2dEx::child(tree, "node_confetti"), "w_egg_confetti");
    }
    Tovix2dEx::child(tree, "node_confetti").setVisible(false);
    Tovix2dEx::child(tree, "node_btn_start").setVisible(false);
    m_nextStep = 3;
  }

  // The next update goes straight to stop() without another spin(), so the offering under the
  // cursor at the press is the one chosen.
  void pressStop() override {
    // A stop while the cursor still speeds up is not taken.
    if (m_step != 3 || m_t < kAccelerationFrames) return;
    Tovix2dEx::child(nodeTree(), "node_btn_stop").setVisible(false);
    m_nextStep = 4;
  }

  int step() const override { return m_step; }
  const RouletteController& controller() const override { return *m_controller; }
  uint32_t cursorOffering() const override { return ringOffering(m_controller->currentIndex()); }

private:
  // Offerings count from 0 and the layout's nodes from 1 with two digits: offering 9 gives
  // node_monster_icon_10, whose 20 characters fit the buffer.
  static std::string plateName(int offering) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_monster_icon_%02d", offering + 1);
    return name;
  }

  void runStep() {
    tovix2d::Node& tree = nodeTree();
    creator::AnimationManager* anim = animationManager();
    switch (m_step) {
      case 1:
        if (m_frame == 0) {
          // The timer runs in every step and already holds this update's delta, so it is cleared
          // here to give the help text its full three seconds.
          m_seconds = 0.0f;
          tovix2d::Node& help = Tovix2dEx::child(tree, "node_modal_help");
          help.setVisible(true);
          Tovix2dEx::child<tovix2d::Label>(help, "lab_text").setString(Ui::Utils::message(4, 75, 9));
          tovix2d::Node& confetti = Tovix2dEx::child(tree, "node_confetti");
          confetti.setVisible(true);
          if (anim != nullptr) anim->playAnimationClip(&confetti, "w_egg_confetti");
        }
        if (m_seconds > kHelpSeconds) {
          Tovix2dEx::child(tree, "node_modal_help").setVisible(false);
          m_nextStep = 2;
        }
        break;
      case 2:
        if (m_frame == 0) {
          Tovix2dEx::child(tree, "node_btn_stop").setVisible(false);
          Tovix2dEx::child(tree, "node_btn_start").setVisible(true);
        }
        break;
      case 3:
        // The setup and the first spin() share an update, so the cursor already moves on the first
        // frame of the step.
        if (m_frame == 0) startSpin();
        spin();
        break;
      case 4:
        if (m_frame == 0) stop();
        glide();
        break;
      case 5:
        if (m_frame == 0) startPlate();
        movePlate();
        // The plate's slide takes 15 updates, but the step lasts until the view has finished the
        // cloud's leaving that startPlate() queued.
        if (m_view.directionIsEnd()) {
          DirectionFunc::startRouletteResult_2(m_view, m_offerings, static_cast<int>(m_selected));
          m_nextStep = 6;
        }
        break;
      case 6:
        if (m_view.directionIsEnd()) {
          DirectionFunc::startHatch(m_view);
          m_nextStep = 7;
        }
        break;
      case 7: {
        Common::GameFade* fade = StaticInstance::GetGameFadeMain();
        // The fade object is shared, so a fade still running must end before the one to black
        // starts. Without a fade object the hatching alone decides.
        if (m_view.directionIsEnd() && (fade == nullptr || fade->isEnd())) {
          // From the hatching's white into black.
          if (fade != nullptr) fade->start(0xFFFFFFFFu, 0x000000FFu, Corvane::Menu::Manager::getFadeFrame(), false);
          m_nextStep = 8;
        }
        break;
      }
      case 8: {
        Common::GameFade* fade = StaticInstance::GetGameFadeMain();
        // The actors are removed once the screen is black, so their disappearance is not seen.
        // Step 9 has no case, which keeps setBackProc() to a single call.
        if (fade == nullptr || fade->isEnd()) {
          m_view.killAllActorInSameCategory(kCategoryCloud);
          m_view.killAllActorInSameCategory(kCategoryEgg);
          m_view.killAllActorInSameCategory(kCategoryOther);
          setBackProc();
          m_nextStep = 9;
        }
        break;
      }
      default:
        break;
    }
  }

  void startSpin() {
    tovix2d::Node& tree = nodeTree();
    creator::AnimationManager* anim = animationManager();
    tovix2d::Node& cursor = Tovix2dEx::child(tree, "node_icon_cursor");
    cursor.setVisible(true);
    if (anim != nullptr) anim->playAnimationClip(&cursor, "w_egg_arw");
    m_countdown = kStopCountdown;
    m_ringClip = anim != nullptr ? anim->playAnimationClip(&Tovix2dEx::child(tree, "node_monster_icon"), "w_egg_roulette",
                                                            creator::AnimationClip::WrapMode::Loop)
                                 : nullptr;
    if (m_ringClip != nullptr) {
      // The ring shows the cursor's place: the roulette drives the clip's time.
      m_ringClip->unscheduleUpdate();
      m_ringClip->setSpeed(1.0f);
    }
    // If the egg has no parameters, the cursor spends 4 frames on each slot.
    const Info::EggParam* egg = Info::GetEggParam(Info::GetEggKindFromSynGame());
    const uint32_t framesPerStep = egg != nullptr ? egg->rouletteFramesPerStep : 4;
    // This must come before cursorOffering() is used below, since that reads the controller's
    // current index.
    m_controller->init(kRouletteSlotNum, framesPerStep, 0, kStartSlot);
    m_t = 0.0f;
    m_startSpeed = 0.0f;
    // Full speed in slots per frame: 4 frames per step give 0.25. The frame count is a divisor and
    // must not be zero.
    m_fullSpeed = 1.0f / static_cast<float>(framesPerStep);
    DirectionFunc::startChangingToRoulette(m_view, static_cast<int>(cursorOffering()), m_offerings,
                                           static_cast<int>(kStartSlot));
    playSe(kSpinSe0);
    playSe(kSpinSe1);
  }

  // For 14 updates the place follows start + a*t + (b-a)*t*t/30. With slot 7, a = 0 and b = 0.25,
  // t = 14 gives about 8.63. From the 15th update on, the controller steps by itself and the
  // countdown of 30 begins, so the stop button appears on the 44th update of the spin.
  void spin() {
    if (m_t < kAccelerationFrames) m_t = std::min(m_t + 1.0f, kAccelerationFrames);
    if (m_t >= kAccelerationFrames) {
      m_controller->step();
      if (m_countdown > 0 && --m_countdown == 0) Tovix2dEx::child(nodeTree(), "node_btn_stop").setVisible(true);
    } else {
      const float a = m_startSpeed;
      const float b = m_fullSpeed;
      m_controller->setPosition(false, static_cast<float>(kStartSlot) + a * m_t +
                                           0.5f * ((b - a) / kAccelerationFrames) * m_t * m_t);
    }
    followRing();
    // The egg in the view follows the cursor on each update; a filler shows the hidden model and
    // not its monster's type.
    const Info::Offering& o = m_offerings.offerings[cursorOffering()];
    m_view.setSelectEgg(DirectionFunc::EggModelIdOfMonsterKind(static_cast<unsigned>(o.monsterKind),
                                                               (o.flags & Info::kOfferingFiller) != 0));
    // m_tick alternates between 1 and 2 after the first call, so the tick sounds on every second
    // update.
    if (m_tick % 2 == 0) {
      m_tick = 1;
      playSe(kTickSe);
    } else {
      ++m_tick;
    }
  }

  // Poses the ring from the controller's place. The clip no longer updates itself, so update(0.0f)
  // is needed to apply the elapsed time just set, without adding any.
  void followRing() {
    if (m_ringClip == nullptr) return;
    m_ringClip->setElapsed(m_controller->wrappedPosition(-static_cast<float>(kStartSlot)) * kRingSecondsPerSlot);
    m_ringClip->update(0.0f);
  }

  void stop() {
    m_selected = cursorOffering();
    // This is the caller's own structure, so the choice outlives the window and can be read after
    // it has closed.
    m_offerings.selected = m_selected;
    tovix2d::Node& cursor = Tovix2dEx::child(nodeTree(), "node_icon_cursor");
    m_cursorClip = animationManager() != nullptr ? animationManager()->playAnimationClip(&cursor, "w_egg_brilliance") : nullptr;
    // Kept so that glide() can ask whether this node's clip is still running.
    m_cursorClipNode = &cursor;
    DirectionFunc::startRouletteResult_0(m_view, m_offerings, static_cast<int>(m_selected));
    if (::SoundPlayer* sound = Main::SoundPlayer()) sound->loopSeStop(4);
    playSe(kStopSe);
  }

  // Lets the cursor finish the slot it is crossing, one sub-step per update, then pins it to the
  // slot of the chosen offering. Step 5 follows once the brilliance clip has ended too; without an
  // animation manager that clip counts as ended.
  void glide() {
    // Read before the sub-step changes, so the update that completes the glide still returns early
    // and the next one pins the index.
    const bool gliding = m_controller->subStep() != 0;
    if (gliding) {
      m_controller->setSubStep(m_controller->subStep() + 1);
    } else {
      m_controller->setIndex(ringSlotOf(m_selected), true);
    }
    followRing();
    if (gliding) return;
    creator::AnimationManager* anim = animationManager();
    const bool clipDone = anim == nullptr || !anim->hasAnimationClip(m_cursorClipNode, "w_egg_brilliance");
    if (!clipDone) return;
    m_cursorClipNode->setVisible(false);
    m_nextStep = 5;
  }

  void startPlate() {
    tovix2d::Node& ring = Tovix2dEx::child(nodeTree(), "node_monster_icon");
    ring.setVisible(true);
    // The mover starts from this node's present position, so the node must be looked up first.
    // With a drop of 80, a plate at y = 100 ends at y = 20.
    m_chosen = &Tovix2dEx::child(ring, plateName(static_cast<int>(m_selected)));
    const Vop::Mobile::Vector3 from(m_chosen->getPosition3D());
    m_plateMover.Start(static_cast<float>(kPlateFrames), from, Vop::Mobile::Vector3(from.x, from.y - kPlateDrop, from.z));
    DirectionFunc::startRouletteResult_1(m_view, m_offerings, static_cast<int>(m_selected));
  }

  void movePlate() {
    m_plateMover.Update();
    // Falls from 1 by 1/15 per update: the first call leaves the ring at opacity 238. The clamp
    // matters because the step may outlast 15 updates, and a negative value must not reach the
    // cast to uint8_t.
    m_fade = std::max(0.0f, m_fade - 1.0f / static_cast<float>(kPlateFrames));
    Tovix2dEx::child(nodeTree(), "node_monster_icon").setOpacity(static_cast<uint8_t>(m_fade * 255.0f));
    m_chosen->setPosition3D(m_plateMover.CurrentValue());
    m_chosen->setScale(m_fade);
  }

  ViewEgg& m_view;
  Info::OfferingData& m_offerings;
  std::shared_ptr<RouletteController> m_controller;
  int m_step = 0;
  // The step that the next update() will enter; equal to m_step while nothing has been requested.
  int m_nextStep = 0;
  int m_frame = 0;
  float m_seconds = 0.0f;
  // Updates spent speeding up, from 0 to kAccelerationFrames. It stays at the top afterwards,
  // which is how pressStop() knows that full speed is reached.
  float m_t = 0.0f;
  float m_startSpeed = 0.0f;
  float m_fullSpeed = 0.0f;
  int m_countdown = 0;
  int m_tick = 0;
  uint32_t m_selected = 0;
  creator::AnimateClip* m_ringClip = nullptr;
  creator::AnimateClip* m_cursorClip = nullptr;
  tovix2d::Node* m_cursorClipNode = nullptr;
  std::array<tovix2d::RefPtr<MonsterPlate>, Info::kOfferingNum> m_plates;
  // Set by startPlate() on the first frame of step 5, before movePlate() uses it.
  tovix2d::Node* m_chosen = nullptr;
  Mover m_plateMover;
  float m_fade = 1.0f;
};

}  // namespace

tovix2d::RefPtr<CompleteAndRoulette> CompleteAndRoulette::create(ViewEgg& view,
                                                                 Cross::Egg::InfoUtil::OfferingData& offerings) {
  return Tovix2dEx::createNode<CompleteAndRouletteImpl, CompleteAndRoulette>(view, offerings);
}

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
