/*
 * Builds a popup from a scene file, gives it pictures chosen by item count and id, and steps it
 * through its show one update at a time. EventItem owns the scene side: it prepares the places,
 * starts their clips and reports when they end. ItemPopUpImpl owns the timing: open builds the
 * window hidden, start reveals it and arms the state machine, and update moves it on until it
 * closes itself. The states do not run in numeric order but as 0, 1, 4, 5, 2, 3, 6, with -1 for a
 * window that is not started.
 */
#include "Script/Menu/ItemPopUp.h"

#include <array>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Script {
namespace Menu {

namespace {

constexpr const char* kSceneFile = "2D/scene/event/kz_event_item.ccreator";
constexpr const char* kClip = "i_event_item";
constexpr uint32_t kMeGotItem = 0x100002C;
constexpr float kFramesPerSecond = 30.0f;

const char* const kSingle[40] = {
    "itm_02", "itm_04", "itm_05", "itm_06", "itm_07", "itm_08", "itm_09", "itm_10", "itm_11", "itm_12",
    "itm_13", "itm_17", "itm_18", "itm_19", "itm_20", "itm_21", "itm_22", "itm_23", "itm_24", "itm_25",
    "itm_26", "itm_27", "itm_28", "itm_29", "itm_30", "itm_31", "itm_32", "itm_33", "itm_34", "itm_35",
    "itm_36", "itm_37", "itm_38", "itm_39", "itm_40", "icon_item_stone_red", "icon_item_stone_yellow",
    "icon_item_stone_green", "icon_item_stone_bule", "itm_41"};
const char* const kPair[6] = {"itm_14", "itm_15", "itm_16", "itm_08", "itm_13", "itm_20"};
const char* const kTriple[3] = {"itm_08", "itm_13", "itm_20"};

// An id outside its list shows no picture rather than reading past the list.
const char* pictureOf(int count, int id) {
  // The same id means a different picture for each count: id 0 gives itm_02 alone, itm_14 for a
  // pair and itm_08 for a triple, while id 3 with count 3 gives null.
  if (id < 0) return nullptr;
  if (count == 1) return id < 40 ? kSingle[id] : nullptr;
  if (count == 2) return id < 6 ? kPair[id] : nullptr;
  return id < 3 ? kTriple[id] : nullptr;
}

class EventItem : public Tovix2dEx::CreatorHelper {
public:
  EventItem(int count, const int* ids) : m_count(count < 1 ? 1 : (count > 3 ? 3 : count)) {
    // The test uses the raw count, not the clamped one: a count of 0 becomes one place with id -1,
    // which shows no picture and reads nothing from ids.
    for (int i = 0; i < 3; ++i) m_ids[static_cast<std::size_t>(i)] = ids != nullptr && i < count ? ids[i] : -1;
  }

  InitializationParameter initializationParameter() override { return InitializationParameter(kSceneFile); }

  void initializeCallback() override {
    tovix2d::Node* win3 = findChild("node_win3");
    tovix2d::Node* win2 = findChild("node_win2");
    // A pair has its own layout; one and three items share the other, where a single item takes
    // its second place.
    tovix2d::Node* shown = m_count == 2 ? win2 : win3;
    tovix2d::Node* other = m_count == 2 ? win3 : win2;
    if (other != nullptr) other->setVisible(false);
    static const char* const kPlaces[3] = {"node_icon1", "node_icon2", "node_icon3"};
    for (const char* p : kPlaces) {
      // Hidden here and shown again in playClips, so a place appears together with its clip.
      if (auto* n = Tovix2dEx::findChild<tovix2d::Node>(shown, p)) n->setVisible(false);
    }
    std::vector<const char*> used;
    if (m_count == 1) used = {"node_icon2"};
    if (m_count == 2) used = {"node_icon1", "node_icon2"};
    if (m_count == 3) used = {"node_icon1", "node_icon2", "node_icon3"};
    for (std::size_t i = 0; i < used.size(); ++i) {
      tovix2d::Node* place = Tovix2dEx::findChild<tovix2d::Node>(shown, used[i]);
      if (place == nullptr) continue;
      m_places.push_back(place);
      // i indexes the ids as well as the places: a single item uses m_ids[0] although it sits in
      // node_icon2.
      const char* picture = pictureOf(m_count, m_ids[i]);
      auto* sprite = Tovix2dEx::findChild<tovix2d::Sprite>(place, "spr_itm");
      if (sprite != nullptr && picture != nullptr) sprite->setTexture(std::string(picture) + ".png");
    }
    // Starts fully transparent, since the fade-in raises the opacity to 255 from here.
    nodeTree().setOpacity(0);
  }

