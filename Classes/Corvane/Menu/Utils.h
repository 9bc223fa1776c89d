#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Label;
namespace ui {
class ScrollView;
}
}  // namespace tovix2d

namespace Tovix2dEx {
class CreatorHelper;
}

struct BTLMNS;
struct MONSTER_INFO;
struct MONSTER_PARAM;

namespace Corvane {
namespace Menu {

// A fixed array indexed by an enumeration; an index past its end is an out-of-range error.
template <class E, class T, std::size_t N>
class EnumArray {
public:
  template <class... V>
  explicit EnumArray(V&&... values) : m_values{{T(std::forward<V>(values))...}} {
    static_assert(sizeof...(V) == N, "one value per enumerator");
  }
  const T& at(E e) const {
    const auto i = static_cast<std::size_t>(e);
    if (i >= N) throw std::out_of_range("array::at");
    return m_values[i];
  }
  const T& operator[](E e) const { return at(e); }
  static constexpr std::size_t size() { return N; }

private:
  std::array<T, N> m_values;
};

namespace Utils {
namespace Icon {

enum class eItemFiles : int32_t { Recovery, Field, Battle, Meat, SecretSkill, Other, Other2, Stone, Num };
enum class eStoneFiles : int32_t { Red, Yellow, Green, Blue, Num };
enum class eTechniqueFiles : int32_t { T01, T02, T03, T04, Num };
enum class eNumberFiles : int32_t { N0, N1, N2, N3, N4, N5, N6, N7, N8, N9, Minus, Num };
enum class eAttackEffect : int32_t { Damage01, Damage02, Damage03, Recovery01, Recovery02, Damage04, Damage05, Damage01b, Num };
enum class eKeyFiles : int32_t { Story, Special, Delivery, Trial, Bronze, Silver, Gold, Platinum, Key, Num };
enum class eMaterialFiles : int32_t { Bronze, Silver, Gold, Num };

const std::string& getItemName(eItemFiles e);
const std::string& getStoneName(eStoneFiles e);
const std::string& getTechniqueName(eTechniqueFiles e);
const std::string& getNumberName(eNumberFiles e);
const std::string& getNumberLargeName(eNumberFiles e);
const std::string& getAttackEffectName(eAttackEffect e);
const std::string& getKeyName(eKeyFiles e);
const std::string& getMaterialName(eMaterialFiles e);

// The technique mark of an action: name-icon codes 21 to 24 have one, any other none.
std::optional<std::string> getTechniqueIconFileName(int action);
// Assigns the name only when the action has a mark; tells whether it has.
bool getTechniqueIconFileName(std::string& name, int action);
const std::string& getTechniqueIconFileName(eTechniqueFiles e);

}  // namespace Icon

// Full paths of single images. The indices may come from save data: one outside its group
// gives an empty path, which shows nothing.
std::string getGenderIconPath(int sex);
std::string getMNSTypeIconPathByTribe(int family);
std::string getWeaponIconPath(int weaponCategory);
std::string getWeaponIconMonsterSelectPath(int weaponCategory);
std::string getPartyIconPath(unsigned char assign);
// The family picture of a monster kind; an unknown kind reads the table's empty row.
std::string getMNSTypeIconPath(int kind);
// The frame of a game-message icon code (U+FF73 to U+FF98), or null.
const char* getGameMessageIconFile(char16_t code);

// Fills the record from a battle monster and its hand-over slot; false, changing nothing,
// without either.
bool convertBtlmnsToMonsterInfo(const BTLMNS* battleMonster, MONSTER_INFO& out);
// The parameters a status page shows: with the monster's traits, and without what its
// equipment adds unless withEquipment.
void convertShowMonsterParameter(const MONSTER_INFO& monster, MONSTER_PARAM& out, bool withEquipment);
// Kept monster i when its record is used, else null (also for an index outside the records).
MONSTER_INFO* synGameGetMonsterInfoByArrayIndex(int i);
// This player's encyclopedia completion: the share of kinds joined, and its text ("33.3%").
std::pair<float, std::string> getMonsterKindCompletionPercentage();

// The direct child of that name, or null.
tovix2d::Node* findChild(tovix2d::Node* node, const std::string& name, bool flag = false);
bool execFuncWithChild(tovix2d::Node* node, const std::string& name, const std::function<void(tovix2d::Node&)>& fn);

extern const tovix2d::Color3B kColorDark;
extern const tovix2d::Color3B kColorGray;
extern const tovix2d::Color4B kColorIncrease;
extern const tovix2d::Color4B kColorDecrease;

void setDefaultFontColor(tovix2d::Node& label);
void setLabelNumWithColorUpDown(tovix2d::Node& label, int value, int difference);
// The danger colour at or below a quarter of the maximum.
void setLabelHpNum(tovix2d::Node& label, int hp, int hpMax);

enum class eStarColorType : int32_t { Normal, Bright, Dim, Num };
// Below 100 the number in white; from 100 a star in the star colours.
void setLevelLabel(tovix2d::Node& label, int level);
void setStarLavelColor(tovix2d::Node& label, eStarColorType type);
// The experience still needed (never below 0); "－" at the level cap.
void setNextExpLabel(tovix2d::Node& label, int exp, int nextExp, int level, unsigned char plus);
void setQuestionLabel(tovix2d::Node& label);
void setColorSkillName(tovix2d::Node& label, int skill);
void setColorHiddenSkillName(tovix2d::Node& label, bool hidden);
tovix2d::Color4B getColorHiddenSkillName();
// Colours the letters of the first occurrence of the text in the label's string.
void changeLabelColor(tovix2d::Node& label, const std::string& text, const tovix2d::Color3B& color);

// Draws a message of a loaded message group into the label as one-character labels and icons
// under its child "node_MenuUtilsGameMessage": a letter moves the pen by its own width, an icon
// by the width of "あ". A label with a width and wrap on breaks the lines between words there.
// Returns the number of lines drawn (0 without a label).
int addGameMessage(tovix2d::Label* label, unsigned char group, unsigned char section, unsigned short number);
// Draws already expanded text the same way.
int addGameMessageText(tovix2d::Label* label, const std::u16string& text);
// Removes what addGameMessage drew; nothing without a label or a drawing.
void removeGameMessage(tovix2d::Label* label);

// A vertical scroll view of the text inside the owner's child frame, its bar sized by the frame's
// bar node; long texts go into several labels, cut at line feeds. A missing frame or bar node is
// a run-time error.
tovix2d::ui::ScrollView* createScrollViewTextHelper(Tovix2dEx::CreatorHelper& owner, std::string frameName,
                                                   std::string barName, std::string text, std::string fontFile,
                                                   float fontSize, float scaleX, float lineHeight, float offsetX,
                                                   float offsetY);
// The same with the text read from a file (a missing file shows nothing).
tovix2d::ui::ScrollView* createScrollViewTextFileHelper(Tovix2dEx::CreatorHelper& owner, std::string frameName,
                                                       std::string barName, std::string path, std::string fontFile,
                                                       float fontSize, float scaleX, float lineHeight, float offsetX,
                                                       float offsetY);

// Cascade colours: the node and all below it.
void setColorDark(tovix2d::Node& node, bool dark);
void setGrayOutNode(tovix2d::Node& node, bool gray);
// The node's own colour only.
void setColorGray(tovix2d::Node& node, bool gray);
void setColorYellow(tovix2d::Node& node, bool yellow);
void calcCascadeColor(tovix2d::Node& node, int r, int g, int b);
void calcGrayOutNode(tovix2d::Node& node, bool gray);
tovix2d::Color4F getDarkFilterColor();

// A black touch-swallowing layer at opacity 178.
tovix2d::RefPtr<tovix2d::Node> createInvalidateTouchLayerBlack();

void centeringNameAndIcon(tovix2d::Node& name, tovix2d::Node& icon, bool right);
void centeringNameAndIconPerfect(tovix2d::Node& name, tovix2d::Node& icon, float centerX, bool right);
void centeringNodesX(tovix2d::Node* const* nodes, int count, float centerX, float step);

}  // namespace Utils
}  // namespace Menu
}  // namespace Corvane
