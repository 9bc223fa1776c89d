#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Input {

// Names the player character; passes the text input's result on and closes itself after it.
class NameEditPlayer : public Base {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_menu_monster_name_input.ccreator";

  struct Config {
    std::function<void(const std::optional<SingleTextInput::ResultInfo>&)> finish;
    // 0 picks the first default name, anything else the second.
    int32_t character = 0;
  };

  static tovix2d::RefPtr<NameEditPlayer> create(const Config& config);
  ~NameEditPlayer() override;

  void initializeCallback() override;
  InitializationParameter initializationParameter() override { return kSceneFile; }
  void start() override;
  void returnSetup() override {}
  int32_t update() override { return Base::update(); }

  SingleTextInput* getTextInput() const;

protected:
  explicit NameEditPlayer(const Config& config);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