  tovix2d::Node& root() { return nodeTree(); }
  void playClips() {
    for (tovix2d::Node* place : m_places) {
      place->setVisible(true);
      if (animationManager() != nullptr && animationManager()->playAnimationClip(place, kClip) != nullptr) {
        // Only places whose clip really started are waited for, so a clip that cannot play does
        // not hold up clipsEnded.
        m_clips.push_back(place);
      }
    }
  }
  bool clipsEnded() const {
    for (tovix2d::Node* place : m_clips) {
      if (animationManager() != nullptr && animationManager()->hasAnimationClip(place, kClip)) return false;
    }
    return true;
  }
  const std::vector<tovix2d::Node*>& places() const { return m_places; }

private:
  int m_count;
  std::array<int, 3> m_ids{};
  std::vector<tovix2d::Node*> m_places;
  std::vector<tovix2d::Node*> m_clips;
};

class ItemPopUpImpl final : public ItemPopUp {
public:
  ~ItemPopUpImpl() override { close(); }

  int open(const int* ids, int count, tovix2d::Node* parent) override {
    // Opening again discards the earlier window and resets the state to -1.
    close();
    m_window = Tovix2dEx::createNode<EventItem>(count, ids);
    if (parent != nullptr) {
      parent->addChild(m_window.get(), -1);
      if (dynamic_cast<tovix2d::Scene*>(parent) == nullptr) Tovix2dEx::adjustPosition(*m_window);
    }
    m_window->setVisible(false);
    return 1;
  }

  void start(int fadeInFrames, int fadeOutFrames, int holdFrames) override {
    m_hold = holdFrames;
    m_fadeIn = static_cast<float>(fadeInFrames) / kFramesPerSecond;
    m_fadeOut = static_cast<float>(fadeOutFrames) / kFramesPerSecond;
    // A second start on a visible window replaces the hold and fade times but does not restart the
    // sequence. Frames become seconds at 30 a second, so 15 frames fade for 0.5 s.
    if (m_window != nullptr && !m_window->isVisible()) {
      m_window->setVisible(true);
      m_state = 0;
    }
  }

  int update() override {
    if (m_window == nullptr) return 0;
    tovix2d::Node& root = m_window->root();
    // Sampled before the switch: a fade started in this step is first seen as busy in the next
    // one, which is why each fade has a separate waiting state.
    const bool busy = root.getNumberOfRunningActions() != 0;
    switch (m_state) {
      case 0:
        if (!busy) root.runAction(tovix2d::FadeTo::create(m_fadeIn, 255));
        m_state = 1;
        break;
      case 1:
        if (busy) break;
        m_window->playClips();
        m_state = 4;
        break;
      case 4:
        if (!m_window->clipsEnded()) break;
        if (SoundPlayer* player = Main::SoundPlayer()) player->mePlay(kMeGotItem);
        m_state = 5;
        break;
      case 5:
        // The old value is tested, then lowered: a hold of 2 passes with 2 and 1 and leaves on 0,
        // three updates in all; 0 or less leaves on the first.
        if (m_hold-- < 1) m_state = 2;
        break;
      case 2:
        if (!busy) root.runAction(tovix2d::FadeTo::create(m_fadeOut, 0));
        m_state = 3;
        break;
      case 3:
        if (!busy) m_state = 6;
        break;
      case 6:
        close();
        return 0;
      default: break;
    }
    // Also returned at state -1, so a window opened but never started reports busy until it is
    // started or replaced.
    return 1;
  }

  bool isOpen() const override { return m_window != nullptr; }

private:
  void close() {
    // Detached before the reference is dropped; otherwise the parent would keep the node in the
    // scene.
    if (m_window != nullptr) m_window->removeFromParent();
    m_window = nullptr;
    m_state = -1;
    m_fadeIn = 0;
    m_fadeOut = 0;
  }

  tovix2d::RefPtr<EventItem> m_window;
  int m_state = -1;
  float m_fadeIn = 0;
  float m_fadeOut = 0;
  int m_hold = 0;
};

}  // namespace

std::unique_ptr<ItemPopUp> ItemPopUp::create() { return std::make_unique<ItemPopUpImpl>(); }

}  // namespace Menu
}  // namespace Script
}  // namespace Corvane
