#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Input {

class NameEditBox;

// A small window with one edit box, a caption, a default text and decide and return buttons;
// the owner hears the decided text (UTF-8 and game codes), or nothing when the player backs
// out. It does not close or release itself.
class SingleTextInput : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_win_name_input.ccreator";

  struct Config {
    int32_t unused = 0;
    int32_t maxLength = 0;
    bool useInputMode = false;
    int32_t inputMode = 0;  // only with useInputMode; else single line
    bool allowBlank = false;
    bool useBackKey = false;
  };
  struct ResultInfo {
    std::string text;
    std::vector<unsigned char> gameCode;
  };
  using FinishCallback = std::function<void(const std::optional<ResultInfo>&)>;

  static tovix2d::RefPtr<SingleTextInput> create(const Config& config);
  ~SingleTextInput() override;

  void initializeCallback() override;
  InitializationParameter initializationParameter() override { return kSceneFile; }

  virtual void setup(tovix2d::Node* parent, const std::string& caption, const std::string& defaultText,
                     FinishCallback finish);
  virtual void setCancelable(bool cancelable);
  virtual void openKeyboard();
  // The node's own pause (its actions and schedules) stays reachable.
  using Tovix2dEx::CreatorHelper::pause;
  virtual void pause(bool pause);
  virtual void setDecideSoundOpenWindow();
  virtual void setDecideSoundNone();
  virtual void enableBackKey();
  // The tap-through decide; only the owner drives it, once a frame where it wants it.
  void update(float dt) override;

  NameEditBox* getEditBox() const;
  const std::string& getDefaultText() const;

protected:
  explicit SingleTextInput(const Config& config);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
