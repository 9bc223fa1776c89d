#pragma once

#include <string>
#include <vector>

namespace romgen {

// Turns one readable message line (UTF-8) into message bytes ended by E3 1B. Characters are
// written with the game font's character table (the shortest code that holds them, E4 with the
// UTF-16 unit for any other); control codes stand in braces:
//   {br} line break   {page} page end   {cursor} wait cursor   {rest} the rest at once
//   {top} back to the top   {center} centre the lines   {mark} highlight the next character
//   {yesno} choice buttons   {choice N} choice buttons of set N   {pause N} pause of N half frames
//   {color N} font colour N   {player} the player's name   {value N} value text at byte N
//   {v0} {v32} {v64} {v96} the value texts   {item} {monster} the macro item or monster name
//   {text N} macro text at unit N   {icon N} icon glyph N   {code XX} any E3 code (hex)
//   {u XXXX} one UTF-16 unit given directly   {{ a brace
// Throws std::runtime_error naming the fault.
std::vector<unsigned char> compileMessage(const std::string& utf8);

}  // namespace romgen
