/*
 * Brackets the drawing of a subtree between two custom commands, one that sets the viewport and
 * one that puts the saved rectangle back. visit() only queues them; their functions run later,
 * when the renderer works through its queue, and read the members at that time. So a call to
 * setViewport() needs no rebuilding of the commands, and the node must stay alive until the queued
 * commands have run.
 */
#include "Tovix2dEx/ViewportNode.h"

#include "tovix2d/base/Director.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/platform/GLView.h"
#include "tovix2d/renderer/CustomCommand.h"
#include "tovix2d/renderer/GLState.h"
#include "tovix2d/renderer/Renderer.h"

namespace Tovix2dEx {
namespace {

constexpr int kBeginOrdering = -1;
constexpr int kEndOrdering = 0xFFFFFF;

class ViewportNode_Impl final : public ViewportNode {
public:
  bool init() override {
    if (!tovix2d::Node::init()) return false;
    initCommands();
    return true;
  }

  void setViewport(const tovix2d::Rect& rect) override {
    setViewport(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  }
  void setViewport(float x, float y, float width, float height) override {
    m_left = x;
    m_bottom = y;
    m_width = width;
    m_height = height;
  }
  tovix2d::Rect getViewport() const override { return tovix2d::Rect(m_left, m_bottom, m_width, m_height); }

  void set3D(bool is3D) override {
    m_begin.set3D(is3D);
    m_end.set3D(is3D);
    if (is3D) {
      m_begin.setTransparent(false);
      m_begin.setOrderingValue(kBeginOrdering);
      m_end.setTransparent(true);
      m_end.setOrderingValue(kEndOrdering);
    } else {
      initCommands();
    }
  }

  void visit(tovix2d::Renderer* renderer, const tovix2d::Mat4& parentTransform, std::uint32_t parentFlags) override {
    if (renderer != nullptr) renderer->addCommand(&m_begin);
    tovix2d::Node::visit(renderer, parentTransform, parentFlags);
    if (tovix2d::Director* director = tovix2d::Director::getInstanceOrNull()) {
      // Read during the visit, ahead of the drawing, so that m_end has the view's rectangle ready
      // when it runs.
      if (tovix2d::GLView* view = director->getOpenGLView()) m_saved = view->getViewPortRect();
    }
    if (renderer != nullptr) renderer->addCommand(&m_end);
  }

private:
  void initCommands() {
    m_begin.init(getGlobalZOrder());
    m_begin.func = [this] {
      // The casts cut off the fraction, so 10.9 becomes 10.
      tovix2d::GL::viewport(static_cast<int>(m_left), static_cast<int>(m_bottom), static_cast<int>(m_width),
                            static_cast<int>(m_height));
    };
    m_begin.setOrderingValue(kBeginOrdering);
    m_end.init(getGlobalZOrder());
    m_end.func = [this] {
      tovix2d::GL::viewport(static_cast<int>(m_saved.origin.x), static_cast<int>(m_saved.origin.y),
                            static_cast<int>(m_saved.size.width), static_cast<int>(m_saved.size.height));
    };
    m_end.setOrderingValue(kEndOrdering);
  }

  // Until setViewport() is called the size is zero, which gives the subtree an empty viewport.
  float m_left = 0.0f;
  float m_bottom = 0.0f;
  float m_width = 0.0f;
  float m_height = 0.0f;
  tovix2d::CustomCommand m_begin;
  tovix2d::CustomCommand m_end;
  tovix2d::Rect m_saved;
};

}  // namespace

ViewportNode* ViewportNode::create() {
  tovix2d::RefPtr<ViewportNode_Impl> node = tovix2d::adoptRef(new ViewportNode_Impl());
  if (!node->init()) return nullptr;
  // The RefPtr gives up its reference on return; this extra one, handed to the autorelease pool,
  // keeps the node alive long enough for the caller to add it to a parent or retain it.
  node->retain();
  node->autorelease();
  return node.get();
}

}  // namespace Tovix2dEx
