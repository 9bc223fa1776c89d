#include "tovix2d/ui/EditBox.h"

#include "tovix2d/base/StringUtils.h"

namespace tovix2d {
namespace ui {

namespace {

EditBox* s_keyboardOwner = nullptr;

std::size_t utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

std::size_t utf16Length(const std::u32string& text) {
  std::size_t n = 0;
  for (char32_t c : text) n += utf16Units(c);
  return n;
}

// The longest start of `text` that fits in `units` UTF-16 units without splitting a pair.
std::u32string prefixInUnits(const std::u32string& text, std::size_t units) {
  std::size_t used = 0;
  std::size_t count = 0;
  for (char32_t c : text) {
    if (used + utf16Units(c) > units) break;
    used += utf16Units(c);
    ++count;
  }
  return text.substr(0, count);
}

bool isFontFile(const std::string& name) {
  return name.size() > 4 &&
         (name.compare(name.size() - 4, 4, ".ttf") == 0 || name.compare(name.size() - 4, 4, ".otf") == 0);
}

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
  return createAutoreleasedBy<EditBox>(
      [&](EditBox& e) { return e.initWithSizeAndBackgroundSprite(size, normalImage, type); });
}

EditBox::EditBox() = default;

EditBox::~EditBox() {
  if (s_keyboardOwner == this) s_keyboardOwner = nullptr;
}

EditBox* EditBox::getKeyboardOwner() { return s_keyboardOwner; }

bool EditBox::init() { return initWithSizeAndBackgroundSprite(Size::ZERO, "", TextureResType::LOCAL); }

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalImage, TextureResType type) {
  if (!Widget::init()) return false;
  m_background = Sprite::create();
  addProtectedChild(m_background.get(), -1);
  if (!normalImage.empty()) {
    loadSpriteTexture(m_background.get(), normalImage, type);
    setRendererScale9(m_background.get(), true, Rect::ZERO);
  }
  m_textLabel = Label::create();
  m_placeholderLabel = Label::create();
  for (Label* label : {m_textLabel.get(), m_placeholderLabel.get()}) {
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    addProtectedChild(label, 1);
  }
  m_ignoreSize = false;
  setContentSize(size);
  setTouchEnabled(true);
  refreshLabels();
  return true;
}

// --- look ---

void EditBox::applyFont(Label* label, const std::string& fontName, float fontSize) {
  if (label == nullptr) return;
  if (isFontFile(fontName)) {
    TTFConfig config = label->getTTFConfig();
    config.fontFilePath = fontName;
    config.fontSize = fontSize;
    label->setTTFConfig(config);
  } else {
    if (!fontName.empty()) label->setSystemFontName(fontName);
    label->setSystemFontSize(fontSize);
  }
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
  m_fontName = fontName;
  m_fontSize = fontSize;
  applyFont(m_textLabel.get(), fontName, fontSize);
  refreshLabels();
}

void EditBox::setFontName(const std::string& fontName) { setFont(fontName, m_fontSize); }

void EditBox::setFontSize(float fontSize) { setFont(m_fontName, fontSize); }

void EditBox::setFontColor(const Color4B& color) {
  m_fontColor = color;
  if (m_textLabel) m_textLabel->setTextColor(color);
}

void EditBox::setPlaceHolder(const std::string& text) {
  m_placeHolder = text;
  refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
  m_placeholderFontName = fontName;
  m_placeholderFontSize = fontSize;
  applyFont(m_placeholderLabel.get(), fontName, fontSize);
  refreshLabels();
}

void EditBox::setPlaceholderFontName(const std::string& fontName) { setPlaceholderFont(fontName, m_placeholderFontSize); }

void EditBox::setPlaceholderFontSize(float fontSize) { setPlaceholderFont(m_placeholderFontName, fontSize); }

void EditBox::setPlaceholderFontColor(const Color4B& color) {
  m_placeholderFontColor = color;
  if (m_placeholderLabel) m_placeholderLabel->setTextColor(color);
}

void EditBox::setInputFlag(InputFlag flag) {
  m_inputFlag = flag;
  refreshLabels();
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
  m_alignment = alignment;
  if (m_textLabel) m_textLabel->setHorizontalAlignment(alignment);
  if (m_placeholderLabel) m_placeholderLabel->setHorizontalAlignment(alignment);
}

void EditBox::setText(const std::string& text) {
  std::u32string utf32 = StringUtils::UTF8ToUTF32Lenient(text);
  if (m_maxLength > 0) utf32 = prefixInUnits(utf32, static_cast<std::size_t>(m_maxLength));
  std::string cut;
  StringUtils::UTF32ToUTF8(utf32, cut);
  m_text = cut;
  refreshLabels();
}

void EditBox::refreshLabels() {
  if (!m_textLabel) return;
  if (m_inputFlag == InputFlag::PASSWORD) {
    std::string bullets;
    for (std::size_t i = 0, n = StringUtils::UTF8ToUTF32Lenient(m_text).size(); i < n; ++i) bullets += "\xE2\x97\x8F";
    m_textLabel->setString(bullets);
  } else {
    m_textLabel->setString(m_text);
  }
  m_placeholderLabel->setString(m_placeHolder);
  m_textLabel->setVisible(!m_text.empty());
  m_placeholderLabel->setVisible(m_text.empty());
}

void EditBox::onSizeChanged() {
  if (!m_background) return;
  m_background->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
  if (m_background->getTexture()) m_background->setContentSize(m_contentSize);
  for (Label* label : {m_textLabel.get(), m_placeholderLabel.get()}) {
    label->setPosition(Vec2(0.0f, m_contentSize.height / 2));
    label->setDimensions(m_contentSize.width, m_contentSize.height);
  }
}

// --- the platform keyboard ---

void EditBox::openKeyboard() {
  if (m_editing) return;
  RefPtr<Widget> keep(this);
  if (s_keyboardOwner && s_keyboardOwner != this) s_keyboardOwner->closeKeyboard();
  s_keyboardOwner = this;
  m_editing = true;
  if (m_delegate) m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action) {
  if (!m_editing) return;
  RefPtr<Widget> keep(this);
  m_editing = false;
  if (s_keyboardOwner == this) s_keyboardOwner = nullptr;
  if (m_delegate) m_delegate->editBoxEditingDidEndWithAction(this, action);
  if (m_delegate) m_delegate->editBoxReturn(this);
}

void EditBox::closeKeyboard() { endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN); }

