/*
 * Turns a finger on the wheel's top button into a performed gesture, split between touch callbacks
 * and a per-frame update. The callbacks change the state held in Base (select type, current
 * gesture, performed flag) along with the tints and highlight markers; update() then reads that
 * state to show or hide the parts and to run the back effect. A finger passes through began(),
 * moved() and decided(). The performed flag set at its end lasts until the next update(), so
 * readers have to look at it in between.
 */
#include "Corvane/Field/Menu/Top/Gesture/TypeA.h"

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {
namespace Gesture {

namespace {

constexpr const char* kTop = "node_gesture_top";
constexpr const char* kParts = "node_gesture_prts";
constexpr const char* kGestures[eGESTURE_NUM] = {"node_gesture_dance", "node_gesture_sit", "node_gesture_surprise",
                                                 "node_gesture_whistle"};
constexpr const char* kEffectIn = "i_eff_gesture";
constexpr const char* kEffectOut = "o_eff_gesture";
constexpr const char* kPartsIn = "i_top_gesture";
const tovix2d::Color3B kTopTint(77, 77, 77);
const tovix2d::Color3B kOtherGesture(179, 179, 179);

class TypeAImpl final : public TypeA {
public:
  TypeAImpl(tovix2d::Node& wheel, creator::AnimationManager* animation, Links links)
      : m_animation(animation), m_links(std::move(links)),
        m_top(Tovix2dEx::child(wheel, kTop)), m_parts(Tovix2dEx::child(wheel, kParts)),
        m_backEffect(Tovix2dEx::child(wheel, "node_back_eff")) {
    for (int i = 0; i < eGESTURE_NUM; ++i) {
      m_gestures[i] = &Tovix2dEx::child(m_parts, kGestures[i]);
      Tovix2dEx::child(*m_gestures[i], "node_gesture_select").setVisible(false);
    }
    m_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(Tovix2dEx::EventListenerTouchOneByOne::create(m_top, 0));
    // An unset inAction link counts as not in action, so the wheel then depends on the position
    // test alone.
    m_listener->setCallbackCheckHit([this](tovix2d::Touch* touch, tovix2d::Node*) {
      return touch != nullptr && !(m_links.inAction && m_links.inAction()) && Tovix2dEx::isContains(m_top, *touch);
    });
    m_listener->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { began(); });
    m_listener->setCallbackMoved([this](tovix2d::Touch* touch, tovix2d::Node*) { moved(touch); });
    m_listener->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { decided(); });
    resetBackEffect();
    m_backEffect.setVisible(false);
    m_parts.setVisible(false);
  }
  // The callbacks capture this, so the listener has to leave the dispatcher before the object
  // dies.
  ~TypeAImpl() override {
    if (m_listener) m_listener->removeFromEventDispatcher();
  }

  void update() override {
    setIsSelectedGesture(false);
    // The clip starts on the update that opens the wheel: the parts become visible two statements
    // further down, so later updates skip it.
    if (isSelecting() && !m_parts.isVisible()) play(m_parts, kPartsIn);
    if (!isSelecting() && m_parts.isVisible() && m_animation != nullptr) m_animation->stopAnimationClip(&m_parts, kPartsIn);
    m_parts.setVisible(isSelecting());
    // m_effectShown remembers that the way in was played, so the way out starts once per closing.
    // The updates after that take the next branch and wait for the clip to end.
    if (!isSelecting() && m_effectShown) {
      m_backEffect.setVisible(true);
      play(m_backEffect, kEffectOut);
      m_effectShown = false;
      m_effectNeedsReset = true;
    } else if (!isSelecting()) {
      // The back effect fades out to its end before it goes.
      if (m_animation == nullptr || !m_animation->hasAnimationClip(&m_backEffect, kEffectOut)) {
        // The reset clears this flag itself, so the rewind runs once per closing and not on each
        // idle update.
        if (m_effectNeedsReset) resetBackEffect();
        m_backEffect.setVisible(false);
      }
    } else if (!m_effectShown) {
      m_backEffect.setVisible(true);
      play(m_backEffect, kEffectIn);
      m_effectShown = true;
      m_effectNeedsReset = true;
    }
    const bool enabled = enableTouch();
    if (enabled && !isSelecting()) resetColours();
    // The parts were already shown above, so a wheel closed here disappears on the next update.
    if (!enabled && isSelecting()) setSelectType(eSELECT_TOP);
  }

  void resetTouch() override {
    Corvane::Menu::Button::Utility::runEndedTouchAction(m_top);
    resetColours();
    setSelectType(eSELECT_TOP);
  }

private:
  bool enableTouch() const { return !m_links.enableTouch || m_links.enableTouch(); }

  // The effect back at the first frame of its way in, not playing.
  void resetBackEffect() {
    m_effectNeedsReset = false;
    if (m_animation == nullptr) return;
    // Setting the clip to 0 and updating it by 0 seconds applies the values of its first frame;
    // the stop below keeps it from running on.
    if (creator::AnimateClip* clip = m_animation->playAnimationClip(&m_backEffect, kEffectIn)) {
      clip->setElapsed(0.0f);
      clip->update(0.0f);
    }
    m_animation->stopAnimationClip(&m_backEffect, kEffectIn);
  }

  void play(tovix2d::Node& node, const char* clip) {
    if (m_animation != nullptr) m_animation->playAnimationClip(&node, clip);
  }

  void began() {
    if (!enableTouch()) {
      Corvane::Menu::Se::playNG();
      // The refused finger still ends on the button: it must not perform the last gesture.
      setCurrentGesture(eGESTURE_NONE);
      return;
    }
    Corvane::Menu::Se::playDecide();
    // Clears the last gesture before the wheel opens, so that a lift without sliding finds
    // eGESTURE_NONE in decided().
    selectGesture(eGESTURE_NONE);
    setSelectType(eSELECT_PARTS);
  }

  void moved(tovix2d::Touch* touch) {
    if (!enableTouch() || touch == nullptr) return;
    eGesture under = eGESTURE_NONE;
    // The first hit in index order wins. Sliding off all four leaves eGESTURE_NONE, which takes
    // the highlight away again.
    for (int i = 0; i < eGESTURE_NUM; ++i) {
      if (Tovix2dEx::isContains(*m_gestures[i], *touch)) {
        under = static_cast<eGesture>(i);
        break;
      }
    }
    selectGesture(under);
  }

  // Releasing on the top button (nothing highlighted) performs nothing.
  void decided() {
    // If touch was disabled meanwhile, closing is left to update(); a gesture already highlighted
    // is still performed.
    if (enableTouch()) setSelectType(eSELECT_TOP);
    if (getCurrentGesture() == eGESTURE_NONE) return;
    Corvane::Menu::Se::playGestureIconSelect();
    setIsSelectedGesture(true);
    if (m_links.performed) m_links.performed();
  }

  // With g = 1 the marker of node 1 is shown alone, its icon stays white and the other three
  // darken to 179. eGESTURE_NONE is -1 and equals no index, so the markers are all hidden, while
  // its own test below turns all four icons white.
  void selectGesture(eGesture g) {
    if (g != getCurrentGesture()) {
      for (int i = 0; i < eGESTURE_NUM; ++i) Tovix2dEx::child(*m_gestures[i], "node_gesture_select").setVisible(i == g);
    }
    Tovix2dEx::child(m_top, "spr_btn_gesture").setColor(kTopTint);
    for (int i = 0; i < eGESTURE_NUM; ++i) {
      Tovix2dEx::child(*m_gestures[i], "spr_gesture")
          .setColor(g == eGESTURE_NONE || g == i ? tovix2d::Color3B::WHITE : kOtherGesture);
    }
    setCurrentGesture(g);
  }

  // Restores colours only: the visibility of the markers and the current gesture stay as they are.
  void resetColours() {
    Tovix2dEx::child(m_top, "spr_btn_gesture").setColor(tovix2d::Color3B::WHITE);
    for (tovix2d::Node* g : m_gestures) {
      Tovix2dEx::child(*g, "node_gesture_select").setColor(tovix2d::Color3B::WHITE);
      Tovix2dEx::child(*g, "spr_gesture").setColor(tovix2d::Color3B::WHITE);
    }
  }

  creator::AnimationManager* m_animation;
  Links m_links;
  tovix2d::Node& m_top;
  tovix2d::Node& m_parts;
  tovix2d::Node& m_backEffect;
  tovix2d::Node* m_gestures[eGESTURE_NUM] = {};
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  bool m_effectShown = false;
  bool m_effectNeedsReset = false;
};

}  // namespace

std::unique_ptr<TypeA> TypeA::create(tovix2d::Node& wheel, creator::AnimationManager* animation, Links links) {
  return std::make_unique<TypeAImpl>(wheel, animation, std::move(links));
}

}  // namespace Gesture
}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
