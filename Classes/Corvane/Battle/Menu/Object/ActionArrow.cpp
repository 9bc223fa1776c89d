/*
 * Draws each actor's target lines as small sprites under one layout node and reveals them over
 * time. A draw clears the actor's old pieces, then builds a stem to the lane, a run along the lane
 * to each target and a last run to the target, storing the path length so far in each sprite's
 * tag. The scheduled tick compares those tags with the actor's progress to show pieces, and bobs
 * the heads. Head entries point at sprites held by the actor's piece list, so both are emptied
 * together.
 */
#include "Corvane/Battle/Menu/Object/ActionArrow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

// Indexed by shape: 0 and 1 are the vertical and horizontal runs, 2 to 7 the corners and branches
// chosen by junctionTexture, 8 the head.
constexpr const char* kTextures[9] = {
    "2D/textures/icon_bt_arrow_i01.png", "2D/textures/icon_bt_arrow_i02.png", "2D/textures/icon_bt_arrow_l01.png",
    "2D/textures/icon_bt_arrow_l02.png", "2D/textures/icon_bt_arrow_l03.png", "2D/textures/icon_bt_arrow_l04.png",
    "2D/textures/icon_bt_arrow_t01.png", "2D/textures/icon_bt_arrow_t02.png", "2D/textures/icon_bt_arrow_a.png"};
constexpr int kVertical = 0, kHorizontal = 1, kHead = 8;
constexpr int kUp = 1, kDown = 2, kLeft = 4, kRight = 8;
constexpr float kPieceMax = 32.0f;
constexpr float kTextureLength = 13.5f;
constexpr float kStartOffset = 43.2f;
constexpr float kHeadSpacing = 21.6f;
// This bit lies just above the distance mask, so a head at distance 300 has tag 2348 and the mask
// still gives 300.
constexpr int kHeadTag = 0x800;
constexpr int kDistanceMask = 0x7FF;
constexpr int kRevealStep = 60;
constexpr int kRevealEnd = 1000;
constexpr int kHeadsMax = 4;
constexpr const char* kTickKey = "ActionArrow_tick";

const tovix2d::Color3B kColors[5] = {{255, 60, 50}, {60, 130, 255}, {0, 180, 40}, {255, 140, 210}, {255, 220, 30}};

// Picks the texture by the arms that leave the corner. Down alone, as on a stem without targets,
// falls to the plain vertical piece; up and down never meet, since draw sets one of them per
// corner.
int junctionTexture(int bits) {
  switch (bits) {
    case kDown | kRight: return 2;
    case kDown | kLeft: return 3;
    case kUp | kLeft: return 4;
    case kUp | kRight: return 5;
    case kDown | kLeft | kRight: return 6;
    case kUp | kLeft | kRight: return 7;
    default: return kVertical;
  }
}

tovix2d::Vec2 centre(const tovix2d::Node& node) {
  const tovix2d::Size& s = node.getContentSize();
  return node.convertToWorldSpace(tovix2d::Vec2(s.width / 2.0f, s.height / 2.0f));
}

class ActionArrowImpl final : public ActionArrow {
public:
  explicit ActionArrowImpl(tovix2d::Node* root) {
    if (root == nullptr) throw std::invalid_argument("ActionArrow: no layout root");
    m_arrow = &Tovix2dEx::child(*root, "node_arrow");
    m_arrow->setCascadeColorEnabled(true);
    for (int i = 0; i < kActorNum; ++i) {
      m_lanes[0][i] = &Tovix2dEx::child(*root, "node_arrow_party0" + std::to_string(i + 1));
      m_lanes[1][i] = &Tovix2dEx::child(*root, "node_arrow_enemy0" + std::to_string(i + 1));
    }
    m_start = &Tovix2dEx::child(*root, "node_start");
    m_end = &Tovix2dEx::child(*root, "node_end");
    // The callback holds a bare this, so the destructor must unschedule it under the same key.
    tovix2d::Director::getInstance()->getScheduler()->schedule([this](float) { tick(); }, this, 1.0f / 30.0f, false,
                                                               kTickKey);
  }

  ~ActionArrowImpl() override {
    clearAllLines();
    tovix2d::Director::getInstance()->getScheduler()->unschedule(kTickKey, this);
  }

