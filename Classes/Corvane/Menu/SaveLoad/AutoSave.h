#pragma once

namespace Corvane {
namespace Menu {
namespace SaveLoad {

// The auto-save driver: the one object through which the game saves in the background. This
// form keeps the after-load mark and runs no save menu, so nothing is ever running.
class AutoSave {
public:
  AutoSave();
  virtual ~AutoSave();
  AutoSave(const AutoSave&) = delete;
  AutoSave& operator=(const AutoSave&) = delete;

  void update();
  void run(bool noWrite, float displaySeconds, bool force, bool exportField);
  void run(float displaySeconds, bool force);
  // True while an auto-save menu is open.
  bool isRunAutoSave() const;
  // Set after a save file has been read.
  bool isLoadingAfter() const { return m_loadingAfter; }
  void setLoadingAfter(bool loadingAfter) { m_loadingAfter = loadingAfter; }

private:
  bool m_loadingAfter = false;
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
