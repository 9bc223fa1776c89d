#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlCine.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/HudMenus.h"
#include "Corvane/Battle/Menu/MainHud.h"
#include "Corvane/Battle/Menu/Object/On3D.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"

namespace testhud {

// The HUD as far as the engine drives it: it keeps the state these answer and records every
// call ("setFieldStatus 219 3"). The judge result has run by the next question.
class RecordingOn3D final : public Corvane::Battle::Menu::Object::On3D {
public:
  void setFieldStatus(int32_t message, int32_t value) override {
    m_calls.push_back("setFieldStatus " + std::to_string(message) + " " + std::to_string(value));
    m_fieldShown = value > 0;
    m_fieldMessage = message;
    m_fieldValue = value;
  }
  void setRoundTotal(bool shown, std::optional<int32_t> round) override {
    m_calls.push_back("setRoundTotal " + std::to_string(shown ? 1 : 0) +
                      (round.has_value() ? " " + std::to_string(*round) : std::string()));
    m_roundShown = shown;
    if (shown && round.has_value()) m_round = round;
  }
  void addJudgePoint(int32_t side, int32_t points) override {
    m_calls.push_back("addJudgePoint " + std::to_string(side) + " " + std::to_string(points));
    int32_t& total = judgeOf(side);
    if (!Btl_IsAppealDrawBtl() || points < 1 || total >= kJudgePointMax) return;
    total += std::min(points, kJudgePointMax - total);
  }
  void resetJudgePoints() override {
    m_calls.push_back("resetJudgePoints");
    judgeOf(0) = judgeOf(1) = 0;
  }
  int32_t getJudgePoint(int32_t side) const override { return judgeOf(side); }
  void startJudgeResult() override {
    m_calls.push_back("startJudgeResult");
    m_judgeRunning = true;
  }
  bool isJudgeResultDone() const override {
    const bool done = !m_judgeRunning;
    m_judgeRunning = false;
    return done;
  }
  void setup(tovix2d::Node*, Tovix2dEx::CreatorHelper*) override {}
  void setSpeedEnable(bool) override {}
  void setInfoVisible(bool) override {}
  void screenIn(std::function<void()>) override {}
  void screenOut(std::function<void()>) override {}
  void update() override {}
  void startResultGame() override {}
  bool isResultGameDone() override { return true; }
  void showJudgePointPanel() override {}
  void setSpeedButtonVisible(bool) override {}
  void setSpeedAnimation(bool) override {}

  bool isFieldStatusShown() const { return m_fieldShown; }
  int32_t fieldStatusMessage() const { return m_fieldMessage; }
  int32_t fieldStatusValue() const { return m_fieldValue; }
  bool isRoundTotalShown() const { return m_roundShown; }
  std::optional<int32_t> roundTotal() const { return m_round; }
  const std::vector<std::string>& calls() const { return m_calls; }

private:
  // The totals outlive any one HUD, as the overlay's do.
  static int32_t& judgeOf(int32_t side) {
    static int32_t totals[2] = {0, 0};
    return totals[side != 0 ? 1 : 0];
  }

  std::vector<std::string> m_calls;
  bool m_fieldShown = false;
  int32_t m_fieldMessage = -1;
  int32_t m_fieldValue = 0;
  bool m_roundShown = false;
  std::optional<int32_t> m_round;
  mutable bool m_judgeRunning = false;
};

// The command menus' main screen as far as the engine sees it: a menu with the HUD.
class CommandRoot : public Corvane::Menu::Base, public Corvane::Battle::Menu::MainHud {
public:
  std::shared_ptr<Corvane::Battle::Menu::Object::On3D> getOn3D() override { return hud; }
  std::shared_ptr<RecordingOn3D> hud = std::make_shared<RecordingOn3D>();
};

// Any other screen (the result, a status window).
class OtherMenu : public Corvane::Menu::Base {};

// A plain stack of menus, the last pushed on top.
class MenuStack : public Corvane::Menu::Manager {
public:
  void push(tovix2d::RefPtr<Corvane::Menu::Base> menu) override { m_menus.push_back(std::move(menu)); }
  int32_t update() override { return 0; }
  Corvane::Menu::Base* getMenu(int32_t index) const override {
    return index >= 0 && index < getMenuCount() ? m_menus[static_cast<std::size_t>(index)].get() : nullptr;
  }
  Corvane::Menu::Base* findMenu(int32_t) const override { return nullptr; }
  void pop() override {
    if (!m_menus.empty()) m_menus.pop_back();
  }
  void popAll() override { m_menus.clear(); }
  int32_t getMenuCount() const override { return static_cast<int32_t>(m_menus.size()); }
  int32_t getState() const override { return 0; }
  tovix2d::Node* getBlockLayer() const override { return nullptr; }

private:
  std::vector<tovix2d::RefPtr<Corvane::Menu::Base>> m_menus;
};

// A battle view (not set up) whose menu stack holds the command root with its HUD on top.
struct Hud {
  Hud() {
    stack = tovix2d::adoptRef(new MenuStack());
    root = tovix2d::adoptRef(new CommandRoot());
    stack->push(root);
    port = Corvane::Battle::Menu::HudMenus::wrap(stack);
    BattleMain::Services s;
    s.menuMan = port.get();
    view = std::make_unique<BattleMain>();
    view->SetServices(s);
  }
  // The engine lets go of the HUD it fetched.
  ~Hud() { BtlCine_Term(); }
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;
  RecordingOn3D& on3D() const { return *root->hud; }

  tovix2d::RefPtr<MenuStack> stack;
  tovix2d::RefPtr<CommandRoot> root;
  std::unique_ptr<BattleMenuPort> port;
  std::unique_ptr<BattleMain> view;
};

}  // namespace testhud
