#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class Action;
class Label;
class Sprite;
}  // namespace tovix2d

// Game-wide helpers of the screens: message texts, the game's message code and the names of
// game objects; label, node and sprite work; the standard slide, fade and blink actions. Main
// thread only, like the message engine and the node tree behind them.
namespace Corvane {
namespace Ui {
namespace Utils {

// The UTF-8 text of a message of a loaded message group.
std::string message(unsigned char group, unsigned char file, unsigned short number);
// A text in message code (a message, a stored name) expanded and converted to UTF-8. The text
// must end with its end code.
std::string mesToUtf8(const unsigned char* text);
// The text cut to at most maxLength UTF-16 units.
void extractMessage(std::string& out, const unsigned char* text, int maxLength);
void extractMessage(std::string& out, const std::string& utf8, int maxLength);

// The message code of a character; 0xFFFF when the game font has none.
unsigned short getMojiId(char16_t c);
// Message code ended by E3 1B. Characters the font lacks are dropped.
std::vector<unsigned char> utf16toMes(const std::u16string& text);
std::vector<unsigned char> utf8toMes(const std::string& utf8);

std::string getMonsterName(int kind);
std::string getItemName(int item);
std::string getItemHelp(int item);
std::string getSkillName(int skill);
std::string getTaiseiName(int tolerance);
std::string getTokuseiName(int trait);
std::string getTokuseiHelp(int trait);
std::string getConditionName(int condition);
// Empty for an action above 511 (also for a negative one).
std::string getActionName(int action);
std::string getActionHelp(int action);
std::string getTextQuestion2();
std::string getTextQuestion4();

// A path "a/b/c": each part searched below the node the part before found; null as soon as
// one part is not there.
tovix2d::Node* findNode(tovix2d::Node& root, const std::string& path);
// These require a label; any other node is a run-time error.
tovix2d::Label& setLabelNum(tovix2d::Node& node, int number);
tovix2d::Label& setLabelColor(tovix2d::Node& node, const tovix2d::Color4B& color);
// Enables the outline in that colour at the label's current outline size.
tovix2d::Label& setLabelOutlineColor(tovix2d::Node& node, const tovix2d::Color4B& color);
// The node and every descendant.
void setCascadeColor(tovix2d::Node& node, const tovix2d::Color3B& color);
// Position, rotation, scale, anchor point, content size, colour, name, visibility, opacity.
void copyNodeParam(tovix2d::Node& dst, const tovix2d::Node& src);
// A deep copy: sprites and labels as their own kind, other nodes as plain nodes.
tovix2d::RefPtr<tovix2d::Node> cloneNode(tovix2d::Node& src, bool copyLetterColors);

// A name is first looked up as a cached sprite frame (by its bare file name), else taken as an
// image file.
tovix2d::RefPtr<tovix2d::Sprite> createSprite(const std::string& name);
tovix2d::Sprite& changeSprite(tovix2d::Sprite& sprite, const std::string& name);
tovix2d::RefPtr<tovix2d::Sprite> createSpriteFromSingle(const std::string& file);
tovix2d::Sprite& changeSpriteFromSingle(tovix2d::Sprite& sprite, const std::string& file);
// With reuse, a descendant sprite of that child name gets the new image; otherwise a new one
// is added with its lower left corner on the parent's origin.
tovix2d::Sprite& addSprite(tovix2d::Node& parent, const std::string& name, bool reuse, const std::string& childName);
tovix2d::Sprite& addSpriteFromSingle(tovix2d::Node& parent, const std::string& file, bool reuse,
                                     const std::string& childName);
// Fills the size with copies of the sprite's frame, the last row and column cut, not squeezed.
// A frame without area, or a size that needs more tiles than 16-bit indices can name, leaves
// the sprite as it is.
void resizeTiledSprite(tovix2d::Sprite& sprite, const tovix2d::Size& size);

// The actions run on the node and belong to it; the pointers are for stopping them.
// In from the right (by the visible width) or out to the right, 0.2 s.
tovix2d::Action* createActionSlide(tovix2d::Node& node, bool slideIn, const tovix2d::Vec2& offset);
// Stops the node's actions first; the callback runs when the fade has finished.
tovix2d::Action* createActionFade(tovix2d::Node& node, float seconds, uint8_t opacity,
                                  const std::function<void()>& callback);
// Fades to opacity 1, then to opacity 2, forever.
tovix2d::Action* createActionBlink(tovix2d::Node& node, float seconds1, uint8_t opacity1, float seconds2,
                                   uint8_t opacity2, bool cascade, bool stopOthers);

}  // namespace Utils
}  // namespace Ui
}  // namespace Corvane