  void tick() override {
    ++m_ticks;
    // Steps of five ticks give -1, 0, 1 and round again: ticks 5 to 9 give 0, 10 to 14 give 1.
    // Down heads take it as it is, up heads negated, so both move to and from their targets in
    // step.
    const float bob = static_cast<float>((m_ticks / 5) % 3 - 1);
    for (Actor& a : m_actors) {
      for (int h = 0; h < a.headNum; ++h) {
        const Head& head = a.heads[static_cast<size_t>(h)];
        head.sprite->setPositionY(head.base.y + (head.sprite->getRotation() != 0.0f ? bob : -bob));
      }
    }
    for (Actor& a : m_actors) {
      if (a.pieces.empty()) {
        a.progress = 0;
        continue;
      }
      if (a.progress > kRevealEnd) continue;
      for (const auto& p : a.pieces) {
        // A piece 100 along the path appears on the third tick, when progress has gone 0, 60, 120.
        if ((p->getTag() & kDistanceMask) <= a.progress) p->setVisible(true);
      }
      a.progress += kRevealStep;
    }
  }

  void drawLines(int actor, tovix2d::Node& actorNode, int side, int count, const int*,
                 tovix2d::Node* const* targetNodes) override {
    draw(actor, actor, actorNode, side, count, targetNodes);
  }
  void drawScoutLines(int actor, tovix2d::Node& actorNode, int side, int count, const int*,
                      tovix2d::Node* const* targetNodes) override {
    draw(actor, kScoutKind, actorNode, side, count, targetNodes);
  }

  void clearLines(int actor) override {
    Actor& a = m_actors.at(static_cast<size_t>(actor));
    for (const auto& p : a.pieces) p->removeFromParent();
    a.pieces.clear();
    // The heads are bare pointers to the sprites just released, so tick must not reach them.
    a.headNum = 0;
  }
  void clearAllLines() override {
    for (int i = 0; i < kActorNum; ++i) clearLines(i);
  }

  void setGray(bool gray) override {
    Corvane::Menu::Utils::setColorGray(*m_arrow, gray);
    for (const Actor& a : m_actors) {
      for (const auto& p : a.pieces) p->setColor(kColors[a.kind]);
    }
  }

  const std::vector<tovix2d::RefPtr<tovix2d::Node>>& pieces(int actor) const override {
    return m_actors.at(static_cast<size_t>(actor)).pieces;
  }

private:
  struct Head {
    tovix2d::Sprite* sprite = nullptr;
    tovix2d::Vec2 base;
  };
  struct Actor {
    std::vector<tovix2d::RefPtr<tovix2d::Node>> pieces;
    int32_t progress = 0;
    std::array<Head, kHeadsMax> heads{};
    int32_t headNum = 0;
    int kind = 0;
  };

  void draw(int actor, int kind, tovix2d::Node& actorNode, int side, int count, tovix2d::Node* const* targetNodes) {
    // Its at() rejects a bad actor, so the plain index by actor further down is in range.
    clearLines(actor);
    Actor& a = m_actors.at(static_cast<size_t>(actor));
    a.kind = kind;
    const float startY = centre(*m_start).y;
    const tovix2d::Vec2 s(centre(actorNode).x - kStartOffset, startY);
    const float lane = centre(*m_lanes.at(static_cast<size_t>(side))[static_cast<size_t>(actor)]).y;
    // Targets among the allies sit at the start's own height, so the line goes to the lane and
    // back.
    const float targetY = side == 0 ? startY : centre(*m_end).y;
    std::vector<tovix2d::Vec2> t;
    for (int i = 0; i < count; ++i) {
      if (targetNodes == nullptr || targetNodes[i] == nullptr) continue;
      // Shifts by actor, -21.6, 0, 21.6 or 43.2, so that lines from several actors to one plate
      // stand side by side.
      t.emplace_back(centre(*targetNodes[i]).x + static_cast<float>(actor - 1) * kHeadSpacing, targetY);
    }

    float distance = 0.0f;
    run(a, s, tovix2d::Vec2(s.x, lane), distance);
    // The stem arrives from below, hence the down arm; arms to the targets' sides are added to it.
    int stemBits = kDown;
    for (const tovix2d::Vec2& p : t) stemBits |= p.x > s.x ? kRight : kLeft;
    const float stemEnd = distance;
    junction(a, tovix2d::Vec2(s.x, lane), stemBits, stemEnd);
    for (size_t i = 0; i < t.size(); ++i) {
      // The distance restarts at the stem's end for each target, so branches are revealed
      // together, not one after another.
      float d = stemEnd;
      run(a, tovix2d::Vec2(s.x, lane), tovix2d::Vec2(t[i].x, lane), d);
      int bits = (t[i].x < s.x ? kRight : kLeft) | (lane < t[i].y ? kUp : kDown);
      if (t.size() > 1) {
        // Arms towards the list neighbours. With the stem at 100, the lane below the targets and
        // targets at 40, 160 and 200, the middle one has up, left and right, 13, and takes texture
        // 7; the last has up and left, 5, and takes texture 4.
        if (i > 0) bits |= t[i - 1].x > t[i].x ? kRight : kLeft;
        if (i + 1 < t.size()) bits |= t[i + 1].x > t[i].x ? kRight : kLeft;
      }
      junction(a, tovix2d::Vec2(t[i].x, lane), bits, d);
      run(a, tovix2d::Vec2(t[i].x, lane), t[i], d);
      head(a, t[i], lane > t[i].y, d);
    }
    a.progress = 0;
  }

