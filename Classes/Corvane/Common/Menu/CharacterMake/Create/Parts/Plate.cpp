/*
 * Builds one plate from a scene file and shows an icon or a tint on it. The display type given at
 * creation picks the node the setters work on: the swatch node for colours, the monster node for
 * patterns and parts. The icon setters arrive at a file name and end in putIcon, setColor tints
 * the node, and a tap is passed on to the function given to create. Where the scene lacks the
 * chosen node, icons and tints are skipped.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Plate.h"

#include <cstdio>
#include <string>
#include <utility>

#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/PlayerRecords.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace Parts {

const char* const Plate::kNoneIconName = "icon_monster_cz_no_partas.png";

namespace {

constexpr const char* kSceneFile = "2D/scene/common/kz_window_monster_plate03.ccreator";
constexpr const char* kIconChild = "spr_addsprite";
constexpr int kCustomIconBase = 2048;
// Variant 6 starts at 6 * 96 = 576 and its colours 0 to 11 end at 587, so 588 per kind leaves
// neither gap nor overlap before the next kind, as long as variants stay within 0 to 6.
constexpr int kIconsPerKind = 588;
constexpr int kIconsPerVariant = 96;

// The swatches only label the plates; the model takes its colour from the colour table.
constexpr unsigned char kSwatches[Plate::kSwatchNum][3] = {
    {255, 255, 255}, {0, 195, 244}, {0, 82, 173},  {109, 55, 255}, {255, 128, 255}, {253, 42, 58},
    {249, 161, 47},  {255, 255, 0}, {0, 147, 0},   {128, 57, 0},   {255, 255, 255}, {0, 0, 0}};

class PlateImpl final : public Plate {
public:
  PlateImpl(eDispType type, std::function<void(tovix2d::Node&)> onTap) : m_type(type), m_onTap(std::move(onTap)) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    m_icon = Tovix2dEx::findChild(*this, m_type == eDispType_Color ? "spr_color" : "node_monster01");
    // Only the node of its own type shows.
    if (tovix2d::Node* other = Tovix2dEx::findChild(*this, m_type == eDispType_Color ? "node_monster01" : "spr_color")) {
      other->setVisible(false);
    }
    if (m_icon != nullptr) m_icon->setVisible(true);
    m_highlight = Tovix2dEx::findChild(*this, "node_effect02");
    setHighlightOff();
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, "node_parts"),
                                                                [this](tovix2d::Node& n) {
                                                                  // Calling an empty std::function would throw, so a
                                                                  // plate may be created without a tap function.
                                                                  if (m_onTap) m_onTap(n);
                                                                });
  }

  void setHighlightOn() override { showHighlight(true); }
  void setHighlightOff() override { showHighlight(false); }

  void setPatternIcon(int displayIndex, int pattern, int colour) override {
    const int kind = CustomUtil::GetDispType(displayIndex);
    const int variant = CustomUtil::GetPatternKind(displayIndex, pattern);
    // An index or pattern without a match leaves the present picture in place.
    if (kind < 0 || variant < 0) return;
    // Kind 1, variant 2 and colour 3 give 2048 + 588 + 192 + 3 = 2831.
    const int id = kCustomIconBase + kIconsPerKind * kind + kIconsPerVariant * variant + colour;
    putIcon(::Corvane::Menu::CommonMonsterPlate::customMonsterIconFileName(static_cast<uint16_t>(id)));
  }
  void setPartsIcon(int kind, int variant, int slot) override { putIcon(partsIconName(kind, variant, slot)); }
  void setNoneIcon() override { putIcon(kNoneIconName); }

  void setColor(const CUSTOMMONSTER_PARAM& record, int slot, int colour) override {
    if (m_icon == nullptr) return;
    if (colour == 0) {
      // Works on a copy with the slot's colour set to 0, so the plate shows the table colour even
      // when the record already holds another one, and the caller's record stays unchanged.
      CUSTOMMONSTER_PARAM own = record;
      if (slot >= 0 && slot < CustomUtil::kSlotNum) own.parts_color[slot] = 0;
      const tovix2d::Color4F c = CustomMonsterData::GetColor(&own, slot < 0 ? 0 : slot);
      m_icon->setColor(byteColor(c.r, c.g, c.b));
      return;
    }
    m_icon->setColor(swatch(colour));
  }

  bool isHighlighted() const override { return m_highlightOn; }
  eDispType getDispType() const override { return m_type; }
  tovix2d::Node* getIconNode() const override { return m_icon; }

private:
  void showHighlight(bool on) {
    m_highlightOn = on;
    if (m_highlight != nullptr) m_highlight->setVisible(on);
  }
  // A missing icon file gives an empty sprite: the plate shows no picture.
  void putIcon(const std::string& name) {
    if (m_icon == nullptr) return;
    tovix2d::Sprite& sprite = Ui::Utils::addSprite(*m_icon, name, true, kIconChild);
    const tovix2d::Size& size = m_icon->getContentSize();
    // With the anchor in the middle, half the size centres the picture: a node of 100 by 80 gives
    // (50, 40).
    sprite.setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
    sprite.setPosition(size.width / 2, size.height / 2);
  }

  eDispType m_type;
  std::function<void(tovix2d::Node&)> m_onTap;
  tovix2d::Node* m_icon = nullptr;
  tovix2d::Node* m_highlight = nullptr;
  // Kept apart from the node, so isHighlighted answers even where the scene has no highlight node.
  bool m_highlightOn = false;
};

}  // namespace

tovix2d::Color3B Plate::swatch(int colour) {
  // Index 0 counts as out of range here, because its colour depends on the record and is worked
  // out in setColor.
  if (colour < 1 || colour >= kSwatchNum) return tovix2d::Color3B(255, 255, 255);
  const unsigned char* c = kSwatches[colour];
  return tovix2d::Color3B(c[0], c[1], c[2]);
}

tovix2d::Color3B Plate::byteColor(float r, float g, float b) {
  auto byte = [](float v) {
    // Clamped before the cast, since converting a float that doesn't fit the byte is undefined.
    // 0.5 gives 127.5 and so 127; 1.2 gives 306 and so 255.
    const float c = v * 255.0f;
    return static_cast<unsigned char>(c <= 0.0f ? 0.0f : c >= 255.0f ? 255.0f : c);
  };
  return tovix2d::Color3B(byte(r), byte(g), byte(b));
}

// Kind 2, variant 3, slot 1 gives icon_monster_cc03b.png. A kind or slot out of range falls back
// to the letter a. Even the longest int leaves the name well within the 48 bytes.
std::string Plate::partsIconName(int kind, int variant, int slot) {
  static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f"};
  const char* k = kind >= 0 && kind < 6 ? kLetters[kind] : "a";
  const char* s = slot >= 0 && slot < 4 ? kLetters[slot] : "a";
  char name[48];
  std::snprintf(name, sizeof(name), "icon_monster_c%s%02d%s.png", k, variant, s);
  return name;
}

tovix2d::RefPtr<Plate> Plate::create(eDispType type, std::function<void(tovix2d::Node&)> onTap) {
  return Tovix2dEx::createNode<PlateImpl, Plate>(type, std::move(onTap));
}

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