void EditBox::pressReturnKey() { endEditing(EditBoxDelegate::EditBoxEndAction::RETURN); }

bool EditBox::insertText(const std::string& utf8) {
  if (!m_editing) return false;
  std::u32string typed;
  if (!StringUtils::UTF8ToUTF32(utf8, typed)) return false;
  if (m_inputMode != InputMode::ANY) {
    std::u32string oneLine;
    for (char32_t c : typed) {
      if (c != U'\n' && c != U'\r') oneLine.push_back(c);
    }
    typed.swap(oneLine);
  }
  std::u32string current = StringUtils::UTF8ToUTF32Lenient(m_text);
  if (m_maxLength > 0) {
    const std::size_t used = utf16Length(current);
    const auto limit = static_cast<std::size_t>(m_maxLength);
    typed = used >= limit ? std::u32string() : prefixInUnits(typed, limit - used);
  }
  if (typed.empty()) return false;
  current += typed;
  StringUtils::UTF32ToUTF8(current, m_text);
  refreshLabels();
  RefPtr<Widget> keep(this);
  if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
  return true;
}

void EditBox::deleteBackward() {
  if (!m_editing || m_text.empty()) return;
  std::u32string current = StringUtils::UTF8ToUTF32Lenient(m_text);
  current.pop_back();
  StringUtils::UTF32ToUTF8(current, m_text);
  refreshLabels();
  RefPtr<Widget> keep(this);
  if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::releaseUpEvent() {
  RefPtr<Widget> keep(this);
  Widget::releaseUpEvent();
  openKeyboard();
}

void EditBox::onExit() {
  closeKeyboard();
  Widget::onExit();
}

}  // namespace ui
}  // namespace tovix2d
