#pragma once

#include <functional>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldTask.h"

class FieldItem;
class FieldItemGenerator;
class FieldObjectManager;

// The field task that looks after the item objects once they exist: it removes opened and
// emptied items and far monster items, and shows items by distance and camera direction. It
// owns nothing: the objects are the object manager's, their records the generator's.
class FieldItemManager : public FieldTask {
public:
  static constexpr float BORDER_NEAR = 2500.0f;
  static constexpr float BORDER_FAR = 302500.0f;

  // What one frame looks at, answered by the controller.
  struct Frame {
    bool leavingForDemo = false;
    // Not stopped, not paused by the navigation map, no stop pending.
    bool running = true;
    bool hasPlayer = false;
    Vop::Mobile::Vector3 player;
    Vop::Mobile::Vector3 eye;
    Vop::Mobile::Vector3 target;
  };

  void SetLinks(FieldItemGenerator* generator, FieldObjectManager* objects) {
    m_generator = generator;
    m_objects = objects;
  }
  void SetFrameSource(std::function<Frame()> source) { m_frame = std::move(source); }

  // Once per field frame; nothing without a frame source.
  void Update();
  void Update(const Frame& frame);
  void UpdateVisible(FieldItem* item, bool running, const Frame& frame);
  bool DeleteOpenItem(FieldItem* item);
  bool IsDuringOpenItem() const;
  static bool IsDeleteFarItem(const FieldItem* item);
  void ResetMonsterItem();
  static bool DebugSetActive(FieldItem*) { return true; }

private:
  FieldItemGenerator* m_generator = nullptr;
  FieldObjectManager* m_objects = nullptr;
  std::function<Frame()> m_frame;
};
