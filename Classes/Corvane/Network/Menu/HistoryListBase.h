#pragma once

#include <memory>
#include <string>

#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndBase.h"
#include "GameData/OnlineRecords.h"

namespace tovix2d {
class Sprite;
}

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Network {
namespace Menu {

// The recent opponents of the save, shown by name or by player ID; what a pick does is the
// derived window's. After a pick the rows stay disabled until the derived window enables them.
class HistoryListBase : public WiFi::Battle::HeaderAndBase {
public:
  ~HistoryListBase() override;

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_win_id.ccreator"; }
  void setup() override;
  void setupCallback() override;
  std::string getHeaderTitle() const override { return m_title; }

  virtual void onSelectHistory(const NetworkHistory& entry) = 0;

  void changeList();
  void setupTapTitle();
  void changeButtonText();

  // 1 names, 0 player IDs.
  int32_t dispType() const { return m_dispType; }
  Corvane::Menu::List::RadioButton* list() const { return m_list.get(); }

protected:
  explicit HistoryListBase(std::string title);

private:
  void setupChangeDispTypeButton();
  void setupUserList();

  std::string m_title;
  int32_t m_dispType = 1;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  tovix2d::Sprite* m_buttonText = nullptr;
};

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
