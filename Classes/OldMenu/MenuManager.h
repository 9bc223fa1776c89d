#pragma once

#include <cstdint>
#include <memory>

#include "OldMenu/MenuBase.h"

namespace Corvane {
namespace Common {
class GameFade;
}
}  // namespace Corvane

// The older upper and lower screen menus: one current menu per screen, changes carried out
// over the following frames behind a fade to black (or, upper screen only, a slide), the
// lower-menu factory, and one scene change that waits for both screens to be black.
class MenuManager {
public:
  enum eMENU_CHANGE_MODE { kModeReplace = 0, kModeChild = 1, kModeParent = 2, kModeBrother = 3, kModeRelease = 4 };
  enum eMENU_CHANGE_STEP {
    kStepNone = 0,
    kStepWaitFade = 1,
    kStepSwitch = 2,
    kStepCreate = 3,
    kStepRelease = 4,
    kStepSliding = 5,
    kStepSlideEnd = 6,
  };
  using SceneCreator = std::unique_ptr<Vop::SceneBase> (*)();
  // Frames of the fade out and back in around a change.
  static constexpr int kFadeFrames = 10;
  static constexpr int kSlideFrames = 10;

  MenuManager();
  virtual ~MenuManager();
  MenuManager(const MenuManager&) = delete;
  MenuManager& operator=(const MenuManager&) = delete;

  void ChangeUpper(eMENU_ID_U id, bool fade);
  void ChangeChildUpper(eMENU_ID_U id, bool fade);
  void ChangeBrotherUpper(eMENU_ID_U id, bool fade);
  void ForceChangeChildUpper(eMENU_ID_U id, bool fade);
  void ForceChangeBrotherUpper(eMENU_ID_U id, bool fade);
  void ChangeParentUpper(unsigned levels, bool fade);
  void ChangeReleaseUpper(bool fade);
  void ChangeUpper(MenuUpper* menu, eMENU_CHANGE_MODE mode, bool fade);

  void ChangeLower(eMENU_ID_L id, bool fade);
  void ChangeChildLower(eMENU_ID_L id, bool fade);
  void ChangeBrotherLower(eMENU_ID_L id, bool fade);
  void ChangeParentLower(unsigned levels, bool fade);
  void ChangeReleaseLower(bool fade);
  void ChangeLower(MenuLower* menu, eMENU_CHANGE_MODE mode, bool fade);

  void ChangeUpperSlide(eMENU_ID_U id);
  void ChangeChildUpperSlide(eMENU_ID_U id);
  void ChangeBrotherUpperSlide(eMENU_ID_U id);
  void ChangeParentUpperSlide(unsigned levels);
  void ChangeReleaseUpperSlide();
  void ChangeUpperSlide(MenuUpper* menu);

  void ChangeScene(SceneCreator creator);

  void Update();
  void NextUpperMenu();
  void NextLowerMenu();
  // True when the pending scene went to the scene manager.
  bool NextScene();

  // Releases every menu the slot holds, at once.
  void ReleaseUpper();
  void ReleaseLower();

  // No upper menu is made by id.
  MenuUpper* CreateUpper(eMENU_ID_U id);
  MenuLower* CreateLower(eMENU_ID_L id);

  bool IsChangeUpper() const { return m_upper.step != kStepNone; }
  bool IsChangeLower() const { return m_lower.step != kStepNone; }
  bool IsChangeScene() const { return m_scene != nullptr; }
  MenuUpper* GetUpper() const { return m_upper.current; }
  MenuUpper* GetNextUpper() const { return m_nextUpper; }
  MenuLower* GetLower() const { return m_lower.current; }
  eMENU_ID_U GetUpperMenuId() const { return m_upper.current != nullptr ? m_upper.current->GetId() : kMenuIdNone; }
  eMENU_ID_L GetLowerMenuId() const { return m_lower.current != nullptr ? m_lower.current->GetId() : kMenuIdNone; }
  eMENU_ID_U GetUpperMenuIdNext() const { return m_upper.nextId; }
  eMENU_ID_L GetLowerMenuIdNext() const { return m_lower.nextId; }
  // The current lower menu's parent's id; -1 when either is missing.
  eMENU_ID_L GetParentLowerID() const;
  bool IsLocalSlideUpper() const { return m_upper.current != nullptr && m_upper.current->IsLocalSlide(); }
  bool IsActive() const;
  // Whether the pending change of the slot fades its screen.
  bool IsUpperFade() const { return m_upper.fade; }
  bool IsLowerFade() const { return m_lower.fade; }
  int GetUpperStep() const { return m_upper.step; }
  int GetLowerStep() const { return m_lower.step; }

  static const char* DebugNameOfMenuId(eMENU_ID_U) { return ""; }

  // One screen's change state; the two slots share the fade path.
  template <class Menu>
  struct Slot {
    Menu* current = nullptr;
    Menu* previous = nullptr;
    Menu* given = nullptr;
    int nextId = kMenuIdNone;
    int step = kStepNone;
    int mode = kModeReplace;
    unsigned levels = 0;
    bool fade = true;
  };

private:
  // False when skipped: the slot's current menu already has the id.
  template <class Menu>
  bool request(Slot<Menu>& slot, Corvane::Common::GameFade* fade, int id, eMENU_CHANGE_MODE mode, bool withFade,
               bool skipSame);
  template <class Menu>
  bool requestParent(Slot<Menu>& slot, Corvane::Common::GameFade* fade, unsigned levels, bool withFade);
  void requestUpper(int id, eMENU_CHANGE_MODE mode, bool fade, bool skipSame);
  void requestUpperSlide(int id, eMENU_CHANGE_MODE mode, bool skipSame);
  template <class Menu, class Factory>
  void nextFadeMenu(Slot<Menu>& slot, Corvane::Common::GameFade* fade, Factory factory);
  void nextSlideMenu();

  Slot<MenuUpper> m_upper;
  MenuUpper* m_nextUpper = nullptr;
  bool m_upperSlide = false;
  Slot<MenuLower> m_lower;
  SceneCreator m_scene = nullptr;
};

// Calls the menu's OnDestroy, then deletes it.
void DestroyMenu(MenuBase* menu);

// Ready-made menus kept by id for one manager; nothing in the game makes one.
class MenuContainer {
public:
  MenuContainer();
  ~MenuContainer();
  MenuContainer(const MenuContainer&) = delete;
  MenuContainer& operator=(const MenuContainer&) = delete;

  bool Create(MenuManager* manager);
  void Destroy();
  // An id already stored keeps its first menu.
  void AddUpperMenu(eMENU_ID_U id);
  void AddLowerMenu(eMENU_ID_L id);
  MenuUpper* GetUpperMenu(eMENU_ID_U id) const;
  MenuLower* GetLowerMenu(eMENU_ID_L id) const;
  void RemoveUpperMenu(eMENU_ID_U id);
  void RemoveLowerMenu(eMENU_ID_L id);

  class Impl;

private:
  std::unique_ptr<Impl> m_impl;
};
