#pragma once

#include <memory>
#include <string>
#include <utility>

#include "tovix2d/math/Geometry.h"

namespace tovix2d {

// The engine's application object. The program derives its delegate from it; the platform
// creates exactly one, asks for the GL context attributes, then calls the launch hook and
// afterwards the background and foreground hooks as the system sends the app away and back.
// Time is read through tovix2d::Clock, which tests and the host can pin.
class Application {
public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object, or none.
  static Application* getInstance();

  // Before the GL view exists: the delegate states the context it needs.
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual void applicationScreenSizeChanged(int newWidth, int newHeight);
  // The platform reports a display zoom: the design resolution becomes the visible size of
  // the first call divided by the zoom, keeping the resolution policy. Nothing happens
  // before there is a GL view, or for a zoom of 0 or below.
  virtual void applicationDisplayZoom(float zoom);

  void setAnimationInterval(float interval);
  // The version of the installed package; the platform glue states it at start-up.
  const std::string& getVersion() const { return m_version; }
  void setVersion(std::string version) { m_version = std::move(version); }

private:
  Size m_zoomBase;
  std::string m_version;
};

}  // namespace tovix2d
