/*
 * Builds an edit box over a scene label and filters what is typed down to the game font. When the
 * keyboard returns, the text is filtered at once into the edited string and the game codes, but
 * the Returned report waits for the next update. Began and Changed are reported directly. Text
 * still being typed does not reach getEditedString before that return.
 */
#include "Corvane/Menu/Input/NameEditBox.h"

#include "Corvane/Ui/Utils.h"
#include "tovix2d/base/StringUtils.h"

namespace Corvane {
namespace Menu {
namespace Input {

namespace {
constexpr char16_t kUnknownCharacter = u'\uFF1F';
constexpr unsigned short kNotInFont = 0xFFFF;
}  // namespace

NameEditBox* NameEditBox::create(const Config& config) {
  tovix2d::Size size(10, 10);
  if (config.label != nullptr) {
    config.label->enableOutline(tovix2d::Color4B::BLACK, 0);
    size = config.label->getContentSize();
    size.height += 5;
  }
  return tovix2d::createAutoreleasedBy<NameEditBox>([&](NameEditBox& box) {
    // The base builds the box first; the look and limits from config are applied only if that
    // worked.
    return box.initWithSizeAndBackgroundSprite(size, "", tovix2d::ui::TextureResType::LOCAL) &&
           box.init(config);
  });
}

NameEditBox::~NameEditBox() {
  // The listener's callback holds this box, so it must not outlive it.
  if (m_touchListener) m_touchListener->removeFromEventDispatcher();
}

bool NameEditBox::init(const Config& config) {
  tovix2d::Label* label = config.label;
  if (label == nullptr) return false;
  tovix2d::TTFConfig font = label->getTTFConfig();
  // Shrink the font so that maxLength glyphs fit the label.
  if (config.maxLength > 0 && font.fontSize > 0 &&
      label->getContentSize().width / font.fontSize < static_cast<float>(config.maxLength)) {
    // A label 200 wide with font size 30 fits 6.67 glyphs; for maxLength 8 the size becomes 200 /
    // 8 - 0.1 = 24.9.
    font.fontSize = label->getContentSize().width / static_cast<float>(config.maxLength) - 0.1f;
  }
  setMaxLength(config.maxLength);
  setFont(font.fontFilePath, font.fontSize);
  setReturnType(static_cast<KeyboardReturnType>(config.returnType));
  setInputMode(static_cast<InputMode>(config.inputMode));
  setPlaceHolder("");
  setText("");
  setPosition(0, 0);
  setAnchorPoint(tovix2d::Vec2(0.0f, 0.5f));
  setDelegate(this);
  setColor(label->getColor());
  setFontColor(label->getTextColor());
  label->setString("");
  label->addChild(this);

  if (config.touchNode != nullptr) {
    m_touchListener = Tovix2dEx::EventListenerTouchOneByOne::create(*config.touchNode, 0);
    m_touchListener->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { openKeyboard(); });
    // The touch node opens the keyboard instead, so the box must not react as well.
    setTouchEnabled(false);
  }
  scheduleUpdate();
  return true;
}

std::string NameEditBox::checkText(const std::string& text) {
  if (text.empty()) return text;
  std::u16string utf16;
  tovix2d::StringUtils::UTF8ToUTF16(text, utf16);
  // Works on single UTF-16 units: a character stored as a surrogate pair is looked up as two
  // halves and can turn into two question marks.
  for (char16_t& c : utf16) {
    if (Ui::Utils::getMojiId(c) == kNotInFont) c = kUnknownCharacter;
  }
  m_result = Ui::Utils::utf16toMes(utf16);
  std::string out;
  tovix2d::StringUtils::UTF16ToUTF8(utf16, out);
  return out;
}

void NameEditBox::setEditedString() {
  m_editedString = checkText(getText());
  setText(m_editedString);
}

void NameEditBox::update(float dt) {
  tovix2d::ui::EditBox::update(dt);
  if (m_returnPending && m_callback) {
    // Cleared before the call, so a return raised inside the callback is kept for the next update.
    // Without a callback the flag simply stays set.
    m_returnPending = false;
    m_callback(EditStatus::Returned);
  }
}

void NameEditBox::editBoxEditingDidBegin(tovix2d::ui::EditBox*) { report(EditStatus::Began); }

void NameEditBox::editBoxTextChanged(tovix2d::ui::EditBox*, const std::string&) { report(EditStatus::Changed); }

void NameEditBox::editBoxReturn(tovix2d::ui::EditBox*) {
  setEditedString();
  m_returnPending = true;
}

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
