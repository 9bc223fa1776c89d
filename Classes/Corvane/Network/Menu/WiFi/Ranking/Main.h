#pragma once

#include <memory>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {

class Data;
class Downloader;

// The ranking board: the top 100 page by page, the player's own row highlighted, a button to
// the page of the own rank. Pages already in the shared cache are shown without a request.
class Main : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/network/kz_menu_ranking.ccreator";

  static tovix2d::RefPtr<Main> create(std::shared_ptr<Data> data);
  // Over a given downloader (tests).
  static tovix2d::RefPtr<Main> create(std::shared_ptr<Data> data, std::unique_ptr<Downloader> downloader);

  virtual int currentPage() const = 0;
  virtual int pageNum() const = 0;

protected:
  Main() = default;
};

}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
