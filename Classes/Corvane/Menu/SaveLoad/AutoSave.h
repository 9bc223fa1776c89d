#pragma once

#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
namespace SaveLoad {

// True when the player has a monster: before that there is nothing worth saving.
bool IsReleasedSave();

// The one object through which the game saves in the background: a request writes the save
// at once and shows the icon menu for a few seconds on a menu stack of its own over every
// scene. The save code reaches it only through its virtual functions, so the save area does
// not link the menus.
class AutoSave {
public:
  AutoSave();
  virtual ~AutoSave();
  AutoSave(const AutoSave&) = delete;
  AutoSave& operator=(const AutoSave&) = delete;

  virtual void update();
  virtual void run(bool noWrite, float displaySeconds, bool force, bool exportField);
  void run(float displaySeconds, bool force) { run(false, displaySeconds, force, true); }
  // A forced save with no checks and no field position, for the title screen.
  virtual void runTitle();
  // True from the push of an icon menu until its closing transition has ended.
  virtual bool isRunAutoSave() const;
  // What the save operator answered for the latest write (0 success); 0 before any.
  virtual int getLastSaveResult() const { return m_lastSaveResult; }
  // Set after a save file has been read; ordinary requests are refused meanwhile.
  bool isLoadingAfter() const { return m_loadingAfter; }
  void setLoadingAfter(bool loadingAfter) { m_loadingAfter = loadingAfter; }

  Manager* getMenuManager() const;

private:
  void push(bool force, float displaySeconds, bool noWrite, bool exportField);

  tovix2d::RefPtr<Manager> m_manager;
  bool m_loadingAfter = false;
  int m_lastSaveResult = 0;
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
