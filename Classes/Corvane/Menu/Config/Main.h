#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"

namespace Corvane {
namespace Menu {
namespace Config {

// The settings screen: seven rows of buttons, previewed at once (the volumes are heard) and
// stored only when the player confirms. Leaving with unconfirmed changes asks first.
class Main : public WindowBase {
public:
  // The settings being edited, read from the save.
  struct SetContents {
    SetContents();
    // Writes every field back into the save and applies it.
    void apply() const;

    void setBgmVolume(int step);
    void setSeVolume(int step);
    void setGraphicLowLoad(bool on);
    void setCameraRotYReverse(bool on);
    void setCameraRotXReverse(bool on);
    void setBattleCommand(int option);
    void setClockBattery(bool hidden);
    void setChangeConfig(bool changed) { changeConfig = changed; }

    int32_t bgmVolume = 4;
    int32_t seVolume = 4;
    bool graphicLowLoad = false;
    bool cameraRotYReverse = false;
    bool cameraRotXReverse = false;
    bool clockBattery = false;  // true: clock and battery hidden
    int32_t battleCommand = 0;
    // Set when the menu closes after at least one confirmation.
    bool changeConfig = false;
  };

  // The field passes no contents; the title passes its own, which outlive the menu.
  static tovix2d::RefPtr<Main> create(SetContents* contents, bool fromTitle);

  // The selected button of a row (0 to 6), for the owner's and tests' checks.
  virtual int32_t getCurrentIndex(int row) const = 0;
  virtual tovix2d::Node* getDecideNode() const = 0;

protected:
  Main() = default;
};

}  // namespace Config
}  // namespace Menu
}  // namespace Corvane
