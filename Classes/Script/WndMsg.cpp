/*
 * Runs the message windows as a fixed pool of records per screen, each a small state machine
 * stepped by the update calls. CreateWndMsgData claims a record and its widget; prepareText turns
 * the message bytes into UTF-16 units with markers; typing or whole drawing then feeds these
 * through DrawMsgData_OneStr. A marker goes to SetMacroRequest, which sets flags and counters that
 * the following steps act on. Touches arrive through the widget's callback in tapStatus and are
 * consumed by the waiting states. The two font drawers are shared by all records, so clearing or
 * retargeting them reaches beyond one window.
 */
#include "Script/WndMsg.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "Script/GameFontDirect.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgIcon.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"
#include "tovix2d/2d/Layer.h"

namespace {

// The talk window's widget; the field's own talk window class is ::MessageWindow.
using MessageWidget = Corvane::Menu::Window::MessageWindow;

constexpr uint32_t kSeType = 0x10002D4;
constexpr uint32_t kSeTypeHigh = 0x10002D6;
constexpr uint32_t kSeTypeLow = 0x10002D5;
constexpr uint32_t kSeAdvance = 0x10002D0;
constexpr uint32_t kSeSelectOpen = 0x10002D2;
constexpr int kFloatScreen = 2;
constexpr int kCursorIcon = 11;
constexpr int kSelectTextRight = 380;
constexpr int kCentreWidth = 128;
constexpr int kScreenWidth = 640;
constexpr int kTouchGuardFrames = 6;
// Calls between two flips of a blinking cursor, for the selection cursor and the wait cursor
// alike.
constexpr int kBlinkFrames = 9;
// The longest run DrawMsgData_Direct hands to the font at once; a longer one is drawn in pieces
// that follow on from each other.
constexpr int kLineChars = 255;
constexpr int kShortPauseShift = 8;

// Static storage, so a record's address never changes. Tap callbacks, parent and child links and
// the callers all hold plain pointers into it.
std::array<std::array<WndMsgData, kWndMsgPerScreen>, kWndMsgScreenNum> gMsgManager;

void playSe(uint32_t id) {
  if (SoundPlayer* player = Main::SoundPlayer()) player->sePlay(id);
}

// Starts from a fresh record, which also drops the text and widget it held, then sets the fields
// whose empty value is not the default one. cursorSel is -1 so that it differs from a first
// selection of 0 and the cursor gets drawn.
void ClearWndMsgInfo(WndMsgData& r) {
  r = WndMsgData{};
  r.previousState = kWndMsgNoStandby;
  r.nextStandby = kWndMsgNoStandby;
  r.selMax = 1;
  r.cursorSel = -1;
}

int shortPause(const _tagWndMsgElem_Message& m) { return static_cast<int>((m.flags & kMsgFlagShortPauseMask) >> kShortPauseShift); }

// The short pause lives inside the flag word, from bit 8 up: 2 frames are stored as 0x200. Bits
// that do not fit the mask are cut, so they cannot spill into neighbouring flags.
void setShortPause(_tagWndMsgElem_Message& m, int frames) {
  m.flags = (m.flags & ~kMsgFlagShortPauseMask) | ((static_cast<uint32_t>(frames) << kShortPauseShift) & kMsgFlagShortPauseMask);
}

int glyphWidth(GameFontDirect* font, char16_t c) { return font != nullptr ? font->GetGlyphWidth(c) : 0; }

// A marker is followed by its code and, for some codes, one argument. Every walk over analysed
// text must advance by this amount, or an argument would be taken for a character.
unsigned markerUnits(char16_t code) { return CheckAddSettingMacro(code) ? 3u : 2u; }

void eachFont(void (*f)(GameFontDirect&)) {
  if (StaticInstance::mGameFontDirect) f(*StaticInstance::mGameFontDirect);
  if (StaticInstance::mMessageFontDirect) f(*StaticInstance::mMessageFontDirect);
}

void drawName(WndMsgData* r) {
  if (r->name == nullptr) return;
  // DrawMsgData_Direct adds the message origin, so it is subtracted here: the name lands at -4,
  // 115 wherever the text was placed.
  DrawMsgData_Direct(r, -4 - r->message.originX, 115 - r->message.originY, 1, r->name);
}

// Analyses the record's message and places it by the form.
void placeByForm(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  // The width is in cells of 8 units. For 30 cells and a text 100 wide, form 1 sets originX to 240
  // - 100 = 140, which aligns it right. Form 3 adds half the free space, 70, to the originX it
  // finds, while forms 1 and 2 replace it.
  const int w = GetMsgLenRealString_Utf16(WndMsgFont(r), m.text.get(), m.length);
  switch (m.form) {
    case 1: m.originX = static_cast<int16_t>(r->width * 8 - w); break;
    case 2: m.originX = 0; break;
    case 3: m.originX = static_cast<int16_t>(m.originX + (r->width * 8 - w) / 2); break;
    default: break;
  }
}

// Puts the pen and the counters back to the start of the text, which itself is kept. The caller
// names the flags to drop, so that slideText can redraw with its flags unchanged by passing 0.
void resetTyping(WndMsgData* r, uint32_t clear) {
  _tagWndMsgElem_Message& m = r->message;
  m.position = 0;
  m.cursorX = 0;
  m.cursorY = 0;
  r->pauseCounter = 0;
  r->typeFrames = 0;
  r->textFrames = 0;
  r->lines = 0;
  m.flags &= ~clear;
}

// Builds the text afresh from m.bytes. Analysis comes first since placing needs the analysed
// length, and the name is drawn last because its position depends on the final origin.
void prepareText(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  if ((m.flags & kMsgFlagFlush) != 0) eachFont([](GameFontDirect& f) { f.Clear(); });
  if (r->kind == WndMsgType_Field && r->widget != nullptr) {
    r->widget->setFrameVisible(r->nameKind != 0, true, r->uiFade != 0);
    if (r->nameKind != 0) r->widget->setNamePlateWidth(r->nameWidth + 70);
  }
  resetTyping(r, kMsgFlagPageEnd | kMsgFlagEnd | kMsgFlagTimedPause | kMsgFlagTypeSound | kMsgFlagHighlightMask);
  r->typeSound = kSeType;
  m.text = std::make_unique<char16_t[]>(kAnalysisBufferUnits);
  CreateAnalysisMessage(m.bytes, m.text.get(), WndMsgFont(r), r->width, m.originX, m.rightMargin, false);
  m.length = static_cast<uint16_t>(GetAnalysisLength(m.text.get()));
  placeByForm(r);
  if (r->kind == WndMsgType_Field && r->nameKind != 0) drawName(r);
  // A touch made before the text was there must not rush it.
  r->tapStatus = 0;
}

// What ends a run of undelayed typing: a page end, a choice or a short pause. A timed pause is not
// among them, so the run passes over it.
bool stopFlags(const _tagWndMsgElem_Message& m) {
  return (m.flags & (kMsgFlagPageEnd | kMsgFlagChoice | kMsgFlagShortPauseMask)) != 0;
}

// Steps 1 to 4 of typing; true when the step counted a pause down.
bool typeStep(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  // While a pause runs no character is drawn; MacroActionMain only counts it down.
  const bool paused = shortPause(m) != 0 || (m.flags & (kMsgFlagPause | kMsgFlagTimedPause)) != 0;
  if (paused) {
    MacroActionMain(r);
  } else if (m.position < m.length) {
    if ((m.flags & kMsgFlagShowRest) != 0) {
      while (m.position < m.length && !stopFlags(m)) {
        m.position = static_cast<uint16_t>(m.position + DrawMsgData_OneStr(r, m.text.get() + m.position));
      }
      // Cleared even when the run stopped early, so what follows a page end or a choice is typed
      // at the usual speed again.
      m.flags &= ~kMsgFlagShowRest;
    } else if (r->tapStatus == MessageWidget::Touch) {
      // The touch only sets the flag. The rest of the page appears at the next step.
      r->tapStatus = 0;
      m.flags |= kMsgFlagShowRest;
    } else if (r->typeFrames >= r->speed) {
      // Speed is the number of steps spent waiting before a draw. At speed 3 three steps count up
      // and the fourth draws; at speed 0 each step draws.
      const int units = DrawMsgData_OneStr(r, m.text.get() + m.position);
      r->typeFrames = 0;
      m.position = static_cast<uint16_t>(m.position + units);
      if ((m.flags & kMsgFlagTypeSound) != 0) {
        if (r->speed >= 1) {
          playSe(r->typeSound);
        } else {
          // At full speed a sound per character would be too dense, so it depends on the position:
          // with soundPhase 0, positions 4 and 5 sound while 6 and 7 do not. Units beyond two in
          // one frame, as a marker brings, move the phase along.
          r->unitsSinceSound = static_cast<uint8_t>(r->unitsSinceSound + units);
          if (r->unitsSinceSound > 2) r->soundPhase = static_cast<uint8_t>(r->soundPhase + r->unitsSinceSound - 2);
          if (((m.position - r->soundPhase) & 2) == 0) playSe(r->typeSound);
        }
      }
    } else {
      ++r->typeFrames;
    }
  }
  if (m.position >= m.length) {
    r->speed = 0;
    // A timed pause at the very end of the text still runs out before the end is reported; the
    // step that finishes it sets the flags.
    if ((m.flags & kMsgFlagTimedPause) == 0) m.flags |= kMsgFlagPageEnd | kMsgFlagEnd;
  }
  if ((m.flags & kMsgFlagPageEnd) != 0) {
    // The state to follow a page was left in nextStandby, normally 5, the wait for a touch. With
    // none left the record goes idle in state 0.
    SetWndMsgStat(r, PopWndMsgNextStandby(r));
  } else {
    // An advance asked for while text is still being typed is dropped, so it cannot skip the
    // coming wait.
    r->control &= ~kWndCtrlAdvance;
  }
  // Comes after the page end so that a choice wins when both flags are set.
  if ((m.flags & kMsgFlagChoice) != 0) SetWndMsgStat(r, 21);
  return paused;
}

void typeOut(WndMsgData* r) {
  // Counted over both steps of one frame, so it is cleared here and not in typeStep.
  r->unitsSinceSound = 0;
  // The second step doubles the typing speed only: a pause counts down once a frame, so a
  // pause of 60 half frames lasts 30 frames.
  if (typeStep(r)) return;
  // Only if the first step left the record typing at speed 0 with its page unfinished; otherwise
  // the second step would act on a state already left.
  if (r->state == 4 && r->speed == 0 && (r->message.flags & (kMsgFlagPageEnd | kMsgFlagEnd)) == 0) typeStep(r);
}

void waitTouch(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  SetWaitCurAction(r);
  // Only resetTyping clears textFrames, so the count runs on through all the waits of one text.
  // Counts 0 to 5 are guarded, and the seventh waiting frame is the first that can answer.
  const int counted = r->textFrames++;
  // Three things end the wait: the owner or a closing child setting the advance bit, a touch, or a
  // choice just taken.
  const bool asked = (r->control & kWndCtrlAdvance) != 0 || r->tapStatus == MessageWidget::Touch || r->choiceMade != 0;
  if (counted < kTouchGuardFrames) {
    // A touch this early is dropped, not kept for later.
    if (r->tapStatus == MessageWidget::Touch) r->tapStatus = 0;
    return;
  }
  if (!asked) return;
  if ((m.flags & kMsgFlagEnd) != 0) {
    SetWndMsgStat(r, 0);
  } else {
    SetWndMsgStat(r, 4);
    // State 4 goes on from the current position, and the next page end needs a wait of its own to
    // go to.
    r->nextStandby = 5;
  }
  r->choiceMade = 0;
  r->tapStatus = 0;
  r->control &= ~kWndCtrlAdvance;
  // Must be cleared before typing resumes, or the next typeStep would take the old page end for a
  // new one and leave at once.
  m.flags &= ~kMsgFlagPageEnd;
  if ((m.flags & kMsgFlagWaitCursor) != 0) {
    m.flags &= ~kMsgFlagWaitCursor;
    if (r->widget != nullptr) r->widget->setWaitCursorVisible(false);
    playSe(kSeAdvance);
  }
}

void choiceButtons(WndMsgData* r) {
  // Turns tap statuses 2 to 9 into a choice. Status 2 gives 0, status 6 gives 2 and status 9 gives
  // 0 again.
  static const int kChoice[8] = {0, 1, 0, 1, 2, 2, 1, 0};
  _tagWndMsgElem_Message& m = r->message;
  // Touches made while the buttons are still sliding are thrown away.
  if (r->widget != nullptr && !r->widget->isSlideEnd()) {
    r->tapStatus = 0;
    return;
  }
  if ((m.flags & kMsgFlagChoice) != 0 && r->tapStatus >= 2 && r->tapStatus <= 9) {
    r->selPos = kChoice[r->tapStatus - 2];
    m.flags &= ~kMsgFlagChoice;
    // Lets the next waitTouch go on without asking for another touch, since the choice was one.
    r->choiceMade = 1;
    r->tapStatus = 0;
  }
  if ((m.flags & kMsgFlagChoice) != 0) return;
  if (r->widget != nullptr) {
    r->widget->showChoiceButtons(7);
    r->widget->slideChoiceButtons(false);
  }
  SetWndMsgStat(r, 4);
  // typeStep took the former standby when it saw a page end, so the wait is set again before
  // typing resumes in this same frame.
  r->nextStandby = 5;
  typeOut(r);
}

void showFrame(WndMsgData* r) {
  if (r->kind != WndMsgType_Battle && r->kind != WndMsgType_Text && r->widget != nullptr) {
    r->widget->setFrameVisible(r->nameKind != 0, true, r->uiFade != 0);
  }
}

// The text passes through the same marker handling as typing, so colours, line ends and flags take
// effect, but no pause holds it back.
void drawWholeText(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  DrawMsgData(r, m.text.get(), m.length);
  m.position = m.length;
}

// Prepares the text, or restarts one already prepared, and draws it in one go.
void showAtOnce(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  // A text already prepared is drawn again without reading m.bytes. To show new bytes through
  // states 16 and 17, the old text has to be dropped first, as DeleteMsgStringData does.
  if (m.text != nullptr) {
    resetTyping(r, kMsgFlagPageEnd | kMsgFlagEnd | kMsgFlagTimedPause | kMsgFlagHighlightMask);
    placeByForm(r);
  } else {
    prepareText(r);
  }
  showFrame(r);
  drawWholeText(r);
}

void drawCursor(WndMsgData* r, int x, int y) {
  DrawSelCur(r, r->cursorFrame, x, y);
  r->cursorSel = r->selPos;
}

// Flips the cursor frame every 9 frames and draws it where the selection is.
void stepCursor(WndMsgData* r, int x, int y) {
  // Kept from before the blink step to see whether the frame flipped. The glyph is redrawn only on
  // a flip, a moved selection or a missing glyph.
  const uint8_t frame = r->cursorFrame;
  SetSelCurAction(r);
  const bool redraw = r->cursorGlyph == nullptr || r->cursorSel != r->selPos || r->cursorFrame != frame;
  // The line pitch is negative by default, so a higher selection lies lower: selection 2 at a
  // pitch of -55 is drawn 110 below the first. A cancelled record draws no cursor.
  if (redraw && r->cancelled == 0) drawCursor(r, x, y + r->selPos * r->message.linePitch);
}

// Takes the pending state only if it is the one this wait listens for; another value stays
// pending.
bool takeStandby(WndMsgData* r, int state) {
  if (r->nextStandby != state) return false;
  PopWndMsgNextStandby(r);
  SetWndMsgStat(r, state);
  return true;
}

void floatWait(WndMsgData* r) {
  SetWaitCurAction(r);
  // 6, the value set at creation, means a window without a selection cursor.
  if (r->floatSelect != 6) stepCursor(r, r->message.originX, r->message.originY);
  takeStandby(r, 12);
}

void drawNumber(WndMsgData* r) {
  char16_t digits[16];
  MsgChange_NumToStr(r->work[0], digits, static_cast<int>(sizeof(digits)), r->work[1]);
  _tagWndMsgElem_Message& m = r->message;
  if (GameFontDirect* font = WndMsgFont(r)) {
    font->SetColor(static_cast<int>(m.fontColor));
    // The pen stands where the drawn text ended, so the number follows it. The text must be drawn
    // first, as state 17 does.
    font->SetPosition(m.originX + m.cursorX, m.originY + m.cursorY);
    font->printStr(digits);
  }
}

void selectionOpen(WndMsgData* r) {
  // work[0] holds the number of the message in section 1 of group 0, so it has to be set before
  // state 18 runs.
  _tagWndMsgElem_Message& m = r->message;
  SetWndMsgStringData(&m, 0, 1, r->work[0]);
  prepareText(r);
  const int widest = GetMsgLenRealStringMax(WndMsgFont(r), m.text.get(), m.length);
  const int lines = GetMsgLineNum(&m);
  m.originX = static_cast<int16_t>(kSelectTextRight - widest);
  m.originY = static_cast<int16_t>((m.linePitch - 18) / 2 - m.linePitch * (lines - 1) + 110);
  drawWholeText(r);
  playSe(kSeSelectOpen);
  SetWndMsgStat(r, 19);
}

// A touch takes the selection; so does the owner's next standby 20.
void selectionWait(WndMsgData* r) {
  if (r->kind == WndMsgType_Select) stepCursor(r, r->message.originX - 20, r->message.originY);
  if (r->tapStatus == MessageWidget::Touch) {
    r->tapStatus = 0;
    SetWndMsgStat(r, 20);
    return;
  }
  takeStandby(r, 20);
}

void selectionClose(WndMsgData* r) {
  // The result and the parent's advance bit are written before the deletion, which clears both
  // pointers in this record.
  if (r->result != nullptr) *r->result = r->selPos;
  if (r->parent != nullptr) r->parent->control |= kWndCtrlAdvance;
  DeleteWndMsgData(r->screen, r);
}

int titleCells(WndMsgData* r) {
  if (r->name == nullptr) return 0;
  // Rounds up to cells of 16 units and adds two for the border: a title 100 wide needs 7 + 2 = 9
  // cells.
  return (GetMsgLenRealString_Utf16(WndMsgFont(r), r->name, r->nameLength) + 15) / 16 + 2;
}

void placeWindow(WndMsgData* r) {
  r->window.centreX = static_cast<uint8_t>(r->x + r->width / 2);
  r->window.centreY = static_cast<uint8_t>(r->y + r->height / 2);
}

// A quarter of the way left plus 1 a frame, never past the target (work 0).
void slideText(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  const int target = r->work[0];
  const int left = target - m.originX;
  if (left == 0) {
    SetWndMsgStat(r, 0);
    return;
  }
  // With 40 left the step is 11, with 1 left it is 1. The added 1 keeps the slide moving when a
  // quarter rounds to 0, and the minimum keeps it from overshooting.
  const int step = std::min(std::abs(left), std::abs(left) / 4 + 1);
  m.originX = static_cast<int16_t>(m.originX + (left > 0 ? step : -step));
  if (GameFontDirect* font = WndMsgFont(r)) font->Clear();
  // Clearing the drawer took the cursor glyph with it, so the pointer is dropped before DrawSelCur
  // could use it.
  r->cursorGlyph = nullptr;
  resetTyping(r, 0);
  drawWholeText(r);
  if (m.originX == target) SetWndMsgStat(r, 0);
}

void centreText(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  prepareText(r);
  if (r->widget != nullptr) r->widget->setFrameVisible(false, false, r->uiFade != 0);
  const int w = GetMsgLenRealStringMax(WndMsgFont(r), m.text.get(), m.length);
  // A text 100 wide starts at 14 within the 128 units; one without width starts at the middle, 64.
  m.originX = static_cast<int16_t>(w > 0 ? (kCentreWidth - w) / 2 : kCentreWidth / 2);
  drawWholeText(r);
  SetWndMsgStat(r, 0);
}

// Runs one state for one frame. A talk window normally goes 1, 2, 3, then between 4 and 5 page by
// page, with 21 for a choice, and ends idle in 0. A float window passes through 10 and, with a
// title, 22 to 24 before it waits in 11. States 8 and 9 close.
void runState(WndMsgData* r) {
  switch (r->state) {
    case 1:
      if (r->kind == WndMsgType_Field && r->widget != nullptr) {
        r->widget->setVisible(true);
        r->widget->setFrameVisible(false, true, r->uiFade != 0);
        r->widget->showChoiceButtons(7);
        r->widget->setWaitCursorVisible(false);
        r->widget->playAnimation(true);
        r->widget->enable(true);
      }
      // Replaces whatever margin was set before opening, including the 255 from creation.
      r->message.rightMargin = 0;
      r->window.cellsW = static_cast<uint8_t>(r->width / 2);
      r->window.cellsH = static_cast<uint8_t>(r->height / 2);
      r->window.centreX = static_cast<uint8_t>(r->x + r->width / 2);
      r->window.centreY = static_cast<uint8_t>(r->y + r->height / 2);
      SetWndMsgStat(r, 2);
      break;
    case 2:
      // The opening animation has to finish before text appears. A record without a widget does
      // not wait.
      if (r->widget != nullptr && !r->widget->isAnimationEnd()) break;
      if (r->nextStandby != kWndMsgNoStandby) {
        SetWndMsgStat(r, PopWndMsgNextStandby(r));
      } else if (r->screen != 2) {
        SetWndMsgStat(r, 3);
      } else {
        SetWndMsgStat(r, r->kind == WndMsgType_Float ? 10 : 13);
      }
      break;
    case 3:
      prepareText(r);
      SetWndMsgStat(r, 4);
      r->nextStandby = 5;
      break;
    case 4: typeOut(r); break;
    case 5: waitTouch(r); break;
    case 7:
      // Drops the analysed text and asks for another run, so that state 3 prepares the new message
      // in this same frame.
      r->message.text.reset();
      SetWndMsgStat(r, 3);
      r->control |= kWndCtrlAgain;
      break;
    case 8:
      if (r->widget != nullptr) {
        r->widget->playAnimation(false);
        r->widget->enable(false);
      }
      if (GameFontDirect* f = WndMsgFont(r)) f->Clear();
      SetWndMsgStat(r, 9);
      break;
    case 9:
      if (r->widget != nullptr && !r->widget->isAnimationEnd()) break;
      SetWndMsgStat(r, 0);
      // Without this bit the update loops pass over the record, though it stays in use until it is
      // deleted.
      r->control &= ~kWndCtrlUpdate;
      break;
    case 10:
      r->message.rightMargin = 0;
      prepareText(r);
      drawWholeText(r);
      SetWndMsgStat(r, r->nameKind != 0 ? 22 : 11);
      break;
    case 11: floatWait(r); break;
    case 12:
    case 15: SetWndMsgStat(r, 0); break;
    case 13:
      if (r->widget != nullptr) r->widget->setWaitCursorVisible(false);
      SetWndMsgStat(r, 11);
      break;
    case 14: takeStandby(r, 12); break;
    case 16:
      showAtOnce(r);
      SetWndMsgStat(r, 0);
      break;
    case 17:
      showAtOnce(r);
      drawNumber(r);
      SetWndMsgStat(r, 0);
      break;
    case 18: selectionOpen(r); break;
    case 19: selectionWait(r); break;
    case 20: selectionClose(r); break;
    case 21: choiceButtons(r); break;
    case 22:
      // Nothing to place without a title.
      SetWndMsgStat(r, r->name != nullptr ? 23 : 11);
      break;
    case 23:
      // The window grows a cell a frame until the title fits.
      if (r->window.cellsW < titleCells(r)) {
        ++r->window.cellsW;
      } else {
        SetWndMsgStat(r, 24);
      }
      break;
    case 24:
      DrawMsgData_Direct(r, 0, -r->message.linePitch, 1, r->name);
      // Undoes the halving of state 1, so that the record's width matches the grown window before
      // it is placed again.
      r->width = static_cast<int16_t>(r->window.cellsW * 2);
      placeWindow(r);
      SetWndMsgStat(r, 11);
      break;
    case 25:
    case 26: slideText(r); break;
    case 27: centreText(r); break;
    case 0: break;
    default:
      // 6 and 28.
      SetWndMsgStat(r, 0);
      r->control &= ~kWndCtrlUpdate;
      break;
  }
}

void updateScreen(int screen) {
  for (WndMsgData& r : gMsgManager[static_cast<std::size_t>(screen)]) {
    if ((r.control & kWndCtrlInUse) != 0 && (r.control & kWndCtrlUpdate) != 0) UpdateWndMsg(&r);
  }
}

// Width of one line only: it stops at a line marker, 0x15. Other markers take no width.
int lineWidthAt(GameFontDirect* font, const char16_t* text, unsigned count) {
  int w = 0;
  for (unsigned i = 0; i < count && text[i] != 0;) {
    if (text[i] == kMsgMarker) {
      if (text[i + 1] == 0x15 || text[i + 1] == 0) break;
      i += markerUnits(text[i + 1]);
      continue;
    }
    w += glyphWidth(font, text[i++]);
  }
  return w;
}

bool talkAboveAll() {
  if (StaticInstance::mFieldMain && StaticInstance::mFieldMain->mDemoFlag != 0) return true;
  return StaticInstance::mScript && StaticInstance::mScript->GetProcessor() != nullptr;
}

}  // namespace

