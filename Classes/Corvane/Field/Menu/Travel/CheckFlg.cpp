/*
 * Turns a genre and a position into a travel tip, and reads or clears that tip's guide flags.
 * kGenres maps the pair to a tip id, the id picks a row of kTravel, and the row gives the flag
 * number and the message numbers. Whether a tip is open or new is kept in the game's guide flags,
 * so it is read afresh on each call and no order of calls is needed. Positions are checked before
 * the tables are indexed.
 */
#include "Corvane/Field/Menu/Travel/CheckFlg.h"

#include <array>

#include "Base/Exception.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Travel {
namespace {

constexpr unsigned char kTravelMessages = 17;
constexpr unsigned char kTitleFile = 0;
constexpr unsigned char kTextFile = 1;
constexpr unsigned char kHeaderFile = 2;
constexpr unsigned char kGenreFile = 3;

// Tip id order; title and text share the message number.
constexpr std::array<CheckFlg::TravelData, CheckFlg::kTravelNum> kTravel = {{
    {0, 1, 1},   {1, 2, 2},   {2, 3, 3},   {3, 4, 4},   {41, 46, 46}, {42, 47, 47}, {4, 5, 5},   {5, 6, 6},
    {6, 7, 7},   {7, 8, 8},   {8, 9, 9},   {9, 10, 10}, {10, 11, 11}, {11, 12, 12}, {12, 13, 13}, {13, 14, 14},
    {15, 16, 16}, {16, 17, 17}, {17, 18, 18}, {18, 19, 19}, {46, 48, 48}, {19, 20, 20}, {20, 21, 21}, {21, 22, 22},
    {23, 24, 24}, {22, 23, 23}, {24, 25, 25}, {25, 26, 26}, {60, 68, 68}, {61, 67, 67}, {26, 27, 27}, {27, 28, 28},
    {28, 29, 29}, {29, 30, 30}, {30, 31, 31}, {31, 32, 32}, {32, 33, 33}, {45, 60, 60}, {33, 34, 34}, {34, 35, 35},
    {47, 61, 61}, {48, 62, 62}, {35, 36, 36}, {36, 37, 37}, {37, 38, 38}, {38, 39, 39}, {49, 53, 53}, {40, 54, 54},
    {50, 55, 55}, {39, 40, 40}, {43, 44, 44}, {44, 45, 45}, {14, 56, 56}, {51, 57, 57}, {52, 58, 58}, {53, 59, 59},
    {54, 49, 49}, {55, 63, 63}, {56, 64, 64}, {57, 65, 65}, {58, 66, 66}, {59, 50, 50},
}};

// One genre is the run of tip ids from first to first + count - 1, so a new row in kTravel shifts
// the start of each genre behind it.
struct GenreData {
  int first;
  int count;
  const char* picture;
};

constexpr std::array<GenreData, CheckFlg::GenreNum> kGenres = {{
    {0, 10, "2D/textures/btn_txt_basic.png"},
    {10, 11, "2D/textures/btn_txt_menu.png"},
    {21, 9, "2D/textures/btn_txt_battle.png"},
    {30, 4, "2D/textures/btn_txt_field.png"},
    {34, 4, "2D/textures/btn_txt_matome_key.png"},
    {38, 12, "2D/textures/btn_txt_partner_training.png"},
    {50, 3, "2D/textures/btn_txt_farm.png"},
    {53, 9, "2D/textures/btn_txt_communication.png"},
}};

// Walks the running start 0, 10, 21, 30, 34, 38, 50, 53 and must end at 62. A gap, an overlap or a
// wrong count stops the build through the assertion below.
constexpr bool genresCoverEveryTip() {
  int next = 0;
  for (const GenreData& g : kGenres) {
    if (g.first != next) return false;
    next += g.count;
  }
  return next == CheckFlg::kTravelNum;
}
static_assert(genresCoverEveryTip(), "the genres list every tip once, in tip order");

// GenreNum is the count and not a genre, so it is refused like a negative value.
bool validGenre(CheckFlg::Genre genre) { return genre >= 0 && genre < CheckFlg::GenreNum; }

int flagOf(CheckFlg::Genre genre, int index) {
  return static_cast<int>(CheckFlg::getTravelData(genre, index).flag);
}

}  // namespace

