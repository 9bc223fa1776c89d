/*
 * Puts a full-screen message on the HUD layer and writes into it with the shared message font.
 * StartScreenMsg aims the font at the window's label, the print and set calls split text into
 * lines centred across the width, and EndScreenMsg detaches the font again. One static pointer
 * holds the window; null means no message screen is up.
 */
#include "Script/WndMsg.h"

#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Window/ScreenMessage.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Script/GameFontDirect.h"
#include "Script/MsgAnalysis.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"

namespace {

constexpr int kLineStep = 55;
constexpr int kDesignWidth = 750;
constexpr int kDesignHeight = 1334;

tovix2d::RefPtr<Corvane::Menu::Window::ScreenMessage>& screen() {
  static tovix2d::RefPtr<Corvane::Menu::Window::ScreenMessage> s;
  return s;
}

GameFontDirect* drawer() { return StaticInstance::mMessageFontDirect.get(); }

// A null message gives one empty line, so the result is never empty and size() - 1 is the number
// of newlines.
std::vector<std::u16string> lines(const unsigned char* message) {
  const std::u16string text = message != nullptr ? CreateAnalysisMessage(message, nullptr, true) : std::u16string();
  std::vector<std::u16string> out(1);
  for (char16_t c : text) {
    if (c == u'\n') {
      out.emplace_back();
    } else {
      out.back().push_back(c);
    }
  }
  return out;
}

int width(GameFontDirect& font, const std::u16string& line) {
  int w = 0;
  for (char16_t c : line) w += font.GetGlyphWidth(c);
  return w;
}

void draw(const std::vector<std::u16string>& text, int areaWidth, int firstY, uint32_t colour, bool setColour) {
  GameFontDirect* font = drawer();
  if (font == nullptr) return;
  if (setColour) font->SetColorDirect(Vop::Mobile::Color8(colour));
  int y = firstY;
  for (const std::u16string& line : text) {
    font->SetPosition((areaWidth - width(*font, line)) / 2, y);
    font->printStr(line.c_str());
    y += kLineStep;
  }
}

}  // namespace

void StartScreenMsg() {
  if (screen()) return;
  screen() = Corvane::Menu::Window::ScreenMessage::create();
  if (Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
    if (tovix2d::Node* hud = tree->getHudLayer()) hud->addChild(screen().get());
  }
  if (GameFontDirect* font = drawer()) {
    font->setTarget(Tovix2dEx::findChild(screen()->getNodeTree(), "lab_message"));
  }
}

void EndScreenMsg() {
  if (!screen()) return;
  if (GameFontDirect* font = drawer()) font->setTarget(nullptr);
  screen()->removeFromParent();
  screen() = nullptr;
}

bool isScreenMsg() { return screen() != nullptr; }

bool isScreenMsgTap() { return screen() && screen()->isTapped(); }

void ClearScreenMsg() {
  if (GameFontDirect* font = drawer()) font->Clear();
}

void PrintScreenMsg(const unsigned char* message, uint32_t colour) {
  const std::vector<std::u16string> text = lines(message);
  const tovix2d::Size visible = tovix2d::Director::getInstance()->getVisibleSize();
  const int h = static_cast<int>(visible.height);
  const int newlines = static_cast<int>(text.size()) - 1;
  // With a height of 1334 and two newlines the first line is at 667 + (667 + 110) / 2 = 1055.
  draw(text, static_cast<int>(visible.width), h / 2 + (h / 2 + kLineStep * newlines) / 2, colour, true);
}

void SetGameMsgColorInstantly(uint32_t colour) {
  if (GameFontDirect* font = drawer()) font->SetColorInstantly(Vop::Mobile::Color8(colour));
}

void SetScreenMsg(const unsigned char* message) {
  const std::vector<std::u16string> text = lines(message);
  // An empty message prints nothing and just moves the pen to 375, 667.
  if (text.size() == 1 && text[0].empty()) {
    if (GameFontDirect* font = drawer()) font->SetPosition(kDesignWidth / 2, kDesignHeight / 2);
    return;
  }
  const int newlines = static_cast<int>(text.size()) - 1;
  // Lays out on the fixed design size, not the visible size, and keeps the colour set before. Two
  // newlines give a first y of (110 + 1334) / 2 = 722.
  draw(text, kDesignWidth, (kLineStep * newlines + kDesignHeight) / 2, 0, false);
}
