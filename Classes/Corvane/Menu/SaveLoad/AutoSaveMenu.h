#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"

namespace tovix2d {
class Label;
}

namespace Corvane {
namespace Menu {
namespace SaveLoad {

// The small icon menu of a background save: it writes the save when it is made and then shows
// the saving, not-saved or failure icon with its text for its display time. Its close raises
// no touch block.
class AutoSaveMenu : public Base {
public:
  enum eResult : int32_t { NotSaved = 0, SaveFailed = 1, Saved = 2 };

  // Writes the save unless told not to (or nothing is worth saving); a failed scene is a
  // run-time error.
  static tovix2d::RefPtr<AutoSaveMenu> create(float displaySeconds, bool noWrite, bool force, bool exportField);

  InitializationParameter initializationParameter() override { return "2D/scene/save/kz_icon_auto_save.ccreator"; }
  void setup() override;
  int32_t update() override;

  eResult getResultKind() const { return m_resultKind; }
  int32_t getSaveResult() const { return m_saveResult; }
  float getDisplayTime() const { return m_displayTime; }
  tovix2d::Node* getIcon(int index) const { return index >= 0 && index < 3 ? m_icons[index] : nullptr; }
  tovix2d::Label* getLabel() const { return m_label; }

protected:
  AutoSaveMenu() = default;

private:
  void build(float displaySeconds, bool noWrite, bool force, bool exportField);

  tovix2d::Node* m_icons[3] = {nullptr, nullptr, nullptr};
  tovix2d::Label* m_label = nullptr;
  int32_t m_shownIcon = 2;
  eResult m_resultKind = NotSaved;
  int32_t m_saveResult = 0;
  float m_displayTime = 0.0f;
  uint32_t m_startTime = 0;
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
