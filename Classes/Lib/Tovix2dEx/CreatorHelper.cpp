/*
 * Sets up a node over a tree that is either built from a scene file or adopted ready-made, names
 * the tree's root so that nodeTree can find it again, and then runs the subclass hooks.
 */
#include "Tovix2dEx/CreatorHelper.h"

#include "Tovix2dEx/CreatorReader.h"
#include "Tovix2dEx/Animation/AnimationManager.h"

namespace Tovix2dEx {

const std::string& CreatorHelper::nodeTreeName() {
  static const std::string s_name = "CreatorHelper NodeTree";
  return s_name;
}

CreatorHelper::~CreatorHelper() { m_creator_reader.reset(); }

bool CreatorHelper::init() {
  if (!Node::init()) return false;
  // The tree has to exist before initializeCallback runs, because a subclass may already call
  // nodeTree there.
  preInitialize();
  scheduleUpdateWithPriority(schedulePriority());
  initializeCallback();
  return true;
}

void CreatorHelper::update(float dt) { updateCallback(dt); }

void CreatorHelper::preInitialize() {
  const InitializationParameter param = initializationParameter();
  tovix2d::Node* tree = nullptr;
  creator::AnimationManager* manager = nullptr;
  // Keeps a fresh manager retained for the whole call; the addChild at the end then holds it, as
  // it has no parent yet.
  tovix2d::RefPtr<creator::AnimationManager> fresh;
  if (param.node == nullptr) {
    m_creator_reader = CreatorReader::sharedOrNew(param.fileName);
    fresh = creator::AnimationManager::create();
    manager = fresh.get();
    tree = &m_creator_reader->createTree(*manager);
  } else {
    tree = param.node;
    manager = param.animationManager;
  }
  m_animation_manager = manager;
  if (manager != nullptr) manager->playOnLoad();
  tree->setName(nodeTreeName());
  if (tree->getParent() != nullptr) {
    swapChild(*tree, *this);
  } else {
    addChild(tree);
  }
  if (manager != nullptr && manager->getParent() == nullptr) addChild(manager);
}

tovix2d::Node& CreatorHelper::nodeTree() { return child(*this, nodeTreeName()); }

}  // namespace Tovix2dEx
