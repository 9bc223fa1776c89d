#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The quantity picker a screen embeds: +1, -1, +step and -step buttons that repeat while
// held, close and decide, a layout by type, and grey-outs at the bounds. The owner adds it
// to one of its nodes and decides in its closed callback what becomes of it.
class NumericalSelectWindow : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_win_numerical_input.ccreator";

  struct Data {
    Data() = default;
    Data(int32_t min_, int32_t max_, int32_t value_, int32_t start_, int32_t extra_ = 0)
        : min(min_), max(max_), value(value_), start(start_), extra(extra_) {}
    int32_t min = 0;
    int32_t max = 0;
    int32_t value = 0;
    // The value that deciding refuses.
    int32_t start = 0;
    // Points left, items owned or the unit price, by type.
    int32_t extra = 0;
  };
  enum eType : int32_t { SkillPoint = 0, Owned = 1, Price = 2 };
  // The gold total shown never leaves these bounds.
  static constexpr int32_t kGoldMax = 999999;

  static tovix2d::RefPtr<NumericalSelectWindow> create(eType type);
  static tovix2d::RefPtr<NumericalSelectWindow> create(const InitializationParameter& param, eType type);
  ~NumericalSelectWindow() override;

  void initializeCallback() override;
  void updateCallback(float dt) override;
  InitializationParameter initializationParameter() override;

  virtual void close();
  virtual void closeWithoutSound();
  virtual void setData(const Data& data);
  virtual const Data& getData() const;
  virtual void setItem(int itemId);
  virtual void setWeapon(int itemId);
  virtual void setKey(unsigned keyUid);
  virtual void enable(bool enable);
  virtual void enableBackKey(bool enable);
  virtual void setAutoDisable(bool autoDisable);
  virtual void setCallbackStepUp(std::function<int32_t(const Data&)> f);
  virtual void setCallbackStepDown(std::function<int32_t(const Data&)> f);
  virtual void setCallbackChanged(std::function<void(const Data&)> f);
  virtual void setCallbackDecided(std::function<void(int32_t)> f);
  virtual void setCallbackClosed(std::function<void()> f);
  virtual void setSkillPointColorYellow(bool yellow);
  virtual void setDecideSe(int32_t id);

protected:
  NumericalSelectWindow(const InitializationParameter& param, eType type);

private:
  void onHold(int button);
  void onTap(int button, tovix2d::Node& node);
  void refreshLabels();
  void refreshGrayOut();

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Menu
}  // namespace Corvane
