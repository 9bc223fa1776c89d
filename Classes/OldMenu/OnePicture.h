#pragma once

#include <cstdint>
#include <vector>

#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Node;
}

// Picture slots of the event scripts: nodes of the demo overlay that are shown, hidden and
// faded in or out over a number of frames, optionally with an image set into them.
class OnePicture {
public:
  enum State { kIdle = -1, kFadeIn = 0, kFadeOut = 1, kFadeEnd = 2 };

  explicit OnePicture(unsigned slots);
  virtual ~OnePicture();
  OnePicture(const OnePicture&) = delete;
  OnePicture& operator=(const OnePicture&) = delete;

  // The new slot of the named node below the demo overlay, hidden; -1 when there is no such
  // node.
  int Load(tovix2d::Node* demoUi, const char* nodeName);
  void SetTexture(int slot, const char* name, const char* file);
  void Show(int frames, int slot);
  void Erase(int frames);
  void SetAlpha(int slot, unsigned char alpha);
  // One frame of the running fade; called once more after it has finished.
  void Update();
  void UpdateFade(bool in);
  void Move(float x, float y);
  void Clear();

  int state() const { return m_state; }
  int currentSlot() const { return m_current; }
  int previousSlot() const { return m_previous; }
  std::size_t slotCount() const { return m_slots.size(); }
  unsigned reservedSlots() const { return m_reserved; }

private:
  struct Picture {
    tovix2d::RefPtr<tovix2d::Node> node;
    uint8_t alpha = 255;
  };

  bool valid(int slot) const { return slot >= 0 && static_cast<std::size_t>(slot) < m_slots.size(); }
  void fadeStep(bool in);

  std::vector<Picture> m_slots;
  int m_current = -1;
  int m_previous = -1;
  int m_frames = 1;
  int m_counter = 0;
  unsigned m_reserved = 0;
  int m_state = kIdle;
};
