#pragma once

#include <cstdint>
#include <memory>

#include "GameData/WiFiDefs.h"

// The context of the online menus and online battles: one instance at most.
class WiFiContext {
public:
  static std::unique_ptr<WiFiContext> msInstance;

  // Creates the instance with mode -1 when there is none; an existing one stays.
  static void Construct();
  static void Destroy();
  // Installs the given object in place of any earlier one.
  static void SetInstance(std::unique_ptr<WiFiContext> context);

  virtual ~WiFiContext() = default;

  void SetSuspendFlag(bool suspend) { mSuspend = suspend; }
  bool GetSuspendFlag() const { return mSuspend; }
  void SetMode(WiFiDefs::MODE mode) { mMode = mode; }
  WiFiDefs::MODE GetMode() const { return mMode; }
  void SetCountDown(int32_t frames) { mCountDown = frames; }
  int32_t GetCountDown() const { return mCountDown; }
  // Lowers a running countdown by one.
  void Update();

private:
  WiFiDefs::MODE mMode = WiFiDefs::MODE_NONE;
  bool mSuspend = false;
  int32_t mCountDown = 0;
};
