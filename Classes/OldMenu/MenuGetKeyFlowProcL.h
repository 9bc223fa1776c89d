#pragma once

#include <memory>

#include "GameData/KeyRecords.h"
#include "OldMenu/MenuGetFlowProcBase.h"

class FloatingWindow;

// A received key: stored at once while the key store has room, else the player may give a key
// up in the key menu. Only named keys (network and custom) can be given up themselves.
class MenuGetKeyFlowProcL : public MenuGetFlowProcBase {
public:
  enum eState {
    Init = 0,
    RetSelectChangeMsg,
    RetSelectYesKeyOut,
    RetWaitYesKeyOut,
    RetSelectReplayMsg,
    RetGetYesMsg,
    RetGetNoMsg,
    End,
    EndWait,
  };

  MenuGetKeyFlowProcL(MenuManager* manager, const KEY_INFO* key, bool showMessage);
  MenuGetKeyFlowProcL(MenuManager* manager, int keyType, int subKind, const void* keyData, bool showMessage);
  ~MenuGetKeyFlowProcL() override;

  bool IsGetFlowEnd() const override { return State() == EndWait; }
  void OnUpdate() override;
  void OnCloseFloatingWindow(int row) override;

  // Closed when the flow shows its own messages; not owned.
  void SetParentFloatingWindow(FloatingWindow* window) { mpParentWindow = window; }
  bool IsSuccess() const { return mSuccess; }
  const KEY_INFO& Key() const { return *mpKey; }

private:
  bool named() const;
  void nameToMacro() const;
  void closeParent();

  std::unique_ptr<KEY_INFO> mpKey;
  bool mSuccess = false;
  FloatingWindow* mpParentWindow = nullptr;
  bool mShowMessage;
};