void Message_Init() { MsgClearAll(); }
void MsgDataInit2() { MsgClearAll(); }

// Resets the records only. Taking a widget off its layer and emptying the fonts is the work of
// DeleteWndMsgData.
void MsgClearAll() {
  for (auto& screen : gMsgManager) {
    for (WndMsgData& r : screen) ClearWndMsgInfo(r);
  }
}

// Measuring and drawing must use the same font, so both ask here. The result can be null, which
// the users check for; glyphWidth then gives 0.
GameFontDirect* WndMsgFont(const WndMsgData* record) {
  const int kind = record != nullptr ? record->kind : 0;
  if (kind == WndMsgType_Field || kind == WndMsgType_Select || kind == WndMsgType_Text) {
    return StaticInstance::mMessageFontDirect.get();
  }
  return StaticInstance::mGameFontDirect.get();
}

// Claims the first free record of the screen, or returns null for a bad screen number or when all
// are taken. The record starts in its default state; the caller sets the message and the state to
// run.
WndMsgData* CreateWndMsgData(int screen, int kind, int x, int y, int width, int height, int frameStyle, int style,
                             int palette, bool flag) {
  if (screen < 0 || screen >= kWndMsgScreenNum) return nullptr;
  WndMsgData* r = nullptr;
  for (WndMsgData& candidate : gMsgManager[static_cast<std::size_t>(screen)]) {
    if ((candidate.control & kWndCtrlInUse) == 0) {
      r = &candidate;
      break;
    }
  }
  if (r == nullptr) return nullptr;
  ClearWndMsgInfo(*r);
  r->kind = kind;
  r->flag = flag ? 1 : 0;
  r->floatSelect = 6;
  r->screen = static_cast<uint8_t>(screen);
  r->message.palette = static_cast<uint8_t>(palette);
  r->x = static_cast<int16_t>(x);
  r->y = static_cast<int16_t>(y);
  r->width = static_cast<int16_t>(width);
  r->height = static_cast<int16_t>(height);
  r->message.flags = kMsgFlagFlush;
  r->layout = -1;
  r->window.frameStyle = static_cast<uint8_t>(frameStyle);
  r->message.style = static_cast<uint8_t>(style);
  r->message.fontColor = 1;
  r->message.rightMargin = 255;
  r->battlePause = 60;
  // Negative because y grows upwards here: each line marker adds the pitch and so moves the pen
  // down.
  r->message.linePitch = -55;
  if (kind != WndMsgType_Text) {
    // Demos and running scripts talk above everything else.
    const bool highest = kind == WndMsgType_Field && talkAboveAll();
    r->widget = highest ? MessageWidget::createPriorityHighest() : MessageWidget::create();
    if (StaticInstance::mSceneRenderTree != nullptr) {
      tovix2d::Node* layer = highest ? StaticInstance::mSceneRenderTree->getHudHighestLayer()
                                     : StaticInstance::mSceneRenderTree->getHudLayer();
      if (layer != nullptr) layer->addChild(r->widget.get());
    }
    r->widget->setup();
    r->widget->enable(false);
    // The callback keeps the record's address, which is why DeleteWndMsgData takes it off before
    // the record is cleared for its next use.
    r->widget->setTapCallback([r](int32_t status) { r->tapStatus = status; });
    tovix2d::Node* text = r->widget->getTextNode();
    // Both drawers are pointed at the new window's text node, whichever of the two this kind draws
    // with.
    if (StaticInstance::mGameFontDirect) StaticInstance::mGameFontDirect->setTarget(text);
    if (StaticInstance::mMessageFontDirect) StaticInstance::mMessageFontDirect->setTarget(text);
  }
  if (StaticInstance::mGameFontDirect) StaticInstance::mGameFontDirect->setFontSize(28);
  r->control |= kWndCtrlInUse;
  return r;
}