// Both checks come before the sum, because an index past the end would otherwise land silently in
// the next genre. Genre 1 with index 0 gives tip 10, while genre 0 with index 10 throws.
CheckFlg::eTravelId CheckFlg::getTravelId(Genre genre, int index) {
  VOP_THROW_IF(!validGenre(genre), "genre %d", static_cast<int>(genre));
  const GenreData& g = kGenres[static_cast<std::size_t>(genre)];
  VOP_THROW_IF(index < 0 || index >= g.count, "index %d of genre %d", index, static_cast<int>(genre));
  return g.first + index;
}

// A tip id is a row number, not a flag number: id 4 holds flag 41 and message 46.
const CheckFlg::TravelData& CheckFlg::getTravelData(eTravelId id) {
  VOP_THROW_IF(id < 0 || id >= kTravelNum, "tip %d", id);
  return kTravel[static_cast<std::size_t>(id)];
}

const CheckFlg::TravelData& CheckFlg::getTravelData(Genre genre, int index) {
  return getTravelData(getTravelId(genre, index));
}

std::string CheckFlg::getHeader() { return Ui::Utils::message(kTravelMessages, kHeaderFile, 1); }

std::string CheckFlg::getGenreMsg(int n) {
  return Ui::Utils::message(kTravelMessages, kGenreFile, static_cast<unsigned short>(n));
}

// The flag is tested first, so a closed tip asks for message 0 and its real title does not show.
std::string CheckFlg::getTitleMsg(Genre genre, int index) {
  const unsigned short number = isOpenDisp(genre, index) ? getTravelData(genre, index).title : 0;
  return Ui::Utils::message(kTravelMessages, kTitleFile, number);
}

// Follows the rule of getTitleMsg, but the message goes into the label through addGameMessage
// instead of being returned as a string.
void CheckFlg::setWinText(tovix2d::Label* label, Genre genre, int index) {
  const unsigned short number = isOpenDisp(genre, index) ? getTravelData(genre, index).text : 0;
  Corvane::Menu::Utils::addGameMessage(label, kTravelMessages, kTextFile, number);
}

bool CheckFlg::isOpenDisp(Genre genre, int index) { return SynGame_GetGuideBitFlg(flagOf(genre, index)) == 1; }

bool CheckFlg::isNewDisp(Genre genre, int index) { return SynGame_GetGuideBitFlg_new(flagOf(genre, index)) == 1; }

// Clears the new flag alone; the open flag stays, so the tip can still be read.
void CheckFlg::deleteNewFlg(Genre genre, int index) { SynGame_SetGuideBitFlg_new(flagOf(genre, index), 0); }

// The 0 keeps loops over a missing genre empty, so isNewDisp(genre) answers false there instead of
// throwing.
int CheckFlg::getGenreNum(Genre genre) { return validGenre(genre) ? kGenres[static_cast<std::size_t>(genre)].count : 0; }

std::string CheckFlg::getSpriteText(Genre genre) {
  return validGenre(genre) ? kGenres[static_cast<std::size_t>(genre)].picture : "";
}

// A plain cast without a range check; the functions that take the result do the checking.
CheckFlg::Genre CheckFlg::getGenre(int n) { return static_cast<Genre>(n); }

// Stops at the first new tip. It asks for the new flags and not for the open ones.
bool CheckFlg::isNewDisp(Genre genre) {
  for (int i = 0; i < getGenreNum(genre); ++i) {
    if (isNewDisp(genre, i)) return true;
  }
  return false;
}

bool CheckFlg::isAnyGenreNewDisp() {
  for (int g = 0; g < GenreNum; ++g) {
    if (isNewDisp(static_cast<Genre>(g))) return true;
  }
  return false;
}

}  // namespace Travel
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
