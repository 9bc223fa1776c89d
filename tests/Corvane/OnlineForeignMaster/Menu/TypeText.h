#pragma once

#include <string>

#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Tovix2dEx/Utility.h"

// Replaces the text of an open text box as the keyboard would and answers the button that
// decides it (for the caller to tap).
inline tovix2d::Node& typeText(Corvane::Network::Menu::WiFi::Battle::InputTextBox& box, const std::string& text) {
  Corvane::Menu::Input::NameEditBox& edit = *box.textInput()->getEditBox();
  for (int i = 0; i < 64 && !edit.getText().empty(); ++i) edit.deleteBackward();
  edit.insertText(text);
  edit.closeKeyboard();
  return Tovix2dEx::child(*box.textInput(), "node_btn_decision");
}