WndMsgData* CreateWndMsgData_Main(int kind, int x, int y, int width, int height, int frameStyle, int style, int palette) {
  return CreateWndMsgData(0, kind, x, y, width, height, frameStyle, style, palette, false);
}

WndMsgData* CreateWndMsgData_Sub(int kind, int x, int y, int width, int height, int frameStyle, int style, int palette) {
  return CreateWndMsgData(1, kind, x, y, width, height, frameStyle, style, palette, false);
}

WndMsgData* CreateWndMsgData_Float(int x, int y, int width, int height, int frameStyle, int style, int palette,
                                   bool flag) {
  return CreateWndMsgData(kFloatScreen, WndMsgType_Float, x, y, width, height, frameStyle, style, palette, flag);
}

WndMsgData* CreateWndMsgData_PosFloat(int x, int y, int width, int height, int frameStyle, int style, int palette) {
  return CreateWndMsgData(kFloatScreen, WndMsgType_PosFloat, x, y, width, height, frameStyle, style, palette, false);
}

WndMsgData* CreateBtlWndMsg(int screen, int y, int frameStyle, int style) {
  return CreateWndMsgData(screen, WndMsgType_Battle, 0, y, 32, 2, frameStyle, style, 0, false);
}

WndMsgData* CreateFloatWndMsg(int x, int y, int width, int height, int frameStyle, uint32_t sound, bool flag) {
  WndMsgData* r = CreateWndMsgData_Float(x, y, width, height, frameStyle, frameStyle, 0, flag);
  if (r != nullptr && sound != 0) playSe(sound);
  return r;
}

