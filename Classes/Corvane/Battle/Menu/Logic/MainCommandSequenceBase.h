#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "Corvane/Battle/Menu/Logic/Objects.h"
#include "Corvane/Menu/Se.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {

// The frame of every command sequence other than fight: a machine of steps that begins and
// ends each step, collects a result and hands it to the menu root when the run finishes. The
// shared back button leads either to an earlier step or out of the run.
template <class Sequence, class Result>
class MainCommandSequenceBase {
public:
  using ResultCallback = std::function<void(bool decided, const Result&)>;

  virtual ~MainCommandSequenceBase() = default;

  // The turn's input time ran out while every command button was off.
  virtual void timeLimit() {}

  void setup(tovix2d::Node* sceneTree, ResultCallback callback, const Objects& objects) {
    m_callback = std::move(callback);
    m_objects = objects;
    onSetup(sceneTree);
    if (Corvane::Menu::Button::Back* back = m_objects.backButton.get()) {
      const tovix2d::Size size = back->getRootSize();
      back->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
  }

  // A step left current by an earlier run (an input time-out) is ended before the new one
  // begins.
  void start() {
    showBackButton(true);
    const std::optional<Sequence> first = onStart();
    if (m_current) onEnd(*m_current);
    m_current = first;
    if (first) onBegin(*first);
  }

  void changeSequence(Sequence next) {
    if (m_current) onEnd(*m_current);
    m_current = next;
    onBegin(next);
  }

  void finish(bool decided) {
    showBackButton(false);
    if (m_current) onEnd(*m_current);
    m_current.reset();
    onFinish(decided);
    if (m_callback) m_callback(decided, m_result);
  }

  void setBackButtonSequence(Sequence s) {
    if (Corvane::Menu::Button::Back* back = m_objects.backButton.get()) {
      back->registTouchCallback([this, s](const Corvane::Menu::Button::CallbackInfo&) {
        changeSequence(s);
        Corvane::Menu::Se::playCancel();
      });
    }
  }

  void setBackButtonCallbackFinish(bool decided) {
    if (Corvane::Menu::Button::Back* back = m_objects.backButton.get()) {
      back->registTouchCallback([this, decided](const Corvane::Menu::Button::CallbackInfo&) {
        finish(decided);
        Corvane::Menu::Se::playCancel();
      });
    }
  }

  const std::optional<Sequence>& currentSequence() const { return m_current; }
  Result& result() { return m_result; }
  const Result& result() const { return m_result; }
  const Objects& objects() const { return m_objects; }

protected:
  virtual void onSetup(tovix2d::Node* /*sceneTree*/) {}
  // The first step of a run; none leaves the run without a current step.
  virtual std::optional<Sequence> onStart() = 0;
  virtual void onFinish(bool /*decided*/) {}
  virtual void onBegin(Sequence s) = 0;
  virtual void onEnd(Sequence s) = 0;

private:
  void showBackButton(bool shown) {
    if (Corvane::Menu::Button::Back* back = m_objects.backButton.get()) {
      back->setVisible(shown);
      back->enable(shown);
    }
  }

  Result m_result{};
  std::optional<Sequence> m_current;
  ResultCallback m_callback;
  Objects m_objects;
};

}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
