/*
 * Tracks the single live application object and passes zoom and frame interval on to the Director
 * and its view.
 */
#include "tovix2d/platform/Application.h"

#include <stdexcept>

#include "tovix2d/base/Director.h"
#include "tovix2d/platform/GLView.h"

namespace tovix2d {

namespace {
Application* s_application = nullptr;
}  // namespace

Application::Application() {
  if (s_application != nullptr) throw std::logic_error("tovix2d::Application: an application object already exists");
  s_application = this;
}

Application::~Application() {
  if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

void Application::applicationScreenSizeChanged(int, int) {}

void Application::applicationDisplayZoom(float zoom) {
  // Written as a negation so that NaN is refused too.
  if (!(zoom > 0.0f)) return;
  Director* director = Director::getInstanceOrNull();
  GLView* view = director ? director->getOpenGLView() : nullptr;
  if (view == nullptr) return;
  // Taken once so that zooms do not compound: with a base 960 wide, zoom 2 gives 480 and a
  // following zoom 1 gives 960 again.
  if (m_zoomBase.width == 0.0f) m_zoomBase = view->getVisibleSize();
  view->setDesignResolutionSize(m_zoomBase.width / zoom, m_zoomBase.height / zoom, view->getResolutionPolicy());
}

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

}  // namespace tovix2d
