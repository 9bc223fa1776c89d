#pragma once

#include <cstdint>
#include <string>

namespace tovix2d {
class Label;
}

namespace Corvane {
namespace Field {
namespace Menu {
namespace Travel {

// What the travel tips know: 62 tips in eight genres, each open while its guide flag is set
// and new while its new flag is. Titles and texts are messages of group 17.
class CheckFlg {
public:
  enum Genre : int32_t {
    GenreBasic = 0,
    GenreMenu,
    GenreBattle,
    GenreField,
    GenreKey,
    GenreTraining,
    GenreFarm,
    GenreCommunication,
    GenreNum
  };
  using eTravelId = int32_t;
  static constexpr int kTravelNum = 62;

  struct TravelData {
    uint32_t flag;
    uint16_t title;
    uint16_t text;
  };

  // Positions outside the genre's list are a run-time error.
  static eTravelId getTravelId(Genre genre, int index);
  static const TravelData& getTravelData(eTravelId id);
  static const TravelData& getTravelData(Genre genre, int index);

  static std::string getHeader();
  static std::string getGenreMsg(int n);
  // The placeholder title (17, 0, 0) while the tip is closed.
  static std::string getTitleMsg(Genre genre, int index);
  static void setWinText(tovix2d::Label* label, Genre genre, int index);

  static bool isOpenDisp(Genre genre, int index);
  static bool isNewDisp(Genre genre, int index);
  static void deleteNewFlg(Genre genre, int index);

  // 0 for a genre that does not exist.
  static int getGenreNum(Genre genre);
  static std::string getSpriteText(Genre genre);
  static Genre getGenre(int n);
  static bool isNewDisp(Genre genre);
  static bool isAnyGenreNewDisp();
};

}  // namespace Travel
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
