/*
 * Plays the steps of the egg direction: the cloud, the eggs, their effects and the hatching. A
 * typical actor starts an animation, effect or sound through the view, polls for its end, then
 * adds its successor to the view and marks itself ended. The successor starts on the next update,
 * just after the old actor has left, so two actors in a row can show the same model without a gap.
 * Return differs in that it also runs a private actor list.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/Actors.h"

#include <algorithm>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Graphics/EffectManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/ModelBasic.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {
namespace {

constexpr int kCloudEffect = 987;
constexpr int kShineEffect = 983;
constexpr int kHatchEffect = 984;
constexpr unsigned kCloudSe = 0x100051c;
// Indexed by model number; models from EGG_MODEL_HATCHING up have no sound here.
constexpr unsigned kEggSe[EGG_MODEL_HATCHING] = {
    0x1000130, 0x1000130, 0x1000130, 0x1000130, 0x1000130, 0x1000365, 0x100014d,
    0x1000065, 0x1000054, 0x1000094, 0x10000e1, 0x1000096, 0x1000125, 0x1000302,
};

void playSe(unsigned id) {
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(id);
}

int worldEffect(ViewEgg* view, int id, float x, float y, float z) {
  EffectManager* effects = view->effects();
  // 0 stands for no effect, both without a manager and when the resource does not load.
  if (effects == nullptr || !effects->loadRes(id)) return 0;
  return effects->setWorldEffect(id, view->renderRoot(), x, y, z, view->getBaseCamera());
}

bool effectEnded(ViewEgg* view, int handle) {
  EffectManager* effects = view->effects();
  // A missing manager or an invalid handle counts as ended, so an effect that is not there cannot
  // hold up a direction.
  return effects == nullptr || !effects->isValidHandle(handle) || effects->isEffectEnd(handle);
}

}  // namespace

namespace ActorCloud {

// Effect and animation are prepared while the actor is still pending; the cloud is shown on the
// next update by OnAdded().
void Begin::OnPreAdded() {
  if (EffectManager* effects = view()->effects(); effects != nullptr && effects->loadRes(kCloudEffect)) {
    effects->setBoneEffectFromAttach(kCloudEffect, view()->getEggModel(EGG_MODEL_CLOUD), 1, view()->getBaseCamera());
  }
  view()->setAnimation(EGG_MODEL_CLOUD, EGG_ANIM_APPEAR, 0);
}

void Begin::OnAdded() {
  playSe(kCloudSe);
  view()->setVisible(EGG_MODEL_CLOUD, true);
}

void Begin::OnUpdate() {
  if (m_end || !view()->animationIsEnd(EGG_MODEL_CLOUD)) return;
  view()->addActor(Wait::create(view()), false);
  // Begin stays listed until the next update, where Wait starts. It does not hide the model on
  // leaving, so the cloud stays visible across the change.
  m_end = true;
}

void Wait::OnAdded() { view()->setAnimation(EGG_MODEL_CLOUD, EGG_ANIM_IDLE, 10); }
void Wait::OnActive() { view()->setVisible(EGG_MODEL_CLOUD, true); }
void Wait::OnInactive() { view()->setVisible(EGG_MODEL_CLOUD, false); }

void End::OnPreAdded() { view()->setAnimation(EGG_MODEL_CLOUD, EGG_ANIM_LEAVE, 10); }
// A Wait that leaves in the same update has just hidden the cloud, so it is shown again here.
void End::OnActive() { view()->setVisible(EGG_MODEL_CLOUD, true); }
void End::OnInactive() { view()->setVisible(EGG_MODEL_CLOUD, false); }
void End::OnUpdate() {
  if (view()->animationIsEnd(EGG_MODEL_CLOUD)) m_end = true;
}

void Return::OnAdded() {
  // The first egg rests in the private list while the cloud leaves; only the cloud is waited on.
  if (m_withEggs && m_a < kNoModel) m_tools.addActor(ActorEgg::Wait::create(view(), m_a), false);
  m_tools.addActor(End::create(view()), true);
  // The camera's way back is given the length of the leaving animation.
  const float frames = ViewEgg::getAnimationParam(EGG_MODEL_CLOUD, EGG_ANIM_LEAVE).frames;
  view()->setCameraMoveEye(view()->getInitEye(), frames);
  view()->setCameraMoveTarget(view()->getInitTarget(), frames);
}

void Return::OnUpdate() {
  m_tools.update();
  // A step is taken only when the waited actors of the private list are at rest. Without eggs
  // nothing new is waited on, so the three steps pass on three updates in a row.
  if (m_end || !m_tools.isWait()) return;
  switch (m_step) {
    case 0:
      // End also adds a Begin for m_b, but to the view's list, so the wait here covers only the
      // first egg leaving.
      if (m_withEggs) m_tools.addActor(ActorEgg::End::create(view(), m_a, m_b), true);
      m_step = 1;
      break;
    case 1:
      m_step = 2;
      break;
    default:
      if (m_withEggs && m_b < kNoModel) m_tools.addActor(ActorEgg::Wait::create(view(), m_b), false);
      m_end = true;
      break;
  }
}

}  // namespace ActorCloud

// Begin::OnPreAdded() leaves its effect paused and hidden; it is released here, when the actor
// becomes active.
void ActorEffectOneTime::OnActive() {
  if (EffectManager* effects = view()->effects(); effects != nullptr && effects->isValidHandle(m_handle)) {
    effects->setEffectVisible(m_handle, true);
    effects->pauseEffect(m_handle, false);
  }
}

void ActorEffectOneTime::OnUpdate() {
  if (EffectManager* effects = view()->effects(); effects != nullptr && effects->isValidHandle(m_handle)) {
    // With looping off the effect can reach an end, which is what ends this actor.
    effects->setEffectLoop(m_handle, false);
  }
  if (effectEnded(view(), m_handle)) m_end = true;
}

void ActorEffectOneTime::SetStepFrame(float step) {
  if (EffectManager* effects = view()->effects(); effects != nullptr && effects->isValidHandle(m_handle)) {
    effects->setEffectStepFrame(m_handle, step);
  }
}

namespace ActorEgg {

void Shown::OnActive() { view()->setVisible(m_model, true); }
void Shown::OnInactive() { view()->setVisible(m_model, false); }
void Shown::SetStepFrame(float step) { view()->setStepFrame(m_model, step); }

void Begin::OnPreAdded() {
  if (m_model < 0 || m_model > EGG_MODEL_HIDDEN) return;
  // Models below EGG_MODEL_OTHER_TYPE share effect 961; from there on each has its own:
  // EGG_MODEL_OTHER_TYPE gives 962, the model two further on 964.
  m_effectId = m_model < EGG_MODEL_OTHER_TYPE ? 961 : 962 + (m_model - EGG_MODEL_OTHER_TYPE);
  const int handle = worldEffect(view(), m_effectId, 0.0f, 0.0f, 0.0f);
  if (EffectManager* effects = view()->effects(); effects != nullptr && effects->isValidHandle(handle)) {
    effects->pauseEffect(handle, true);
    effects->setEffectVisible(handle, false);
  }
  // The effect is waited on only if the egg is, so a direction waiting for the egg also waits for
  // its effect.
  view()->addActor(ActorEffectOneTime::create(view(), handle), waited());
}

void Begin::OnAdded() {
  view()->setAnimation(m_model, EGG_ANIM_APPEAR, 0);
  if (m_model >= 0 && m_model < EGG_MODEL_HATCHING) playSe(kEggSe[m_model]);
}

void Begin::OnUpdate() {
  if (m_end || !view()->animationIsEnd(m_model)) return;
  view()->setAnimation(m_model, EGG_ANIM_IDLE, 10);
  // Wait shows the model again after this actor's OnInactive() has hidden it.
  view()->addActor(Wait::create(view(), m_model), false);
  m_end = true;
}

void End::OnPreAdded() {
  // Added right away and not when the animation ends, so the next egg appears while this one
  // leaves.
  if (m_next < kNoModel) view()->addActor(Begin::create(view(), m_next), waited());
}

void End::OnAdded() { view()->setAnimation(m_model, EGG_ANIM_LEAVE, 10); }

void End::OnUpdate() {
  if (view()->animationIsEnd(m_model)) m_end = true;
}

void BeforeHatching::OnAdded() { view()->setAnimation(m_model, EGG_ANIM_BEFORE_HATCHING, 10); }

void BeforeHatching::OnUpdate() {
  // Runs before the count goes up, so the first update is frame 0.
  playSounds();
  ++m_frame;
  if (m_end || !view()->animationIsEnd(m_model)) return;
  view()->addActor(End::create(view(), m_model, kNoModel), waited());
  // Shine is added unwaited, so it does not hold a direction that waits for the egg to leave.
  view()->addActor(Shine::create(view()), false);
  m_end = true;
}

void BeforeHatching::playSounds() {
  const unsigned type = DirectionFunc::MonsterTypeOfKind(static_cast<unsigned>(m_kind));
  // A hidden egg takes the common sounds whatever its kind, so the sounds do not tell types 1 and
  // 6 from the rest.
  if (m_model == EGG_MODEL_HIDDEN || (type != 1 && type != 6)) {
    if (m_frame == 0) {
      playSe(0x1000131);
      playSe(0x1000315);
    } else if (m_frame == 12) {
      playSe(0x1000315);
    }
  } else if (type == 6) {
    if (m_frame == 33) playSe(0x1000131);
  } else {
    if (m_frame == 8) playSe(0x100032a);
    if (m_frame == 33) playSe(0x1000131);
  }
}

Shine::Shine(ViewEgg* view) : Shown(view, EGG_MODEL_HATCHING) {}
void Shine::OnPreAdded() { worldEffect(view(), kShineEffect, 0.0f, 0.0f, 0.0f); }
void Shine::OnAdded() { view()->setAnimation(EGG_MODEL_HATCHING, EGG_ANIM_SHINE, 0); }
bool Shine::IsWait() const { return view()->animationIsEnd(EGG_MODEL_HATCHING); }

Hatching::Hatching(ViewEgg* view) : Shown(view, EGG_MODEL_HATCHING) {}
void Hatching::OnPreAdded() { m_effect = worldEffect(view(), kHatchEffect, 0.0f, 0.0f, 0.0f); }
void Hatching::OnAdded() { view()->setAnimation(EGG_MODEL_HATCHING, EGG_ANIM_HATCH, 10); }

void Hatching::OnInactive() {
  Shown::OnInactive();
  if (EffectManager* effects = view()->effects(); effects != nullptr && effects->isValidHandle(m_effect)) {
    // No other actor watches over this effect, so it is deleted together with the hiding of the
    // model.
    effects->deleteEffect(m_effect);
  }
  m_effect = 0;
}

void Hatching::OnUpdate() {
  if (m_fadeStarted) return;
  Vop::Mobile::ModelBasic* model = view()->getEggModel(EGG_MODEL_HATCHING);
  if (model == nullptr) return;
  const int left = model->getCurrentSkeletalAnimTotalFrame() - model->getCurrentSkeletalAnimProgressFrame();
  Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  // With 60 frames in total the fade starts at frame 45, and its 15 frames end with the animation.
  // While another fade is running, the test is repeated on the next update.
  if (left > 15 || fade == nullptr || !fade->isEnd()) return;
  // Into white as the shell breaks.
  fade->start(0xFFFFFF00u, 0xFFFFFFFFu, 15, false);
  m_fadeStarted = true;
}

void Selectable::OnAdded() {
  std::vector<int> models;
  for (const Cross::Egg::InfoUtil::Offering& o : m_offerings.offerings) {
    if ((o.flags & Cross::Egg::InfoUtil::kOfferingPresent) == 0) continue;
    models.push_back(DirectionFunc::EggModelIdOfMonsterKind(static_cast<unsigned>(o.monsterKind),
                                                            (o.flags & Cross::Egg::InfoUtil::kOfferingFiller) != 0));
  }
  // Several offerings can share a model. Sorting brings equal numbers together, so unique() turns
  // 3, 1, 3 into 1, 3 and each model is handled once.
  std::sort(models.begin(), models.end());
  models.erase(std::unique(models.begin(), models.end()), models.end());
  for (int m : models) {
    // A model in the middle of an animation is left to finish it.
    if (view()->animationIsEnd(m)) view()->setAnimation(m, EGG_ANIM_IDLE, 0);
  }
}

}  // namespace ActorEgg

namespace ActorDelay {

void Adder::handOver() {
  if (!m_actor) return;
  // Added before the reference is dropped: the reset turns IsWait() and IsEnd() true, so a waited
  // actor is already registered when the delay stops holding the direction.
  view()->addActor(m_actor, m_wait);
  m_actor.reset();
}

void Adder::OnPreAdded() {
  // Without a delay the actor is handed over during the add itself; this one then counts as ended
  // and is dropped before it starts.
  if (m_frames <= 0.0f) {
    handOver();
    return;
  }
  // The first OnUpdate() already counts: 3 frames start a wait of 2, so at step 1 the hand-over
  // comes in the second update and the actor starts in the third.
  m_waiter.Start(m_frames - 1.0f);
}

void Adder::OnUpdate() {
  if (!m_actor) return;
  m_waiter.Update();
  if (m_waiter.IsDone()) handOver();
}

void Deleter::OnPreAdded() {
  if (m_frames <= 0.0f) {
    if (m_actor) m_actor->kill();
    m_actor.reset();
    return;
  }
  m_waiter.Start(m_frames - 1.0f);
}

void Deleter::OnUpdate() {
  if (!m_actor) return;
  m_waiter.Update();
  if (!m_waiter.IsDone()) return;
  // Only sets the flag; the target's own list removes it on its next update.
  m_actor->kill();
  m_actor.reset();
}

}  // namespace ActorDelay

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