WndMsgData* CreatePosFloatWndMsg(int x, int y, int width, int height, int frameStyle, uint32_t sound) {
  WndMsgData* r = CreateWndMsgData_PosFloat(x, y, width, height, frameStyle, frameStyle, 0);
  if (r != nullptr && sound != 0) playSe(sound);
  return r;
}

WndMsgData* CreateSelectWndMsgData(WndMsgData* parent, int x, int y, int width, int height) {
  if (parent == nullptr) return nullptr;
  // The new record is claimed before an old child is deleted. Replacing a child therefore needs a
  // free record, and when there is none the old child stays as it was.
  WndMsgData* r = CreateWndMsgData(parent->screen, WndMsgType_Select, x, y, width, height, parent->window.frameStyle,
                                   parent->message.style, 0, false);
  if (r == nullptr) return nullptr;
  // A child already linked is deleted with its parent only: it goes now, not left without owner.
  if (parent->child != nullptr) DeleteWndMsgData(parent->screen, parent->child);
  r->parent = parent;
  parent->child = r;
  return r;
}

void DeleteWndMsgData(int screen, WndMsgData* record) {
  if (record == nullptr) return;
  record->message.text.reset();
  // Children go first. The child's own deletion clears this record's child pointer through its
  // parent link, and the next line does the same for this record's parent.
  if (record->child != nullptr) DeleteWndMsgData(screen, record->child);
  if (record->parent != nullptr) record->parent->child = nullptr;
  eachFont([](GameFontDirect& f) { f.Clear(); });
  if (record->widget != nullptr) {
    record->widget->setTapCallback(nullptr);
    record->widget->removeFromParent();
    eachFont([](GameFontDirect& f) { f.setTarget(nullptr); });
  }
  ClearWndMsgInfo(*record);
}

