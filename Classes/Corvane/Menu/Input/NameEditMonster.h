#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Input {

class SingleTextInput;

// Names a kept monster; the name comes back as the 28 bytes of game codes a monster's name
// takes in the save. It does not close itself: its owner ends it after the callback. The
// manager lays no touch block over it (it takes the keyboard at once).
class NameEditMonster : public Base {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_menu_monster_name_input.ccreator";
  using Name = std::array<unsigned char, 28>;

  struct Config {
    uint32_t monsterIndex = 0;
    bool showStatus = false;
    bool cancelable = false;
    // Null when the player returned.
    std::function<void(const Name*)> finish;
  };

  static tovix2d::RefPtr<NameEditMonster> create(const Config& config);
  ~NameEditMonster() override;

  void initializeCallback() override;
  InitializationParameter initializationParameter() override { return kSceneFile; }
  void start() override;
  int32_t update() override;
  void enable(bool enable) override;

  SingleTextInput* getTextInput() const;
  tovix2d::Node* getStatusPage() const;

protected:
  NameEditMonster();

private:
  void build(const Config& config);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
