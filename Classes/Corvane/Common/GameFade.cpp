/*
 * Fades a coloured rectangle, held in one draw node, between two colours as update is told of
 * passed frames. start drops the old node, draws and attaches a new one and resets the counters;
 * update then blends m_current from m_start and m_end and passes its alpha to the node as opacity.
 * Without a node the fade counts as ended and clear, and update does nothing. A fade with return
 * starts itself once more with the colours swapped.
 */
#include "Corvane/Common/GameFade.h"

#include "App/StaticInstance.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Common {

namespace {

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
};

// The casts keep the lowest 8 bits, so each shift brings one channel down: 0xFF800040 gives r 255,
// g 128, b 0, a 64. pack is the exact inverse.
Rgba unpack(uint32_t c) {
  return Rgba{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
              static_cast<uint8_t>(c)};
}

uint32_t pack(const Rgba& c) {
  return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) | (static_cast<uint32_t>(c.b) << 8) |
         c.a;
}

// Weighted mean with d = length - elapsed, cut to a whole number: from 0 to 255 over 4 frames,
// elapsed 1 gives (3 * 0 + 1 * 255) / 4 = 63. length must not be 0, and elapsed must lie between 0
// and length for the result to fit a byte.
uint8_t mix(int d, uint8_t start, int elapsed, uint8_t end, int length) {
  return static_cast<uint8_t>((d * start + elapsed * end) / length);
}

class GameFadeImpl : public GameFade {
public:
  explicit GameFadeImpl(eScreen screen) : m_screen(screen) {
    tovix2d::Director* director = tovix2d::Director::getInstanceOrNull();
    if (director != nullptr) {
      const tovix2d::Size size = director->getVisibleSize();
      m_rect = DrawInfo{0.0f, 0.0f, size.width, size.height};
    }
  }

  ~GameFadeImpl() override { dropNode(); }

  void start(uint32_t from, uint32_t to, int frames, bool redraw) override {
    // Removes the previous node first, so one fade has at most one rectangle on screen.
    dropNode();
    const Rgba f = unpack(from);
    m_node = &Tovix2dEx::createNodeRef<tovix2d::DrawNode>();
    drawRect(f);
    // The rectangle is drawn opaque; alpha acts only through the node's opacity, which update can
    // change without drawing again.
    m_node->setOpacity(f.a);
    m_node->setColor(tovix2d::Color3B(f.r, f.g, f.b));
    System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
    if (m_screen == eScreen_Main3D) {
      m_node->setLocalZOrder(-998);
      if (tree != nullptr) tree->attach(System::SceneRenderTree::eLAYER_2D, m_node.get());
    } else if (tree != nullptr) {
      tree->attach(System::SceneRenderTree::eLAYER_FRONT_2D, m_node.get());
    }
    m_start = f;
    m_end = unpack(to);
    // mix divides by the length, and a length of 0 would make isEnd true at once.
    m_length = frames < 1 ? 1 : frames;
    m_elapsed = 0;
    m_current = f;
    m_redraw = redraw;
  }

  void startFromCurrent(uint32_t to, int frames) override { start(pack(m_current), to, frames, false); }

  void startWithReturn(uint32_t from, uint32_t to, int frames) override {
    start(from, to, frames, false);
    m_return = true;
  }

  void startWithReturnFromCurrent(uint32_t to, int frames) override {
    startFromCurrent(to, frames);
    m_return = true;
  }

  bool isEnd() const override { return !m_node || m_elapsed == m_length; }
  bool isClear() const override { return !m_node || m_current.a == 0; }

  void update(int frames) override {
    if (!m_node || isEnd()) return;
    m_elapsed += frames;
    const int d = m_length - m_elapsed;
    if (d > 0) {
      m_current.r = mix(d, m_start.r, m_elapsed, m_end.r, m_length);
      m_current.g = mix(d, m_start.g, m_elapsed, m_end.g, m_length);
      m_current.b = mix(d, m_start.b, m_elapsed, m_end.b, m_length);
      m_current.a = mix(d, m_start.a, m_elapsed, m_end.a, m_length);
    } else if (m_return) {
      // Frames beyond the end are dropped: the way back starts at elapsed 0 with the full length.
      // The flag is cleared first so that it runs only once, and the packed colours are copies, so
      // start can overwrite m_start and m_end.
      m_return = false;
      start(pack(m_end), pack(m_start), m_length, false);
    } else {
      m_current = m_end;
      // isEnd tests for equality, so an overshoot, such as 32 of 30 frames, is brought back to the
      // length.
      m_elapsed = m_length;
    }
    m_node->setOpacity(m_current.a);
    if (m_redraw) redrawRect();
  }

  void draw() override {}

  // Only stored here; it reaches the screen at the next start or redraw.
  void setRect(float x, float y, float width, float height) override { m_rect = DrawInfo{x, y, width, height}; }
  void setRect(const tovix2d::Vec2& origin, const tovix2d::Size& size) override {
    setRect(origin.x, origin.y, size.width, size.height);
  }
  DrawInfo getRect() const override { return m_rect; }

  void setColorKind(int kind) override {
    if (kind == 2) {
      m_current.r = m_current.g = m_current.b = 0;
      m_start.r = m_start.g = m_start.b = 0;
    } else {
      m_current.r = m_current.g = m_current.b = 255;
    }
  }

  bool isFadeOut() const override { return m_fadeOut; }
  void setFadeOut(bool fadeOut) override { m_fadeOut = fadeOut; }
  uint32_t getColor() const override { return pack(m_current); }
  void setColor(uint32_t color) override { m_current = unpack(color); }

  State getState() const override {
    return State{pack(m_current), pack(m_start), pack(m_end), m_elapsed, m_length, m_rect, m_fadeOut};
  }

  void setState(const State& state) override {
    m_current = unpack(state.current);
    m_start = unpack(state.start);
    m_end = unpack(state.end);
    m_length = state.length;
    // A counter past the length would never reach the end.
    m_elapsed = state.elapsed < 0 ? 0 : (state.elapsed > m_length ? m_length : state.elapsed);
    m_rect = state.rect;
    m_fadeOut = state.fadeOut;
    // An idle fade takes over the values but gets no node, so isEnd stays true.
    if (!m_node) return;
    m_node->setOpacity(m_current.a);
    m_node->setColor(tovix2d::Color3B(m_current.r, m_current.g, m_current.b));
    redrawRect();
  }

private:
  // The redraw of a fade that asked for it: the rectangle again in the current colour.
  void redrawRect() {
    m_node->clear();
    drawRect(m_current);
  }

  void drawRect(const Rgba& c) {
    m_node->drawSolidRect(tovix2d::Vec2(m_rect.x, m_rect.y), tovix2d::Vec2(m_rect.width, m_rect.height),
                          tovix2d::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f));
  }

  void dropNode() {
    if (!m_node) return;
    if (m_screen == eScreen_Main3D) {
      m_node->removeFromParentAndCleanup(false);
    } else {
      m_node->removeFromParentAndCleanup(true);
    }
    m_node = nullptr;
  }

  Rgba m_current;
  int m_elapsed = 0;
  Rgba m_start;
  Rgba m_end;
  int m_length = 0;
  eScreen m_screen;
  DrawInfo m_rect;
  tovix2d::RefPtr<tovix2d::DrawNode> m_node;
  bool m_return = false;
  bool m_fadeOut = false;
  bool m_redraw = false;

};

}  // namespace

std::unique_ptr<GameFade> GameFade::create(eScreen screen) { return std::make_unique<GameFadeImpl>(screen); }

}  // namespace Common
}  // namespace Corvane
