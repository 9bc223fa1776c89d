#pragma once

#include <string>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {

// The window of the scenario skip's results: eight item rows, then the experience and gold.
class ResultListUI : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/scenario_skip/kz_menu_skip_result.ccreator";
  static constexpr int kItemRows = 8;

  static tovix2d::RefPtr<ResultListUI> create();

  virtual void showItemArea(bool on) = 0;
  virtual void fadeItemArea(bool in) = 0;
  // Rows 0-7; other rows are left alone.
  virtual void setItemName(int row, const std::string& name) = 0;
  virtual void setItemCount(int row, int count) = 0;
  virtual void clearItems() = 0;
  virtual void showExpGoldArea(bool on) = 0;
  virtual void fadeExpGoldArea(bool in) = 0;
  virtual void setExp(int exp) = 0;
  virtual void setGold(int gold) = 0;

protected:
  ResultListUI() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
