#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Battle/Menu/Logic/EscapeSequence.h"
#include "Corvane/Battle/Menu/Logic/ItemSequence.h"
#include "Corvane/Battle/Menu/Logic/MemberSequence.h"
#include "Corvane/Battle/Menu/Logic/OrderSequence.h"
#include "Corvane/Battle/Menu/Logic/ScoutSequence.h"
#include "Corvane/Battle/Menu/Logic/TacticsSequence.h"
#include "Corvane/Battle/Menu/MainHud.h"
#include "Corvane/Battle/Menu/Object/MainCommand.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {

namespace Object {
class Status;
}

// The command menus of a battle turn: opens when the engine asks for commands (kind 1), runs
// the command sequences and hands the decided turn to the engine once the screen has closed.
// Made once per fight by the battle scene and pushed on its HUD menu manager.
class Main : public Corvane::Menu::Base, public MainHud {
public:
  // Command kinds as the engine reads them.
  enum eCommandKind : uint8_t { None = 0, Request = 1, Fight = 2, Scout = 3, Flee = 4, Change = 5 };

  static tovix2d::RefPtr<Main> create();

  // The behaviour the command panel gives each button.
  virtual Corvane::Menu::Button::eBehavior getCommandBehavior(Object::MainCommand::eCommandType type) const = 0;
  // As a tap on an active command button.
  virtual void tapCommand(Object::MainCommand::eCommandType type) = 0;
  // As a tap on the plate of the status panel's side (0 ally, 1 enemy) and slot.
  virtual void tapPlate(int side, int slot) = 0;

  // The sequences' reports (what their result callbacks are bound to).
  virtual void onTacticsResult(bool decided, const Logic::TacticsSequence::Result& result) = 0;
  virtual void onOrderResult(bool decided, const Logic::OrderSequence::Result& result) = 0;
  virtual void onScoutResult(bool decided, const Logic::ScoutSequence::Result& result) = 0;
  virtual void onItemResult(bool decided, const Logic::ItemSequence::Result& result) = 0;
  virtual void onEscapeResult(bool decided, const Logic::EscapeSequence::Result& result) = 0;
  virtual void onMemberResult(bool decided, const Logic::MemberSequence::Result& result) = 0;

  // Read-only views for the host's trace and tests.
  virtual uint8_t commandKind() const = 0;
  virtual const Logic::OrderSequence::Result& orders() const = 0;
  virtual bool isReadyForInput() const = 0;
  virtual Object::MainCommand* commandPanel() const = 0;
  virtual Object::Status* status() const = 0;
  virtual Corvane::Menu::Button::Back* backButton() const = 0;
  virtual tovix2d::Node* helpWindow() const = 0;
  // The open monster status window and its back button, or null.
  virtual tovix2d::Node* statusWindow() const = 0;
  virtual Corvane::Menu::Button::Back* statusBackButton() const = 0;
  virtual tovix2d::Node* noticeWindow() const = 0;
  virtual Logic::MemberSequence::Runner& memberRunner() const = 0;
  virtual Logic::EscapeSequence::Runner& escapeRunner() const = 0;
  virtual Logic::OrderSequence::Runner& orderRunner() const = 0;

protected:
  Main() = default;
};

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
