#pragma once

#include <string>

#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

// A node built from an event picture's scene file that plays one clip on one of its nodes.
class EventHelper : public Tovix2dEx::CreatorHelper {
public:
  // A scene file that cannot be built is the node factory's run-time error.
  static tovix2d::RefPtr<EventHelper> create(const char* path);
  ~EventHelper() override;

  // A node or clip the scene does not have starts nothing.
  virtual void playAnimation(const std::string& node, const std::string& clip);
  virtual void pauseAnimation(bool pause);
  // True once a started clip has finished, or at once when the request started nothing (the
  // script waiting for it would otherwise wait for ever); false before any request.
  virtual bool isAnimationEnd();

  InitializationParameter initializationParameter() override { return m_path; }

  explicit EventHelper(const char* path) : m_path(path != nullptr ? path : "") {}

private:
  std::string m_path;
  bool m_requested = false;
  tovix2d::RefPtr<creator::AnimateClip> m_clip;
  tovix2d::Node* m_clipNode = nullptr;
  std::string m_clipName;
};
