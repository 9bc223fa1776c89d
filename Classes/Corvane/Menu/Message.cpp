/*
 * Prints text as separate one-character labels that take their look from the Message label, which
 * serves as their template. A caller sets a target, which makes the node that holds the glyphs,
 * then a pen position, and then prints; without a target printOne draws nothing. The pen and the
 * glyph node are independent: clear and setTarget leave the pen where it was.
 */
#include "Corvane/Menu/Message.h"

#include "Base/Exception.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/StringUtils.h"

namespace Corvane {
namespace {

class MessageImpl final : public Message {
public:
  ~MessageImpl() override {
    if (m_glyphNode) m_glyphNode->removeAllChildrenWithCleanup(true);
  }

  bool init() override {
    if (!Label::init()) return false;
    setPosition(0.0f, 0.0f);
    setAnchorPoint({0.0f, 0.5f});
    tovix2d::TTFConfig config;
    config.fontFilePath = creator::CreatorReader::ttf_font_file;
    config.fontSize = 26.0f;
    setTTFConfig(config);
    enableOutline(tovix2d::Color4B(0, 0, 0, 255), 2);
    return true;
  }

  void setDrawPosition(const tovix2d::Vec2& position) override { m_pen = position; }
  tovix2d::Vec2 getDrawPosition() const override { return m_pen; }
  float getGlyphWidth(char16_t c) override { return measure(c).width; }
  float getGlyphHeight(char16_t c) override { return measure(c).height; }

  void printOne(char16_t c) override {
    if (!m_glyphNode) return;
    tovix2d::Label* glyph = tovix2d::Label::create();
    if (glyph == nullptr) return;
    Ui::Utils::copyNodeParam(*glyph, *this);
    glyph->setAlignment(getHorizontalAlignment(), getVerticalAlignment());
    glyph->setTTFConfig(getTTFConfig());
    glyph->setTextColor(getTextColor());
    // Set after copyNodeParam, so the pen decides the place whatever position the copy brings.
    glyph->setPosition(m_pen);
    glyph->setString(utf8(c));
    m_glyphNode->addChild(glyph);
  }

  void printStr(const std::u16string& text) override {
    // With the pen at x 10 and widths 26 and 13, the glyphs stand at 10 and 36 and the pen ends at
    // 49. The pen moves even when no target is set.
    for (char16_t c : text) {
      printOne(c);
      m_pen.x += getGlyphWidth(c);
    }
  }

  void clear() override {
    if (m_glyphNode) m_glyphNode->removeAllChildrenWithCleanup(true);
  }

  void setTarget(tovix2d::Node* target) override {
    clear();
    if (m_glyphNode) m_glyphNode->removeFromParent();
    m_glyphNode = nullptr;
    if (target == nullptr) return;
    m_glyphNode = tovix2d::Node::create();
    target->addChild(m_glyphNode.get());
  }

  tovix2d::Node* getGlyphNode() const override { return m_glyphNode.get(); }

private:
  static std::string utf8(char16_t c) {
    std::string out;
    tovix2d::StringUtils::UTF16ToUTF8(std::u16string(1, c), out);
    return out;
  }

  // The size is that of a throwaway label with the same font and alignment, made anew on each
  // call. Code 0 is measured as a fixed sample character.
  tovix2d::Size measure(char16_t c) const {
    tovix2d::Label* probe = tovix2d::Label::create();
    if (probe == nullptr) return {};
    probe->setAlignment(getHorizontalAlignment(), getVerticalAlignment());
    probe->setTTFConfig(getTTFConfig());
    probe->setString(c == 0 ? std::string("\xE3\x81\x82") : utf8(c));
    return probe->getContentSize();
  }

  tovix2d::RefPtr<tovix2d::Node> m_glyphNode;
  tovix2d::Vec2 m_pen;
};

}  // namespace

Message* Message::create() {
  auto* p = new MessageImpl();
  if (!p->init()) {
    // new leaves one reference: release gives it back before the throw, and on success autorelease
    // takes it over.
    p->release();
    ::Vop::Detail::throwCondition("!p->init()", {}, "Classes/Lib/Tovix2dEx/Utility", 264, "createNode");
  }
  p->autorelease();
  return p;
}

}  // namespace Corvane
