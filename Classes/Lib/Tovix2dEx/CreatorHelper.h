#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Node.h"

namespace creator {
class AnimationManager;
}

namespace Tovix2dEx {

class CreatorReader;

// The base of every node built from a scene file: while it initialises it builds its child
// tree through the shared reader of its file, or adopts a subtree of a tree already built,
// then offers the subclass a hook once the tree exists and one every frame.
class CreatorHelper : public tovix2d::Node {
public:
  // What a node base is built from: a scene file, or a built node with the manager of its clips.
  struct InitializationParameter {
    InitializationParameter(const char* file) : fileName(file != nullptr ? file : "") {}
    InitializationParameter(std::string file) : fileName(std::move(file)) {}
    InitializationParameter(tovix2d::Node& n, creator::AnimationManager& anim) : node(&n), animationManager(&anim) {}

    std::string fileName;
    tovix2d::Node* node = nullptr;
    creator::AnimationManager* animationManager = nullptr;
  };

  ~CreatorHelper() override;

  bool init() override;
  void update(float dt) override;

  virtual void initializeCallback() {}
  virtual void updateCallback(float /*dt*/) {}
  // Builds or adopts the tree; an override calls this one first.
  virtual void preInitialize();
  virtual InitializationParameter initializationParameter() = 0;
  virtual int schedulePriority() { return 0; }

  // The root of the tree, named "CreatorHelper NodeTree"; none is a run-time error.
  tovix2d::Node& nodeTree();
  creator::AnimationManager* animationManager() const { return m_animation_manager; }

  // The first T named `name` below this node base; each further name is looked for below the
  // node found before. None as soon as a step finds nothing.
  template <class T = tovix2d::Node, class... Names>
  T* findChild(const std::string& name, const Names&... names) {
    if constexpr (sizeof...(Names) == 0) {
      return Tovix2dEx::findChild<T>(*this, name);
    } else {
      return findIn<T>(Tovix2dEx::findChild<tovix2d::Node>(*this, name), names...);
    }
  }

  static const std::string& nodeTreeName();

private:
  template <class T, class... Names>
  static T* findIn(tovix2d::Node* from, const std::string& name, const Names&... names) {
    if (from == nullptr) return nullptr;
    if constexpr (sizeof...(Names) == 0) {
      return Tovix2dEx::findChild<T>(*from, name);
    } else {
      return findIn<T>(Tovix2dEx::findChild<tovix2d::Node>(*from, name), names...);
    }
  }

  creator::AnimationManager* m_animation_manager = nullptr;
  std::shared_ptr<CreatorReader> m_creator_reader;
};

}  // namespace Tovix2dEx
