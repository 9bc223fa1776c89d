#pragma once

#include <cstdint>

#include "OldMenu/MenuBase.h"

// Lower menu 65: saves once, then enters the field at the online lobby's map.
class MenuNetLobbyStartSave : public MenuPlaneL {
public:
  static constexpr const char* kLobbyMap = "QAA01";

  explicit MenuNetLobbyStartSave(eMENU_ID_L id) : MenuPlaneL(id) {}
  void OnUpdate() override;
  int32_t GetState() const { return mState; }

private:
  int32_t mState = 0;
};
