#pragma once

// The older upper and lower screen menu manager. Its menus are not built yet, so it never
// holds one: changes are not taken and nothing is ever pending.
class MenuManager {
public:
  MenuManager();
  virtual ~MenuManager();
  MenuManager(const MenuManager&) = delete;
  MenuManager& operator=(const MenuManager&) = delete;

  void ChangeUpper(int menuId, bool transition);
  void ChangeLower(int menuId, bool transition);
  // Release every upper (lower) menu held: current, next and previous.
  void ReleaseUpper();
  void ReleaseLower();
  void Update();
  bool IsChangeScene() const { return false; }
  bool IsChangeUpper() const { return false; }
  bool IsChangeLower() const { return false; }
};