void DeleteWndMsgData_Main(WndMsgData* record) { DeleteWndMsgData(0, record); }
void DeleteWndMsgData_Sub(WndMsgData* record) { DeleteWndMsgData(1, record); }
void DeleteWndMsgData_Float(WndMsgData* record) { DeleteWndMsgData(kFloatScreen, record); }
void DeleteWndMsgData_PosFloat(WndMsgData* record) { DeleteWndMsgData(kFloatScreen, record); }
void DeleteBtlWndMsg(int screen, WndMsgData* record) { DeleteWndMsgData(screen, record); }
void DeleteFloatWndMsg(WndMsgData* record) { DeleteWndMsgData(kFloatScreen, record); }
void DeleteMsgStringData(WndMsgData* record) {
  if (record != nullptr) record->message.text.reset();
}

void WndMsgManageUpdate_Main() { updateScreen(0); }
void WndMsgManageUpdate_Sub() { updateScreen(1); }
void WndMsgManageUpdate_Float() { updateScreen(2); }

void WndMsgDataUpdate(int screen, int index) {
  if (screen < 0 || screen >= kWndMsgScreenNum || index < 0 || index >= kWndMsgPerScreen) return;
  WndMsgData& r = gMsgManager[static_cast<std::size_t>(screen)][static_cast<std::size_t>(index)];
  if ((r.control & kWndCtrlInUse) != 0 && (r.control & kWndCtrlUpdate) != 0) UpdateWndMsg(&r);
}

