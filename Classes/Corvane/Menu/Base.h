#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Menu {

class Manager;

// The node every menu screen derives from, built from the scene file its class names. A menu
// never removes itself: it tells its manager
// through its process state, and the public transition fields say how the manager opens,
// stacks and closes it. The scene's root is found by name, placed in the safe area of the base
// aspect and slid in and out; a dark fade layer lies under the menu while it is open.
class Base : public Tovix2dEx::CreatorHelper {
public:
  enum eProc : int32_t { Start = -100, Back = -200, Close = -300 };
  enum eMenuSe : int32_t {
    PageFeed = 0,
    Ng,
    Decide,
    Cancel,
    Select,
    OpenWindow,
    NumericalSelect,
    Equip,
    SkillSet,
    ItemGet,
  };

  ~Base() override;

  // The menu steps below are not the engine's scheduled update.
  using Tovix2dEx::CreatorHelper::update;

  // Builds the scene tree, then places its root.
  void preInitialize() override;
  // A menu without a scene file of its own gets an empty tree.
  InitializationParameter initializationParameter() override;

  // full: builds, hides and disables the menu ahead of its push. Always back at Start.
  virtual void preset(bool full);
  // The opening transition has ended.
  virtual void start() {}
  // Builds the menu's contents; the manager calls it on push.
  virtual void setup() {}
  // Called when the menu is the top again after the menus above it were removed.
  virtual void returnSetup() {}
  // Once a frame while the menu is the running top: -200 or -300 to leave, else 0.
  virtual int32_t update();
  virtual void actionRoot(bool in);
  virtual bool actionRootIsDone();
  virtual void addBackButton() {}
  virtual tovix2d::Node* getRoot() const { return getRootNode(); }
  virtual tovix2d::Node* getLayer() { return this; }
  // False keeps the scene's own root position.
  virtual bool isCalcRootPosition() const { return true; }
  virtual void enable(bool enable) { m_enable = enable; }

  void setProc(int32_t proc) { m_proc = proc; }
  int32_t getProc() const { return m_proc; }
  void incProc() { ++m_proc; }
  void setStartProc() { m_proc = Start; }
  void setBackProc() { m_proc = Back; }
  void setCloseProc() { m_proc = Close; }
  void setMenuManager(Manager* manager) { m_manager = manager; }
  Manager* getMenuManager() const { return m_manager; }
  bool isEnable() const { return m_enable; }
  const tovix2d::Vec2& getOffset() const { return m_offset; }
  void setOffset(const tovix2d::Vec2& offset) { m_offset = offset; }

  // The first of the nine root names among the direct children of the menu's scene.
  tovix2d::Node* getRootNode() const;
  static tovix2d::Node* getRootNode(const tovix2d::Node& tree);
  tovix2d::Size getRootSize() const;
  // Puts the root at the anchor position of its kind, or keeps it with anchor (0, 0).
  static void setupRootNode(const tovix2d::Node& tree, bool calc);
  // The computed anchor position of the root of that name (centre when unknown).
  static tovix2d::Vec2 getRootAnchorPosition(const tovix2d::Node& root);
  // The slide of a centre root (from the right) or a down-left root (from below); none else.
  tovix2d::Action* actionSlideRoot(bool in, const tovix2d::Vec2& offset);

  // The fade layer goes to the manager, under this menu and over the menus below.
  void createFade(const tovix2d::Color4F& color, bool transparentStart);
  void createFade(bool transparentStart);
  void removeFade();
  void setVisibleAlsoToFadeNode(bool visible);
  void fadeIn(float seconds);
  void fadeOut(float seconds);
  bool fadeIsDone() const;
  tovix2d::Node* getFadeLayer() const { return m_fadeLayer.get(); }

  // Defined for the ten values of eMenuSe; others play nothing.
  static void playMenuSe(eMenuSe se);

  int32_t m_menuId = 0;
  int32_t m_closeTargetId = 1;
  int32_t m_backTargetId = 0;
  // 0 none, 1 slide, 2 fade, 3 fade and slide.
  int32_t m_openEffect = 1;
  int32_t m_closeEffect = 1;
  bool m_keepLowerVisible = false;
  bool m_rootShown = false;
  bool m_isPreset = false;
  bool m_forceBackButton = false;
  bool m_ownTouchBlock = false;
  bool m_startDisabled = false;

  static bool hasFade(int32_t effect) { return effect == 2 || effect == 3; }
  static bool hasSlide(int32_t effect) { return effect == 1 || effect == 3; }

protected:
  Base() = default;

  Manager* m_manager = nullptr;

private:
  int32_t m_proc = Start;
  tovix2d::RefPtr<tovix2d::Node> m_fadeLayer;
  bool m_enable = false;
  tovix2d::RefPtr<tovix2d::Action> m_rootAction;
  tovix2d::Vec2 m_offset;
};

}  // namespace Menu
}  // namespace Corvane
