#pragma once

#include <memory>

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace Script {
namespace Menu {

// The small window that shows the one to three items an event hands over: it fades in, its
// pictures play their clip, a musical effect plays, it holds and fades out. Main thread only.
class ItemPopUp {
public:
  static std::unique_ptr<ItemPopUp> create();

  // Removes an open window from its parent.
  virtual ~ItemPopUp() = default;
  // Builds the hidden window for count (1 to 3) item ids under parent; a scene file that does
  // not build is the node factory's run-time error. Returns 1.
  virtual int open(const int* ids, int count, tovix2d::Node* parent) = 0;
  virtual void start(int fadeInFrames, int fadeOutFrames, int holdFrames) = 0;
  // One step a frame: 1 while busy, 0 in the step that closes the window.
  virtual int update() = 0;
  virtual bool isOpen() const = 0;

protected:
  ItemPopUp() = default;
};

}  // namespace Menu
}  // namespace Script
}  // namespace Corvane
