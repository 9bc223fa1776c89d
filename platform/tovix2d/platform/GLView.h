#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovix2d/base/EventKeyboard.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"
#include "tovix2d/math/Geometry.h"

namespace tovix2d {

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
  EXACT_FIT = 0,     // both sides stretched to the frame
  NO_BORDER = 1,     // the larger scale; parts of the design fall outside
  SHOW_ALL = 2,      // the smaller scale; bars where the frame is wider or taller
  FIXED_HEIGHT = 3,  // the height fits; the design width follows the frame
  FIXED_WIDTH = 4,   // the width fits; the design height follows the frame
  UNKNOWN = 5,
};

struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisamplingCount = 0;
};

// The window the engine draws into. Headless: it holds the frame size in pixels and the
// design resolution, turns touches reported in frame pixels (top left origin, y down) into
// world points and dispatches them.
class GLView : public Ref {
public:
  // Fingers tracked at once; a finger beyond them is ignored.
  static constexpr int kMaxTouches = 64;

  static GLView* create(const std::string& viewName);
  static GLView* createWithRect(const std::string& viewName, const Rect& rect);
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  bool initWithRect(const std::string& viewName, const Rect& rect);
  void end() { m_ended = true; }
  bool isEnded() const { return m_ended; }
  bool isOpenGLReady() const { return true; }
  void swapBuffers() {}

  const std::string& getViewName() const { return m_viewName; }
  void setViewName(const std::string& name) { m_viewName = name; }

  const Size& getFrameSize() const { return m_frameSize; }
  virtual void setFrameSize(float width, float height);
  virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // As adjusted by the policy (fixed height and fixed width change one side).
  const Size& getDesignResolutionSize() const { return m_designResolutionSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Rect getVisibleRect() const;
  // The design area in frame pixels.
  const Rect& getViewPortRect() const { return m_viewPortRect; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }

  // The world point of a frame pixel.
  Vec2 frameToWorld(float x, float y) const;

  // Touches as the platform reports them: its own finger ids, frame pixels.
  void handleTouchesBegin(int num, const std::intptr_t ids[], const float xs[], const float ys[]);
  void handleTouchesMove(int num, const std::intptr_t ids[], const float xs[], const float ys[]);
  void handleTouchesEnd(int num, const std::intptr_t ids[], const float xs[], const float ys[]);
  void handleTouchesCancel(int num, const std::intptr_t ids[], const float xs[], const float ys[]);
  void handleKey(EventKeyboard::KeyCode keyCode, bool pressed);
  std::vector<Touch*> getAllTouches() const;

private:
  enum class TouchEnd { ENDED, CANCELLED };

  void updateDesignResolutionSize();
  Vec2 frameToView(float x, float y) const;
  void finishTouches(TouchEnd how, int num, const std::intptr_t ids[], const float xs[], const float ys[]);

  std::string m_viewName;
  Size m_frameSize;
  Size m_designResolutionSize;
  ResolutionPolicy m_policy = ResolutionPolicy::UNKNOWN;
  Rect m_viewPortRect;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;
  bool m_ended = false;

  RefPtr<Touch> m_touches[kMaxTouches];
  std::unordered_map<std::intptr_t, int> m_touchSlots;
};

}  // namespace tovix2d
