#pragma once

#include <functional>

#include "Corvane/Battle/Menu/Rule/SelectBase.h"
#include "Corvane/Battle/Menu/Rule/SelectWindowImpl.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {
class NoticeWindow;
}
}  // namespace Menu
namespace Network {
namespace Menu {
namespace BattleCommon {

// The rule set selection of an online battle. Back never leaves it directly: it asks whether
// to end the battle, and a yes keeps the disconnecting notice up a while, records the
// disconnection and leaves once the transport has ended. A lost peer leaves at once.
class RuleSelectWindow : public Corvane::Battle::Menu::Rule::SelectWindowImpl {
public:
  enum eStep : int32_t { Selecting = 0, EndQuestion = 1, Disconnecting = 2, WaitTransportEnd = 3, Leaving = 4 };

  static tovix2d::RefPtr<RuleSelectWindow> create(Corvane::Battle::Menu::Rule::Delivery& delivery);
  ~RuleSelectWindow() override;

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_menu_rule_select.ccreator"; }
  void setup() override;
  int32_t update() override;
  int getRuleItemMax() override { return 6; }
  tovix2d::RefPtr<Corvane::Battle::Menu::Rule::WindowBase> createCustomWindow() override;
  void returnSetup() override;

  void setExecDisconnectCallback(std::function<void()> f) { m_execDisconnect = std::move(f); }
  void setCheckDisconnectedCallback(std::function<bool()> f) { m_checkDisconnected = std::move(f); }

  eStep step() const { return m_step; }
  Corvane::Menu::Window::NoticeWindow* endQuestion() const { return m_question.get(); }
  Corvane::Menu::Window::NoticeWindow* hint() const { return m_hint.get(); }

protected:
  explicit RuleSelectWindow(Corvane::Battle::Menu::Rule::Delivery& delivery);

private:
  void setupEndBattleSelectWindow();
  void setupDisconnectedWindow();

  std::function<void()> m_execDisconnect;
  std::function<bool()> m_checkDisconnected;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_question;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_disconnecting;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_hint;
  float m_seconds = 0.0f;
  eStep m_step = Selecting;
};

// The frame of an online rule selection: its select window reports to the battle
// connection through the two hooks.
class RuleSelectBase : public Corvane::Battle::Menu::Rule::SelectBase {
public:
  tovix2d::RefPtr<Corvane::Battle::Menu::Rule::WindowBase> createRuleWindow() override;
  virtual void execDisconnectCallback() = 0;
  virtual bool checkDisconnectedCallback() const = 0;

  RuleSelectWindow* selectWindow() const { return m_window; }

protected:
  RuleSelectBase() = default;

private:
  RuleSelectWindow* m_window = nullptr;
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