void UpdateWndMsg(WndMsgData* record) {
  if (record == nullptr) return;
  runState(record);
  // Bounded: a state that keeps asking to run again would hold the frame forever.
  for (int guard = 0; guard < 8 && (record->control & kWndCtrlAgain) != 0; ++guard) {
    // Cleared before the run so that the state can set it again. One update thus runs at most nine
    // states.
    record->control &= ~kWndCtrlAgain;
    runState(record);
  }
}

void SetWndMsgStat(WndMsgData* r, int state) {
  r->previousState = r->state;
  r->state = state;
}
int GetWndMsgStat(const WndMsgData* r) { return r->state; }
void SetWndMsgNextStandby(WndMsgData* r, int state) { r->nextStandby = state; }
// Reading takes the value out, so a standby is used once. State 0, idle, stands in for none.
int PopWndMsgNextStandby(WndMsgData* r) {
  const int s = r->nextStandby;
  r->nextStandby = kWndMsgNoStandby;
  return s == kWndMsgNoStandby ? 0 : s;
}
int GetWndMsgSelPos(const WndMsgData* r) { return r->selPos; }
void SetWndMsgSelPos(WndMsgData* r, int pos) { r->selPos = pos; }
// Stores the highest position, not the count: 3 choices give 2.
void SetSelMaxData(WndMsgData* r, int count) { r->selMax = count - 1; }
// Reports position 1 as the selection and stops stepCursor from drawing the cursor.
void SetWndMsgCancel(WndMsgData* r) {
  r->cancelled = 1;
  r->selPos = 1;
}
void SetWndMsgFontColor(WndMsgData* r, int colour) { r->message.fontColor = static_cast<uint8_t>(colour); }
int GetWndMsgFontColor(const WndMsgData* r) { return r->message.fontColor; }
void SetWndMsgRightOfs(WndMsgData* r, int margin) { r->message.rightMargin = static_cast<uint8_t>(margin); }
void SetWndMsgForm(WndMsgData* r, int form) { r->message.form = static_cast<int8_t>(form); }
void SetWndMsgFlushFg(WndMsgData* r, bool on) {
  r->message.flags = on ? (r->message.flags | kMsgFlagFlush) : (r->message.flags & ~kMsgFlagFlush);
}
// Used when marker 0x06 is met, so it must be set before that point of the text. It is counted
// down by 2 a step: 60 lasts 30 frames.
void SetWndMsgBtlWait(WndMsgData* r, int frames) { r->battlePause = frames; }
void WndMsgFunc_SetMessageSpeed(WndMsgData* r, int speed) { r->speed = speed; }
void SetWndMsgWork(WndMsgData* r, int index, int value) {
  if (index >= 0 && index < 2) r->work[index] = value;
}
void SetWndMsgFloatSelect(WndMsgData* r, int select) { r->floatSelect = static_cast<uint8_t>(select); }
void SetWndMsgNameForm(WndMsgData* r, int form) { r->nameForm = static_cast<int8_t>(form); }
void SetWndMsgUiFade(WndMsgData* r, bool fade) { r->uiFade = fade ? 1 : 0; }
void SetWaitCurFg(WndMsgData* r, bool on) {
  r->message.flags = on ? (r->message.flags | kMsgFlagWaitCursor) : (r->message.flags & ~kMsgFlagWaitCursor);
}
bool IsMessageDispEnd(const WndMsgData* r) { return (r->message.flags & kMsgFlagEnd) != 0; }
void SetDrawMsgOffset(_tagWndMsgElem_Message* m, int x, int y) {
  m->originX = static_cast<int16_t>(x);
  m->originY = static_cast<int16_t>(y);
}
// Only finds the bytes; prepareText reads them later. The numbers are cut to their field widths
// first, and the lookup uses the cut values.
void SetWndMsgStringData(_tagWndMsgElem_Message* m, int group, int section, int number) {
  m->group = static_cast<uint8_t>(group);
  m->section = static_cast<uint8_t>(section);
  m->number = static_cast<uint16_t>(number);
  m->bytes = GetMessageStartPoint(m->group, m->section, m->number);
}
void SetWndMsgStringDataAddr(_tagWndMsgElem_Message* m, const unsigned char* bytes) { m->bytes = bytes; }
void SetWndMsgStringDataNone(_tagWndMsgElem_Message* m) {
  // Static, because m->bytes keeps only the pointer and is read after this call has returned.
  static const unsigned char kEmpty[] = {0xE3, 0x1B};
  m->bytes = kEmpty;
}
const unsigned char* GetWndMsgStringDataAddr(const _tagWndMsgElem_Message* m) { return m->bytes; }

void SetWndMsgNameDisp(WndMsgData* r, int kind, const char16_t* name) {
  r->nameKind = static_cast<uint8_t>(kind);
  // Only the pointer is stored, so the name must live as long as the record may draw it.
  r->name = const_cast<char16_t*>(name);
  unsigned n = 0;
  while (name != nullptr && n < 64 && name[n] != 0) ++n;
  r->nameLength = static_cast<uint8_t>(n >= 32 ? 8 : n);
  r->nameWidth = static_cast<uint8_t>(GetMsgLenRealString_Utf16(WndMsgFont(r), name, static_cast<int>(n)));
}

void SetWndMsgFloatTitle(WndMsgData* r, const char16_t* title) {
  // A kind other than 0 is what sends a float window from state 10 to the title states. The title
  // itself is not copied and must outlive its use.
  r->nameKind = 1;
  r->name = const_cast<char16_t*>(title);
  unsigned n = 0;
  while (title != nullptr && n < 31 && title[n] != 0) ++n;
  r->nameLength = static_cast<uint8_t>(n);
}

namespace {

tirro::LayoutBase* layoutOf(const std::unique_ptr<tirro::LayoutManager>& manager, const WndMsgData* r) {
  if (r == nullptr || r->layout < 0 || !manager) return nullptr;
  return tirro::LayoutManager::GetLayout(static_cast<unsigned>(r->layout));
}

}  // namespace

tirro::LayoutBase* GetWndMsgLayout_Lower(const WndMsgData* r) { return layoutOf(StaticInstance::mLayoutLower, r); }
tirro::LayoutBase* GetWndMsgLayout_Upper(const WndMsgData* r) { return layoutOf(StaticInstance::mLayoutUpper, r); }

bool IsWndMsgMainLcd(int screen) { return screen == 0; }

