/*
 * Turns moments of the egg ritual into actors and camera moves on a ViewEgg. The functions keep no
 * state: they pick egg models, hand actors to the view and return at once, and the menu windows
 * poll the view's directionIsEnd() to learn when to go on. Durations come from the animation
 * parameters, so a camera move or a delayed handover lasts as long as the cloud or hatching
 * animation it accompanies.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"

#include "Corvane/OnlineForeignMaster/Menu/Egg/Actors.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"
#include "GameData/EnmyKind.h"
#include "Graphics/EffectManager.h"
#include "Graphics/GfxRenderRoot.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {
namespace DirectionFunc {
namespace {

using Cross::Egg::InfoUtil::IsValidEggKind;
using Cross::Egg::InfoUtil::Offering;

constexpr int kChosenEffect = 988;
const Vop::Mobile::Vector3 kResultEye(0.0f, 15.0f, 57.0f);
const Vop::Mobile::Vector3 kResultTarget(0.0f, 15.0f, 0.0f);

// The index wraps around the ten offerings, so 12 reads offering 2 and the array is not overrun.
int modelOfOffering(const OfferingData& offerings, int s) {
  const Offering& o = offerings.offerings[static_cast<unsigned>(s) % Cross::Egg::InfoUtil::kOfferingNum];
  return EggModelIdOfMonsterKind(static_cast<unsigned>(o.monsterKind),
                                 (o.flags & Cross::Egg::InfoUtil::kOfferingFiller) != 0);
}

void cameraTo(ViewEgg& view, const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& target, float frames) {
  view.setCameraMoveEye(eye, frames);
  view.setCameraMoveTarget(target, frames);
}

}  // namespace

// Kinds 1 to 4 are their own model ids. Any other value, an invalid kind included, falls back to
// the model of kind 0, so callers that care must check the kind first.
int EggModelIdOf(EGG_KIND kind) { return kind >= 1 && kind <= 4 ? static_cast<int>(kind) : EGG_MODEL_KIND_0; }

// Drops the low four bits: a rank_family of 0x53 gives type 5. The record is read without a check,
// so the kind must have one.
unsigned MonsterTypeOfKind(unsigned kind) {
  return static_cast<unsigned>(EnmyKind_GetEnmyKindInfo(static_cast<int>(kind))->rank_family >> 4);
}

// Types 2 to 8 map to models 6 to 12, so type 5 gives model 9. Types outside that range share one
// model.
int EggModelIdOfMonsterType(unsigned type, bool hidden) {
  if (hidden) return EGG_MODEL_HIDDEN;
  return type >= 2 && type <= 8 ? static_cast<int>(type) + 4 : EGG_MODEL_OTHER_TYPE;
}

// Hidden is tested first, so a hidden monster's record is not looked up at all.
int EggModelIdOfMonsterKind(unsigned kind, bool hidden) {
  return hidden ? EGG_MODEL_HIDDEN : EggModelIdOfMonsterType(MonsterTypeOfKind(kind), false);
}

// The first loop stops before EGG_MODEL_OTHER_TYPE and runs for every set. Set 0 adds the rest up
// to the hatching model, and sets 0 and 2 add the cloud; set 1 gets the first range alone.
void initEggModel(ViewEgg& view, int set) {
  for (int id = EGG_MODEL_KIND_0; id < EGG_MODEL_OTHER_TYPE; ++id) view.createEggModel(id);
  if (set == 0) {
    for (int id = EGG_MODEL_OTHER_TYPE; id <= EGG_MODEL_HATCHING; ++id) view.createEggModel(id);
  }
  if (set == 0 || set == 2) view.createEggModel(EGG_MODEL_CLOUD);
}

// With no valid egg the altar stays empty: no animation is set and no actor is added.
void stageStart(ViewEgg& view, EGG_KIND kind) {
  if (!IsValidEggKind(kind)) return;
  const int m = EggModelIdOf(kind);
  view.setAnimation(m, EGG_ANIM_IDLE, 0);
  view.addActor(ActorEgg::Wait::create(&view, m), false);
}

// With a valid old egg, the End actor receives both models, the leaving one and its successor.
// With none, the new egg simply begins.
void startChangeEgg(ViewEgg& view, EGG_KIND from, EGG_KIND to) {
  if (IsValidEggKind(from)) {
    view.addActor(ActorEgg::End::create(&view, EggModelIdOf(from), EggModelIdOf(to)), true);
  } else {
    view.addActor(ActorEgg::Begin::create(&view, EggModelIdOf(to)), true);
  }
}

void startChangeEgg(ViewEgg& view, EGG_KIND from, unsigned kind, bool hidden) {
  if (!IsValidEggKind(from)) return;
  view.addActor(ActorEgg::End::create(&view, EggModelIdOf(from), EggModelIdOfMonsterKind(kind, hidden)), true);
}

void startResultStart(ViewEgg& view, const OfferingData&) {
  view.addActor(ActorCloud::Begin::create(&view), true);
  // The camera takes as many frames as the cloud takes to appear, so both arrive together.
  cameraTo(view, kResultEye, kResultTarget, ViewEgg::getAnimationParam(EGG_MODEL_CLOUD, EGG_ANIM_APPEAR).frames);
}

void startReturnCloud(ViewEgg& view, int side, EGG_KIND kind, const OfferingData&, unsigned monsterKind, bool hidden,
                      bool flag, bool withEggs) {
  view.addActor(ActorCloud::Return::create(&view, side, EggModelIdOfMonsterKind(monsterKind, hidden),
                                           EggModelIdOf(kind), flag, withEggs),
                true);
}

void startChangingToRoulette(ViewEgg& view, int, const OfferingData& offerings, int start) {
  view.addActor(ActorEgg::Selectable::create(&view, offerings, start), false);
}

void startRouletteResult_0(ViewEgg& view, const OfferingData& offerings, int selected) {
  // The effect is optional: without a manager, or if its resource fails to load, the chosen egg
  // still gets its waiting actor below.
  if (EffectManager* effects = view.effects(); effects != nullptr && effects->loadRes(kChosenEffect)) {
    effects->setWorldEffect(kChosenEffect, view.renderRoot(), 0.0f, 0.0f, 15.0f, view.getBaseCamera());
  }
  view.addActor(ActorEgg::Wait::create(&view, modelOfOffering(offerings, selected)), false);
}

void startRouletteResult_1(ViewEgg& view, const OfferingData&, int) {
  view.addActor(ActorCloud::End::create(&view), true);
  // Undoes the camera move of startResultStart() while the cloud leaves.
  cameraTo(view, view.getInitEye(), view.getInitTarget(),
           ViewEgg::getAnimationParam(EGG_MODEL_CLOUD, EGG_ANIM_LEAVE).frames);
}

// The chosen egg waits while the cloud leaves. Deleter and Adder share the delay f, so the waiting
// actor goes as the one that precedes the hatching comes, with no gap between them.
void startRouletteResult_2(ViewEgg& view, const OfferingData& offerings, int selected) {
  const float f = ViewEgg::getAnimationParam(EGG_MODEL_CLOUD, EGG_ANIM_LEAVE).frames;
  const int m = modelOfOffering(offerings, selected);
  const int kind = offerings.offerings[static_cast<unsigned>(selected) % Cross::Egg::InfoUtil::kOfferingNum].monsterKind;
  const std::shared_ptr<ActorEgg::Wait> wait = ActorEgg::Wait::create(&view, m);
  view.addActor(wait, true);
  view.addActor(ActorDelay::Deleter::create(&view, f, wait), true);
  view.addActor(ActorDelay::Adder::create(&view, f, ActorEgg::BeforeHatching::create(&view, m, kind), true), true);
}

// The hatching actor is handed to a deleter with the length of its own animation, so it is removed
// when that has played.
void startHatch(ViewEgg& view) {
  const float f = ViewEgg::getAnimationParam(EGG_MODEL_HATCHING, EGG_ANIM_HATCH).frames;
  const std::shared_ptr<ActorEgg::Hatching> hatching = ActorEgg::Hatching::create(&view);
  view.addActor(hatching, true);
  view.addActor(ActorDelay::Deleter::create(&view, f, hatching), true);
}

}  // namespace DirectionFunc
}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
