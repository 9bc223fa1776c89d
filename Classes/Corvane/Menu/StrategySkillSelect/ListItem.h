#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"

namespace tovix2d {
class Label;
}

namespace Corvane {
namespace Menu {
namespace StrategySkillSelect {

struct CallbackInfo {
  int32_t action = 0;
  int32_t index = 0;
};

// One action of the strategy skill list with its row of choice buttons: three AI-use buttons,
// or on and off. All rows are copies of one template of the row scene.
class ListItem : public List::Item::Panel {
public:
  enum eType : int32_t { AiUse = 0, Display = 1 };

  static std::shared_ptr<ListItem> create();

  tovix2d::Node* getResource() override;
  void load() override;
  void onSetupSub() override;

  void setType(eType type, int action, int chosen);
  void setTapCallback(const std::function<void(const CallbackInfo&)>& callback) { m_tap = callback; }
  // Lights button k; in an AI-use row the third choice greys the action name.
  void selectButton(int k);
  tovix2d::Label* getLabSkillDetailsLabel() const;
  int getAction() const { return m_action; }
  const std::vector<std::shared_ptr<Button::Basic>>& getButtons() const { return m_buttons; }

protected:
  ListItem() = default;

private:
  eType m_type = AiUse;
  int32_t m_action = 0;
  std::vector<std::shared_ptr<Button::Basic>> m_buttons;
  tovix2d::Node* m_aiIcon = nullptr;
  tovix2d::Node* m_onOff = nullptr;
  std::function<void(const CallbackInfo&)> m_tap;
};

}  // namespace StrategySkillSelect
}  // namespace Menu
}  // namespace Corvane