  tovix2d::Sprite& piece(Actor& a, int texture, const tovix2d::Vec2& world, float distance) {
    tovix2d::Sprite* sprite = tovix2d::Sprite::create(kTextures[texture]);
    // A texture that fails to load leaves a blank sprite, so callers can go on setting up the
    // piece.
    if (sprite == nullptr) sprite = tovix2d::Sprite::create();
    sprite->setPosition(m_arrow->convertToNodeSpace(world));
    sprite->setColor(kColors[a.kind]);
    sprite->setVisible(false);
    sprite->setTag(static_cast<int>(distance));
    m_arrow->addChild(sprite);
    a.pieces.emplace_back(sprite);
    return *sprite;
  }

  // A straight run cut into pieces of at most 32, each anchored at its start edge.
  void run(Actor& a, const tovix2d::Vec2& from, const tovix2d::Vec2& to, float& distance) {
    const bool vertical = from.x == to.x;
    const float length = vertical ? std::fabs(to.y - from.y) : std::fabs(to.x - from.x);
    const float sign = vertical ? (to.y >= from.y ? 1.0f : -1.0f) : (to.x >= from.x ? 1.0f : -1.0f);
    for (float done = 0.0f; done < length;) {
      // A run of 80 becomes 32, 32 and 16, starting at 0, 32 and 64. A run of length 0, such as
      // along the lane to a target in line with the stem, makes no piece.
      const float step = std::min(kPieceMax, length - done);
      const tovix2d::Vec2 at = vertical ? tovix2d::Vec2(from.x, from.y + sign * done)
                                        : tovix2d::Vec2(from.x + sign * done, from.y);
      tovix2d::Sprite& p = piece(a, vertical ? kVertical : kHorizontal, at, distance);
      if (vertical) {
        p.setAnchorPoint(tovix2d::Vec2(0.5f, sign > 0 ? 0.0f : 1.0f));
        p.setScaleY(step / kTextureLength);
      } else {
        p.setAnchorPoint(tovix2d::Vec2(sign > 0 ? 0.0f : 1.0f, 0.5f));
        p.setScaleX(step / kTextureLength);
      }
      done += step;
      distance += step;
    }
  }

  void junction(Actor& a, const tovix2d::Vec2& at, int bits, float distance) {
    piece(a, junctionTexture(bits), at, distance).setName("junction " + std::to_string(bits));
  }

  void head(Actor& a, const tovix2d::Vec2& at, bool down, float distance) {
    tovix2d::Sprite& h = piece(a, kHead, at, distance);
    h.setTag(static_cast<int>(distance) | kHeadTag);
    h.setName("head");
    if (down) h.setRotation(180.0f);
    // Heads past the fourth are drawn but do not bob. The base is in m_arrow's space, where tick
    // sets the position.
    if (a.headNum < kHeadsMax) a.heads[static_cast<size_t>(a.headNum++)] = Head{&h, h.getPosition()};
  }

  // Held: the arrows may outlive the layout they draw into.
  tovix2d::RefPtr<tovix2d::Node> m_arrow;
  std::array<std::array<tovix2d::RefPtr<tovix2d::Node>, kActorNum>, 2> m_lanes;
  tovix2d::RefPtr<tovix2d::Node> m_start;
  tovix2d::RefPtr<tovix2d::Node> m_end;
  std::array<Actor, kActorNum> m_actors{};
  int32_t m_ticks = 0;
};

}  // namespace

tovix2d::RefPtr<ActionArrow> ActionArrow::create(tovix2d::Node* root) {
  return tovix2d::adoptRef<ActionArrow>(new ActionArrowImpl(root));
}

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