// Carries out one marker and returns the units to step over. Unknown codes change nothing but are
// still stepped over, so the text after them stays in step.
int SetMacroRequest(WndMsgData* r, char16_t code, char16_t argument) {
  _tagWndMsgElem_Message& m = r->message;
  switch (code) {
    case 0x03: m.flags |= kMsgFlagTypeSound; r->typeSound = kSeTypeHigh; break;
    case 0x06: r->pauseCounter = r->battlePause; m.flags |= kMsgFlagTimedPause; break;
    case 0x07: m.flags |= kMsgFlagTypeSound; r->typeSound = kSeType; break;
    case 0x08: m.flags |= kMsgFlagTypeSound; r->typeSound = kSeTypeLow; break;
    case 0x09:
    case 0x1D:
      if (r->widget != nullptr) {
        r->widget->showChoiceButtons(code == 0x09 ? 0 : argument);
        r->widget->slideChoiceButtons(true);
      }
      m.flags |= kMsgFlagChoice;
      break;
    // Back to the left edge, with a pause that holds typing for two steps.
    case 0x0A: m.cursorX = 0; setShortPause(m, 2); break;
    case 0x0C:
      m.flags |= kMsgFlagWaitCursor;
      m.waitBlink = 0;
      if (r->widget != nullptr) r->widget->setWaitCursorVisible(true);
      break;
    case 0x0D: m.flags |= kMsgFlagTypeSound; break;
    case 0x0E: m.flags &= ~kMsgFlagTypeSound; break;
    case 0x11: r->pauseCounter = argument; m.flags |= kMsgFlagTimedPause; break;
    case 0x12: m.flags |= kMsgFlagPageEnd; break;
    case 0x13: m.flags |= kMsgFlagShowRest; break;
    // Pen back to the start of the text, and the name drawn again.
    case 0x14: m.cursorX = 0; m.cursorY = 0; drawName(r); break;
    case 0x15:
      m.cursorX = 0;
      m.cursorY = static_cast<int16_t>(m.cursorY + m.linePitch);
      // DrawMsgData_OneStr uses this count to choose the line it measures for centring. The
      // centring flag is dropped with each line, so marker 0x1F holds for one line only.
      ++r->lines;
      m.flags &= ~kMsgFlagCentreLine;
      break;
    case 0x1C: m.fontColor = static_cast<uint8_t>(argument & 0xFF); break;
    case 0x1E: m.flags = (m.flags & ~kMsgFlagHighlightMask) | (1u << 16); break;
    case 0x1F: m.flags |= kMsgFlagCentreLine; break;
    default: break;
  }
  return static_cast<int>(markerUnits(code));
}

int DrawMsgData_OneStr(WndMsgData* r, const char16_t* text) {
  // The unit after the code is read as an argument only for codes that carry one; for others it
  // already belongs to the text.
  if (text[0] == kMsgMarker) return SetMacroRequest(r, text[1], CheckAddSettingMacro(text[1]) ? text[2] : 0);
  _tagWndMsgElem_Message& m = r->message;
  GameFontDirect* font = WndMsgFont(r);
  int x = m.originX + m.cursorX;
  if ((m.flags & kMsgFlagCentreLine) != 0) {
    x = m.cursorX + (kScreenWidth - GetMsgLenRealStringLine(font, &m, r->lines)) / 2;
  }
  int y = m.cursorY + m.originY;
  if ((m.flags & kMsgFlagCentreBlock) != 0) y += (r->height * 8 - GetMsgLineNum(&m) * m.linePitch) / 2;
  if (font != nullptr) {
    font->SetColor(static_cast<int>(m.fontColor));
    font->SetPosition(x, y);
    font->printOne(text[0]);
  }
  m.cursorX = static_cast<int16_t>(m.cursorX + glyphWidth(font, text[0]));
  return 1;
}

void DrawMsgData(WndMsgData* r, const char16_t* text, int count) {
  if (text == nullptr) return;
  for (int i = 0; i < count && text[i] != 0;) i += DrawMsgData_OneStr(r, text + i);
}

// Draws relative to the message origin without moving the record's pen. Colour 127 means the
// record's own font colour, and only then is the highlight marker obeyed.
int DrawMsgData_Direct(WndMsgData* r, int x, int y, int colour, const char16_t* text) {
  GameFontDirect* font = WndMsgFont(r);
  const int x0 = r->message.originX + x;
  int cx = x0;
  int cy = r->message.originY + y;
  int drawColour = colour == 127 ? r->message.fontColor : colour;
  bool highlight = false;
  char16_t line[kLineChars + 1];
  int n = 0;
  // Characters are collected and drawn as one run. The run must be drawn before the colour or
  // position changes, as both apply to the whole of it.
  auto flush = [&]() {
    line[n] = 0;
    if (font != nullptr && n > 0) {
      font->SetColor(drawColour);
      font->SetPosition(cx, cy);
      font->printStr(line);
    }
    cx += GetMsgLenRealString_Utf16(font, line, n);
    n = 0;
  };
  for (unsigned i = 0; text != nullptr && i < kAnalysisBufferUnits && text[i] != 0;) {
    if (text[i] == kMsgMarker) {
      const char16_t code = text[i + 1];
      if (code == 0) break;
      flush();
      if (code == 0x15) {
        cx = x0;
        cy += r->message.linePitch;
      } else if (code == 0x1C) {
        drawColour = text[i + 2] & 0xFF;
      } else if (code == 0x1E && colour == 127) {
        highlight = true;
      }
      i += markerUnits(code);
      continue;
    }
    if (highlight) {
      // The highlighted character swaps the record's colour with the drawing colour.
      flush();
      const int saved = drawColour;
      drawColour = r->message.fontColor;
      line[n++] = text[i++];
      flush();
      drawColour = saved;
      highlight = false;
      continue;
    }
    if (n == kLineChars) flush();
    line[n++] = text[i++];
  }
  flush();
  // With an analysed text in the record, the result is the widest line of that text and not of the
  // one just drawn. Otherwise it is the width of the last line drawn here.
  if (r->message.text != nullptr) return GetMsgLenRealStringMax(font, r->message.text.get(), r->message.length);
  return cx - x0;
}

// Line markers are skipped like the others, so the lines of a longer text are added up.
// GetMsgLenRealStringMax measures them one by one.
int GetMsgLenRealString_Utf16(GameFontDirect* font, const char16_t* text, int count) {
  int w = 0;
  for (int i = 0; text != nullptr && i < count && text[i] != 0;) {
    if (text[i] == kMsgMarker) {
      if (text[i + 1] == 0) break;
      i += static_cast<int>(markerUnits(text[i + 1]));
      continue;
    }
    w += glyphWidth(font, text[i++]);
  }
  return w;
}

int GetMsgLenRealStringMax(GameFontDirect* font, const char16_t* text, int count) {
  int widest = 0;
  for (int i = 0; text != nullptr && i < count && text[i] != 0;) {
    const int w = lineWidthAt(font, text + i, static_cast<unsigned>(count - i));
    if (w > widest) widest = w;
    // Goes on to the line marker that ended the measured line; the step after the loop passes over
    // its two units.
    while (i < count && text[i] != 0 && !(text[i] == kMsgMarker && text[i + 1] == 0x15)) {
      i += text[i] == kMsgMarker ? static_cast<int>(markerUnits(text[i + 1])) : 1;
    }
    if (i < count && text[i] == kMsgMarker) i += 2;
  }
  return widest;
}

