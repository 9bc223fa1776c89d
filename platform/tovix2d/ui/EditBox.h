#pragma once

#include <string>

#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/EditBoxDelegate.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// A one-box text field edited through the platform keyboard. A tap opens the keyboard;
// headless, the keyboard is driven through insertText, deleteBackward, pressReturnKey and
// closeKeyboard (the host or a test types), and only one box has the keyboard at a time.
// Typed text never makes the text longer than the maximum length, counted in UTF-16 units,
// and single-line modes drop line breaks. The delegate hears begin, every change and the end.
class EditBox : public Widget {
public:
  enum class InputMode { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4, DECIMAL = 5, SINGLE_LINE = 6 };
  enum class InputFlag {
    PASSWORD = 0,
    SENSITIVE = 1,
    INITIAL_CAPS_WORD = 2,
    INITIAL_CAPS_SENTENCE = 3,
    INITIAL_CAPS_ALL_CHARACTERS = 4,
    LOWERCASE_ALL_CHARACTERS = 5
  };
  enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4, NEXT = 5 };

  // An empty image name makes a box without background.
  static EditBox* create(const Size& size, const std::string& normalImage = "",
                         TextureResType type = TextureResType::LOCAL);
  EditBox();
  ~EditBox() override;
  bool init() override;
  virtual bool initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalImage, TextureResType type);

  // The box with the keyboard open, or none.
  static EditBox* getKeyboardOwner();

  // Cut to the maximum length when one is set.
  virtual void setText(const std::string& text);
  const std::string& getText() const { return m_text; }
  void setFont(const std::string& fontName, float fontSize);
  void setFontName(const std::string& fontName);
  void setFontSize(float fontSize);
  const std::string& getFontName() const { return m_fontName; }
  float getFontSize() const { return m_fontSize; }
  void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
  void setFontColor(const Color4B& color);
  const Color4B& getFontColor() const { return m_fontColor; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeHolder; }
  void setPlaceholderFont(const std::string& fontName, float fontSize);
  void setPlaceholderFontName(const std::string& fontName);
  void setPlaceholderFontSize(float fontSize);
  float getPlaceholderFontSize() const { return m_placeholderFontSize; }
  void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
  void setPlaceholderFontColor(const Color4B& color);
  const Color4B& getPlaceholderFontColor() const { return m_placeholderFontColor; }
  void setInputMode(InputMode mode) { m_inputMode = mode; }
  InputMode getInputMode() const { return m_inputMode; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return m_inputFlag; }
  void setReturnType(KeyboardReturnType type) { m_returnType = type; }
  KeyboardReturnType getReturnType() const { return m_returnType; }
  // 0 or less is no limit.
  void setMaxLength(int maxLength) { m_maxLength = maxLength; }
  int getMaxLength() const { return m_maxLength; }
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return m_alignment; }
  void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return m_delegate; }

  // --- the platform keyboard ---
  void openKeyboard();
  // Ends editing as the platform does when the keyboard goes away.
  void closeKeyboard();
  // Ends editing by the keyboard's return key.
  void pressReturnKey();
  bool isEditing() const { return m_editing; }
  // Types text at the end; false when the box is not being edited, the text is not UTF-8,
  // or nothing fits any more.
  bool insertText(const std::string& utf8);
  void deleteBackward();

  Label* getTextLabel() const { return m_textLabel.get(); }
  Label* getPlaceholderLabel() const { return m_placeholderLabel.get(); }
  Sprite* getBackgroundSprite() const { return m_background.get(); }

  void onExit() override;

protected:
  void onSizeChanged() override;
  void releaseUpEvent() override;

private:
  void endEditing(EditBoxDelegate::EditBoxEndAction action);
  void refreshLabels();
  static void applyFont(Label* label, const std::string& fontName, float fontSize);

  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 20.0f;
  Color4B m_fontColor = Color4B::WHITE;
  std::string m_placeHolder;
  std::string m_placeholderFontName;
  float m_placeholderFontSize = 20.0f;
  Color4B m_placeholderFontColor = Color4B(166, 166, 166, 255);
  InputMode m_inputMode = InputMode::SINGLE_LINE;
  InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
  int m_maxLength = -1;
  TextHAlignment m_alignment = TextHAlignment::LEFT;
  EditBoxDelegate* m_delegate = nullptr;
  bool m_editing = false;
  RefPtr<Sprite> m_background;
  RefPtr<Label> m_textLabel;
  RefPtr<Label> m_placeholderLabel;
};

}  // namespace ui
}  // namespace tovix2d
