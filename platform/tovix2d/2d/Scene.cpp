/*
 * Sets up the root node with its default camera, keeps the list of cameras and draws a frame by
 * visiting the whole tree once for each camera used. render sorts the list through getCameras,
 * clears the cameras' frame buffers, then makes each camera the visiting one before the visit. The
 * list holds plain pointers; the scene's own reference is to the default camera.
 */
#include "tovix2d/2d/Scene.h"

#include <algorithm>

#include "tovix2d/2d/Camera.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/renderer/FrameBuffer.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene* Scene::createWithSize(const Size& size) {
  return createAutoreleasedBy<Scene>([&](Scene& s) { return s.initWithSize(size); });
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(size);
  // A repeated init changes the size but keeps the camera it already has.
  if (m_defaultCamera == nullptr) {
    m_defaultCamera = Camera::create();
    if (m_defaultCamera == nullptr) return false;
    m_defaultCamera->retain();
    addCamera(m_defaultCamera);
  }
  return true;
}

Scene::~Scene() {
  m_cameras.clear();
  if (m_defaultCamera) m_defaultCamera->release();
}

void Scene::addCamera(Camera* camera) {
  if (camera == nullptr || std::find(m_cameras.begin(), m_cameras.end(), camera) != m_cameras.end()) return;
  m_cameras.push_back(camera);
  m_camerasDirty = true;
}

void Scene::removeCamera(Camera* camera) {
  // Erasing keeps the others in order, so no new sort is needed.
  m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), camera), m_cameras.end());
}

const std::vector<Camera*>& Scene::getCameras() {
  if (m_camerasDirty) {
    // Stable: equal depths keep the order in which the cameras entered.
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
    m_camerasDirty = false;
  }
  return m_cameras;
}

void Scene::render(Renderer* renderer) {
  // Sorts anew each frame, so a changed depth counts even if nobody reported it.
  m_camerasDirty = true;
  // A held copy: a node visited may add, remove or drop a camera.
  const std::vector<RefPtr<Camera>> cameras(getCameras().begin(), getCameras().end());
  Camera::beginRenderPass();
  for (const auto& camera : cameras) {
    // Done for the whole list before the first visit, so cameras sharing a buffer do not clear
    // each other's drawing.
    if (FrameBuffer* fb = camera->getFrameBufferObject()) fb->clearForFrame();
  }
  // A frame that throws must not leave a camera visiting.
  struct EndVisit {
    Renderer* renderer;
    ~EndVisit() {
      Camera::setVisitingCamera(nullptr);
      if (renderer) renderer->endCameras();
    }
  } endVisit{renderer};
  for (const auto& camera : cameras) {
    // Hiding a camera skips its visit, except for the default camera.
    if (!camera->isVisible() && camera.get() != m_defaultCamera) continue;
    Camera::setVisitingCamera(camera.get());
    camera->noteVisitPass();
    if (renderer) renderer->beginCamera(*camera);
    visit(renderer, Mat4::IDENTITY, 0);
  }
}

}  // namespace tovix2d