// Lines count from 0. The walk stops behind the line's opening marker, and a line past the end
// measures 0.
int GetMsgLenRealStringLine(GameFontDirect* font, const _tagWndMsgElem_Message* m, int line) {
  const char16_t* text = m->text.get();
  if (text == nullptr) return 0;
  int at = 0;
  for (int l = 0; l < line && at < m->length; ) {
    if (text[at] == kMsgMarker) {
      if (text[at + 1] == 0x15) ++l;
      at += static_cast<int>(markerUnits(text[at + 1]));
    } else {
      ++at;
    }
  }
  return lineWidthAt(font, text + at, static_cast<unsigned>(m->length - at));
}

int GetMsgLineNum(const _tagWndMsgElem_Message* m) {
  const char16_t* text = m->text.get();
  if (text == nullptr) return 1;
  int lines = 1;
  for (int i = 0; i < m->length;) {
    if (text[i] == kMsgMarker) {
      // A line marker directly followed by marker 0x1B opens no line of its own, so a text that
      // ends with a line break is not counted one line too tall.
      if (text[i + 1] == 0x15 && !(i + 3 < m->length + 2 && text[i + 2] == kMsgMarker && text[i + 3] == 0x1B)) ++lines;
      i += static_cast<int>(markerUnits(text[i + 1]));
    } else {
      ++i;
    }
  }
  return lines;
}

bool GetMacroFlag(const _tagWndMsgElem_Message* m) {
  return shortPause(*m) != 0 || (m->flags & (kMsgFlagPause | kMsgFlagTimedPause)) != 0;
}

bool IsFlushBufMacro(char16_t code) { return code == 0x15 || code == 0x1C; }

void SetWndMsgMsgPallete(WndMsgData* r, int palette) { r->message.palette = static_cast<uint8_t>(palette); }

void SetWndMsgWndPallete(WndMsgData* r, int index, int value) {
  if (index >= 0 && index < 2) r->window.palette[index] = static_cast<uint8_t>(value);
}

void SetDrawWndOffset(_tagWndMsgElem_Window* w, int x, int y) {
  w->drawOffsetX = static_cast<uint8_t>(x);
  w->drawOffsetY = static_cast<uint8_t>(y);
}

void SetDrawMsgData(_tagWndMsgElem_Message* m, const char16_t* text, int length) {
  // Bounded to the analysis buffer, with room for the end.
  const int n = text != nullptr ? std::clamp(length, 0, static_cast<int>(kAnalysisBufferUnits) - 1) : 0;
  m->text = std::make_unique<char16_t[]>(kAnalysisBufferUnits);
  // The new buffer is zeroed and n leaves at least one unit free, so the copy always ends with a
  // zero. A null text gives an empty message.
  std::copy_n(text != nullptr ? text : u"", n, m->text.get());
  m->length = static_cast<uint16_t>(n);
}

// One step of waiting. A timed pause loses 2 and ends once 2 or less are left, so 5 takes three
// calls; a short pause loses 1. kMsgFlagPause is not cleared here.
void MacroActionMain(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  if ((m.flags & kMsgFlagTimedPause) != 0) {
    if (r->pauseCounter <= 2) {
      r->pauseCounter = 0;
      m.flags &= ~kMsgFlagTimedPause;
    } else {
      r->pauseCounter -= 2;
    }
  }
  if (shortPause(m) != 0) setShortPause(m, shortPause(m) - 1);
}

void DrawMsgUCode(WndMsgData* r, char16_t unit, int x, int y, int colour) {
  GameFontDirect* font = WndMsgFont(r);
  if (font == nullptr) return;
  font->SetColor(colour);
  font->SetPosition(x, y);
  font->printOne(unit);
}

// Here x and y are absolute, unlike in DrawMsgData_Direct, and each character is placed on its
// own.
void DrawMsgDataName(WndMsgData* r, int x, int y, int colour) {
  const char16_t* name = r->name;
  GameFontDirect* font = WndMsgFont(r);
  int cx = x;
  int cy = y;
  for (unsigned i = 0; name != nullptr && i < kAnalysisBufferUnits && name[i] != 0;) {
    if (name[i] == kMsgMarker) {
      const char16_t code = name[i + 1];
      if (code == 0) break;
      if (code == 0x15) {
        cx = x;
        cy += r->message.linePitch;
      } else if (code == 0x1C) {
        colour = name[i + 2] & 0xFF;
      }
      i += markerUnits(code);
      continue;
    }
    DrawMsgUCode(r, name[i], cx, cy, colour);
    cx += glyphWidth(font, name[i++]);
  }
}

// One cursor glyph at a time: the one drawn before is taken out first, so the cursor never
// piles up glyphs in the drawer.
void DrawSelCur(WndMsgData* r, int frame, int x, int y) {
  if (r->cursorGlyph != nullptr) {
    r->cursorGlyph->removeFromParent();
    r->cursorGlyph = nullptr;
  }
  GameFontDirect* font = StaticInstance::mGameFontDirect.get();
  if (font == nullptr) return;
  font->SetColor(1);
  font->SetPosition(x, y);
  // The two frames are neighbouring icons, 11 and 12.
  font->printOne(GetIconUtf16(static_cast<unsigned short>(kCursorIcon + (frame & 1))));
  tovix2d::Node* glyphs = font->Container();
  // The glyph just printed is the newest child of the drawer's container. It is remembered so that
  // the next call can take out exactly that one.
  if (glyphs != nullptr && !glyphs->getChildren().empty()) r->cursorGlyph = glyphs->getChildren().back();
}

void SetSelCurAction(WndMsgData* r) {
  if (++r->cursorBlink >= kBlinkFrames) {
    r->cursorBlink = 0;
    r->cursorFrame ^= 1;
  }
}

void SetWaitCurAction(WndMsgData* r) {
  _tagWndMsgElem_Message& m = r->message;
  // The blink counter moves only while the wait cursor is on. Every ninth call flips the phase bit
  // and shows or hides the cursor to match.
  if ((m.flags & kMsgFlagWaitCursor) != 0 && ++m.waitBlink >= kBlinkFrames) {
    m.waitBlink = 0;
    m.flags ^= kMsgFlagCursorPhase;
    DrawWaitCur(r, (m.flags & kMsgFlagCursorPhase) != 0);
  }
}

void DrawWaitCur(WndMsgData* r, bool on) {
  if (r->widget != nullptr) r->widget->setWaitCursorVisible(on);
}

// The limit is the length of the message in m, even when text points elsewhere; a zero unit ends
// it earlier.
int GetMsgLenRealString(GameFontDirect* font, const _tagWndMsgElem_Message* m, const char16_t* text) {
  return GetMsgLenRealString_Utf16(font, text, m->length);
}

void CleanWndMsg(WndMsgData* /*record*/) {}
void WndMsgTransScr(int /*screen*/) {}
void DebugDrawMsg(WndMsgData* /*record*/) {}
