/*
 * Gives menu screens their common behaviour: placing and sliding the scene's root, a dark layer
 * beneath the menu, and a process state the manager polls. preInitialize() builds the tree and
 * positions the root found by name. actionRoot() later slides that root, and actionRootIsDone()
 * tells when the slide is over. The fade layer is owned here but hangs on the manager, so this
 * class has to take it down itself.
 */
#include "Corvane/Menu/Base.h"

#include <cstddef>
#include <utility>

#include "App/MainSlots.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/Screen.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionEase.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"

namespace Corvane {
namespace Menu {
namespace {

struct RootName {
  const char* name;
  int kind;  // 0 centre, 1 up, 2 down, 3 right, 4 left, 5 up-right, 6 up-left, 7 down-right, 8 down-left
};
// The order is a priority: getRootNode() tries each name over all children before the next, so an
// earlier name wins whatever the order of the children.
constexpr RootName kRootNames[] = {
    {"node_root", 0},    {"node_root_dl", 8}, {"node_root_dr", 7}, {"node_root_ul", 6}, {"node_root_ur", 5},
    {"node_root_l", 4},  {"node_root_r", 3},  {"node_root_u", 1},  {"node_root_d", 2},
};

// Indexed by eMenuSe, so the entries must keep that enum's order.
constexpr uint32_t kMenuSeTable[] = {16777937, 16777935, 16777933, 16777934, 16777936,
                                     16777938, 16777945, 16777944, 16777946, 16777943};

constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideRate = 3.0f;
// Equals the default layer's alpha of 0.7: 0.7 x 255 = 178.5, cut to 178. fadeOut() thus ends at
// the darkness createFade() gives.
constexpr uint8_t kFadeOpacity = 178;

int kindOf(const tovix2d::Node& root) {
  for (const RootName& r : kRootNames) {
    if (root.getName() == r.name) return r.kind;
  }
  return 0;
}

}  // namespace

Base::~Base() {
  // The layer is the manager's child, not this node's, so it would stay on screen after the menu
  // is gone.
  if (m_fadeLayer) m_fadeLayer->removeFromParent();
}

void Base::preInitialize() {
  Tovix2dEx::CreatorHelper::preInitialize();
  setupRootNode(nodeTree(), isCalcRootPosition());
}

Base::InitializationParameter Base::initializationParameter() {
  InitializationParameter param("");
  param.node = tovix2d::Node::create();
  return param;
}

void Base::preset(bool full) {
  if (full) {
    setup();
    setVisible(false);
    enable(false);
  }
  m_proc = Start;
  m_offset = tovix2d::Vec2::ZERO;
}

// Start and any stepped value report 0, so only the two leaving states reach the caller.
int32_t Base::update() { return m_proc == Back || m_proc == Close ? m_proc : 0; }

void Base::actionRoot(bool in) {
  m_rootAction = nullptr;
  // Holding a reference lets isDone() be asked after the node has finished the action. A root that
  // does not slide gives null, which counts as done at once.
  m_rootAction = actionSlideRoot(in, m_offset);
}

bool Base::actionRootIsDone() { return !m_rootAction || m_rootAction->isDone(); }

tovix2d::Node* Base::getRootNode() const {
  tovix2d::Node* tree = getChildByName(nodeTreeName());
  return tree != nullptr ? getRootNode(*tree) : nullptr;
}

tovix2d::Node* Base::getRootNode(const tovix2d::Node& tree) {
  for (const RootName& r : kRootNames) {
    for (tovix2d::Node* child : tree.getChildren()) {
      if (child->getName() == r.name) return child;
    }
  }
  return nullptr;
}

tovix2d::Size Base::getRootSize() const {
  const tovix2d::Node* root = getRootNode();
  return root != nullptr ? root->getContentSize() : tovix2d::Size(0, 0);
}

tovix2d::Vec2 Base::getRootAnchorPosition(const tovix2d::Node& root) {
  const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
  const float w = win.width, h = win.height;
  float safeW = w, safeH = h;
  const float aspect = Screen::getBaseAspect();
  // The safe area is the largest centred one of the base aspect. A 2000 x 1000 window with aspect
  // 1.5 gives 1500 x 1000; a 1000 x 1000 window with aspect 2 gives 1000 x 500.
  if (h > 0.0f && aspect < w / h) safeW = aspect * h;
  if (h > 0.0f && aspect > w / h && aspect > 0.0f) safeH = w / aspect;
  const float hw = root.getContentSize().width / 2.0f;
  const float hh = root.getContentSize().height / 2.0f;
  const float up = safeH / 2.0f - hh;
  // In the 2000 x 1000 case, a root 300 wide gets 750 - 150 = 600, so a right root is centred at x
  // = 1600 and its edge meets the safe edge at 1750.
  const float right = safeW / 2.0f - hw;
  tovix2d::Vec2 p(w / 2.0f, h / 2.0f);
  switch (kindOf(root)) {
    case 1: p.y += up; break;
    case 2: p.y -= up; break;
    case 3: p.x += right; break;
    case 4: p.x -= right; break;
    case 5: p.x += right; p.y += up; break;
    case 6: p.x -= right; p.y += up; break;
    case 7: p.x += right; p.y -= up; break;
    case 8: p.x -= right; p.y -= up; break;
    default: break;
  }
  return p;
}

void Base::setupRootNode(const tovix2d::Node& tree, bool calc) {
  tovix2d::Node* root = getRootNode(tree);
  if (root == nullptr) return;
  if (!calc) {
    root->setAnchorPoint(tovix2d::Vec2::ZERO);
    return;
  }
  root->setPosition(getRootAnchorPosition(*root));
}

tovix2d::Action* Base::actionSlideRoot(bool in, const tovix2d::Vec2& offset) {
  tovix2d::Node* root = getRootNode();
  if (root == nullptr) return nullptr;
  const tovix2d::Size visible = tovix2d::Director::getInstance()->getVisibleSize();
  const int kind = kindOf(*root);
  tovix2d::Vec2 start;
  tovix2d::Vec2 delta;
  if (root->getName() == "node_root") {
    start = getRootAnchorPosition(*root) + offset + tovix2d::Vec2(visible.width, 0.0f);
    delta = tovix2d::Vec2(visible.width, 0.0f);
  } else if (kind == 8) {
    start = getRootAnchorPosition(*root) + offset - tovix2d::Vec2(0.0f, visible.height);
    delta = tovix2d::Vec2(0.0f, -visible.height);
  } else {
    // Other root kinds have no slide; the caller sees null and does not wait.
    return nullptr;
  }
  tovix2d::Action* action = nullptr;
  if (in) {
    // Sliding in first jumps to the start point, so it ends at the anchor position plus offset
    // wherever the root was. Sliding out moves from where the root stands.
    root->setPosition(start);
    action = tovix2d::EaseOut::create(tovix2d::MoveBy::create(kSlideSeconds, -delta), kSlideRate);
  } else {
    action = tovix2d::EaseIn::create(tovix2d::MoveBy::create(kSlideSeconds, delta), kSlideRate);
  }
  if (action == nullptr) return nullptr;
  root->runAction(action);
  return action;
}

void Base::createFade(const tovix2d::Color4F& color, bool transparentStart) {
  // The previous layer goes first, so a menu never has two layers darkening the screen.
  if (m_fadeLayer) m_fadeLayer->removeFromParent();
  m_fadeLayer = nullptr;
  tovix2d::Color4B c(color);
  if (transparentStart) c.a = 0;
  tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> layer = Tovix2dEx::InvalidateTouchLayer::create(c);
  if (!layer) return;
  layer->setOpacity(c.a);
  m_fadeLayer = tovix2d::RefPtr<tovix2d::Node>(layer.get());
  if (m_manager != nullptr) m_manager->addChild(layer.get(), 0);
}

void Base::createFade(bool transparentStart) { createFade(tovix2d::Color4F(0.0f, 0.0f, 0.0f, 0.7f), transparentStart); }

void Base::removeFade() {
  if (m_fadeLayer) m_fadeLayer->removeFromParent();
  m_fadeLayer = nullptr;
}

void Base::setVisibleAlsoToFadeNode(bool visible) {
  setVisible(visible);
  if (m_fadeLayer) m_fadeLayer->setVisible(visible);
}

void Base::fadeIn(float seconds) {
  // Fading in clears the layer to show what lies below; fadeOut() darkens it again.
  if (m_fadeLayer) m_fadeLayer->runAction(tovix2d::FadeTo::create(seconds, 0));
}

void Base::fadeOut(float seconds) {
  if (m_fadeLayer) m_fadeLayer->runAction(tovix2d::FadeTo::create(seconds, kFadeOpacity));
}

// Without a layer there is nothing to wait for. Any action running on the layer counts, not only a
// fade.
bool Base::fadeIsDone() const { return !m_fadeLayer || m_fadeLayer->getNumberOfRunningActions() == 0; }

void Base::playMenuSe(eMenuSe se) {
  // The value is used as an array index, so one outside the table is dropped before the lookup.
  if (se < 0 || static_cast<std::size_t>(se) >= std::size(kMenuSeTable)) return;
  if (::SoundPlayer* player = Main::SoundPlayer()) player->sePlay(kMenuSeTable[se]);
}

}  // namespace Menu
}  // namespace Corvane
