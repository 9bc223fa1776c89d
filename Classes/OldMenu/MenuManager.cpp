/*
 * Carries out menu changes for two screens a step at a time, so that a request only fills in a
 * slot and Update does the work over the next frames. On the fade path a slot waits for black,
 * switches and creates the new menu, releases the old one and fades back in; the slide path moves
 * the old and new upper menus together instead. Menus form parent and child chains, and the
 * release helpers walk them upwards, unlinking before deleting. A container at the end keeps
 * prepared menus by id, outside the manager's own deletion.
 */
#include "OldMenu/MenuManager.h"

#include <algorithm>
#include <map>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "OldMenu/BattleLowerSpectator.h"
#include "OldMenu/MenuBossCheck.h"
#include "OldMenu/MenuNetLobbyStartSave.h"
#include "OldMenu/MenuPresentFlow.h"
#include "OldMenu/MenuSaveCheck.h"
#include "OldMenu/MenuTestWifiInternal.h"
#include "OldMenu/MonsterFormationFactory.h"
#include "Scene/SceneManager.h"

namespace {

using Corvane::Common::GameFade;

constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr uint32_t kClearBlack = 0x00000000u;
constexpr unsigned kAll = 0xFFFFFFFFu;

// A screen without its fade counts as faded.
bool fadeEnded(const GameFade* fade) { return fade == nullptr || fade->isEnd(); }

// The fade starts from the colour on screen, so a request made during another fade does not make
// the picture jump.
void startFade(GameFade* fade, uint32_t to) {
  if (fade != nullptr) fade->startFromCurrent(to, MenuManager::kFadeFrames);
}

// Gives null when the chain is shorter than levels, and m itself for 0 levels.
template <class Menu>
Menu* ancestor(Menu* m, unsigned levels) {
  for (unsigned i = 0; i < levels && m != nullptr; ++i) m = m->GetParent();
  return m;
}

template <class Menu>
void link(Menu* parent, Menu* child) {
  if (parent == nullptr || child == nullptr) return;
  parent->SetChild(child);
  child->SetParent(parent);
}

// Unlinks one menu from its parent and deletes it when its delete flag allows.
template <class Menu>
void releaseOne(Menu* m) {
  // The parent's link is cleared even when the menu's delete flag keeps it alive, so the parent
  // never points at a menu that has left the chain.
  if (Menu* parent = m->GetParent()) {
    parent->SetChild(nullptr);
    m->SetParent(nullptr);
  }
  if (m->IsDelete()) DestroyMenu(m);
}

// Releases count menus from m upwards (kAll: to the top of the chain).
template <class Menu>
void releaseRun(Menu* m, unsigned count) {
  for (unsigned i = 0; i < count && m != nullptr; ++i) {
    // The parent is read first, because releaseOne clears the link and may delete m.
    Menu* parent = m->GetParent();
    releaseOne(m);
    m = parent;
  }
}

template <class Menu>
void releaseField(Menu*& field, unsigned count) {
  if (count == 0) return;
  releaseRun(field, count);
  field = nullptr;
}

// Releases the held menus in the given order; a menu whose chain another held menu carries
// goes with that one, and no menu is released twice.
template <class Menu, std::size_t N>
void releaseHeld(Menu** (&fields)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    Menu* m = *fields[i];
    if (m == nullptr) continue;
    bool carried = false;
    for (std::size_t k = i + 1; k < N; ++k) {
      // Releasing runs upwards only, so the lowest held menu has to be the starting point. After a
      // parent change, current is the ancestor and previous its descendant: current is only
      // cleared here, and the later release of previous takes both.
      if (*fields[k] != nullptr && m->IsChild(*fields[k])) carried = true;
    }
    if (carried) {
      *fields[i] = nullptr;
      continue;
    }
    for (std::size_t k = i + 1; k < N; ++k) {
      Menu* later = *fields[k];
      // Covers the opposite order and plain duplicates. After a child change, previous is the
      // parent of current and goes with it; after a change to a handed-over menu, given and
      // current are the same pointer.
      if (later != nullptr && (later == m || later->IsChild(m))) *fields[k] = nullptr;
    }
    releaseField(*fields[i], kAll);
  }
}

}  // namespace

// Deletes whatever the delete flag says; callers that must respect the flag test it first.
// OnDestroy runs before delete, while the derived object is still whole.
void DestroyMenu(MenuBase* menu) {
  if (menu == nullptr) return;
  menu->OnDestroy();
  delete menu;
}

MenuManager::MenuManager() = default;

MenuManager::~MenuManager() {
  ReleaseUpper();
  ReleaseLower();
}

// --- requests ---

template <class Menu>
bool MenuManager::request(Slot<Menu>& slot, GameFade* fade, int id, eMENU_CHANGE_MODE mode, bool withFade,
                          bool skipSame) {
  // A skipped request leaves the slot untouched, including a change that is already under way.
  if (skipSame && slot.current != nullptr && slot.current->GetId() == id) return false;
  slot.nextId = id;
  slot.mode = mode;
  slot.step = kStepWaitFade;
  slot.fade = withFade;
  if (withFade) startFade(fade, kOpaqueBlack);
  return true;
}

template <class Menu>
bool MenuManager::requestParent(Slot<Menu>& slot, GameFade* fade, unsigned levels, bool withFade) {
  // Zero levels counts as one, so a parent change always leaves the current menu.
  slot.levels = std::max(levels, 1u);
  // The id found here only serves the queries about the next menu; the switch step walks the chain
  // again from the menu that is current by then.
  Menu* up = ancestor(slot.current, slot.levels);
  return request(slot, fade, up != nullptr ? up->GetId() : kMenuIdNone, kModeParent, withFade, false);
}

void MenuManager::requestUpper(int id, eMENU_CHANGE_MODE mode, bool fade, bool skipSame) {
  // The slide flag is cleared only when the request is accepted, so a skipped one cannot turn a
  // running slide into a fade.
  if (request(m_upper, StaticInstance::GetGameFadeMain(), id, mode, fade, skipSame)) m_upperSlide = false;
}

void MenuManager::ChangeUpper(eMENU_ID_U id, bool fade) { requestUpper(id, kModeReplace, fade, true); }

void MenuManager::ChangeChildUpper(eMENU_ID_U id, bool fade) { requestUpper(id, kModeChild, fade, true); }

void MenuManager::ChangeBrotherUpper(eMENU_ID_U id, bool fade) { requestUpper(id, kModeBrother, fade, true); }

void MenuManager::ForceChangeChildUpper(eMENU_ID_U id, bool fade) { requestUpper(id, kModeChild, fade, false); }

void MenuManager::ForceChangeBrotherUpper(eMENU_ID_U id, bool fade) { requestUpper(id, kModeBrother, fade, false); }

void MenuManager::ChangeParentUpper(unsigned levels, bool fade) {
  if (requestParent(m_upper, StaticInstance::GetGameFadeMain(), levels, fade)) m_upperSlide = false;
}

// Release mode makes no menu, so the id is passed through unchanged, and the same-id test is off
// so that the request is not dropped.
void MenuManager::ChangeReleaseUpper(bool fade) { requestUpper(m_upper.nextId, kModeRelease, fade, false); }

void MenuManager::ChangeUpper(MenuUpper* menu, eMENU_CHANGE_MODE mode, bool fade) {
  if (menu == nullptr) return;
  // The slot takes over the menu. The fade path uses it in place of the factory and calls neither
  // SetManager nor OnCreate on it, so the caller must hand it over fully prepared.
  m_upper.given = menu;
  requestUpper(menu->GetId(), mode, fade, false);
}

void MenuManager::ChangeLower(eMENU_ID_L id, bool fade) {
  request(m_lower, StaticInstance::GetGameFadeSub(), id, kModeReplace, fade, true);
}

void MenuManager::ChangeChildLower(eMENU_ID_L id, bool fade) {
  request(m_lower, StaticInstance::GetGameFadeSub(), id, kModeChild, fade, true);
}

void MenuManager::ChangeBrotherLower(eMENU_ID_L id, bool fade) {
  request(m_lower, StaticInstance::GetGameFadeSub(), id, kModeBrother, fade, true);
}

void MenuManager::ChangeParentLower(unsigned levels, bool fade) {
  requestParent(m_lower, StaticInstance::GetGameFadeSub(), levels, fade);
}

void MenuManager::ChangeReleaseLower(bool fade) {
  request(m_lower, StaticInstance::GetGameFadeSub(), m_lower.nextId, kModeRelease, fade, false);
}

void MenuManager::ChangeLower(MenuLower* menu, eMENU_CHANGE_MODE mode, bool fade) {
  if (menu == nullptr) return;
  m_lower.given = menu;
  request(m_lower, StaticInstance::GetGameFadeSub(), menu->GetId(), mode, fade, false);
}

// Starts no fade. It shares kStepWaitFade with the fade path as its first step, and m_upperSlide
// decides which of the two handles it.
void MenuManager::requestUpperSlide(int id, eMENU_CHANGE_MODE mode, bool skipSame) {
  if (skipSame && m_upper.current != nullptr && m_upper.current->GetId() == id) return;
  m_upper.nextId = id;
  m_upper.mode = mode;
  m_upper.step = kStepWaitFade;
  m_upperSlide = true;
}

void MenuManager::ChangeUpperSlide(eMENU_ID_U id) { requestUpperSlide(id, kModeReplace, true); }

void MenuManager::ChangeChildUpperSlide(eMENU_ID_U id) { requestUpperSlide(id, kModeChild, true); }

void MenuManager::ChangeBrotherUpperSlide(eMENU_ID_U id) { requestUpperSlide(id, kModeBrother, true); }

void MenuManager::ChangeParentUpperSlide(unsigned levels) {
  m_upper.levels = std::max(levels, 1u);
  MenuUpper* parent = m_upper.current != nullptr ? m_upper.current->GetParent() : nullptr;
  requestUpperSlide(parent != nullptr ? parent->GetId() : kMenuIdNone, kModeParent, false);
}

void MenuManager::ChangeReleaseUpperSlide() { requestUpperSlide(m_upper.nextId, kModeRelease, false); }

void MenuManager::ChangeUpperSlide(MenuUpper* menu) {
  if (menu == nullptr) return;
  m_upper.given = menu;
  requestUpperSlide(menu->GetId(), kModeReplace, false);
}

// Only one scene can be pending: a second call before the fades end replaces the first creator.
void MenuManager::ChangeScene(SceneCreator creator) {
  m_scene = creator;
  startFade(StaticInstance::GetGameFadeMain(), kOpaqueBlack);
  startFade(StaticInstance::GetGameFadeSub(), kOpaqueBlack);
}

// --- the frame ---

void MenuManager::Update() {
  // Taken before the change steps run, so that the lower menu can be told below about an upper
  // menu that arrived in this frame.
  MenuUpper* const upperBefore = m_upper.current;
  MenuUpper* const nextBefore = m_nextUpper;
  NextUpperMenu();
  NextLowerMenu();
  // Once the scene has been handed over, neither the menus nor the fades are updated in this
  // frame.
  if (NextScene()) return;

  GameFade* main = StaticInstance::GetGameFadeMain();
  GameFade* sub = StaticInstance::GetGameFadeSub();
  if (MenuUpper* upper = m_upper.current) {
    // Menus stand still during a change or a fade unless they ask to be updated through
    // IsFadeUpdate.
    if ((fadeEnded(main) && m_upper.step == kStepNone) || upper->IsFadeUpdate()) upper->Update();
  }
  if (MenuLower* lower = m_lower.current) {
    // With a slide the lower menu hears of the new upper menu twice: here when it starts to slide
    // in, and on the next line when it becomes current.
    if (m_nextUpper != nullptr && m_nextUpper != nextBefore) lower->OnActiveUpperMenu(m_nextUpper);
    if (m_upper.current != nullptr && m_upper.current != upperBefore) lower->OnActiveUpperMenu(m_upper.current);
    // The upper menu's update may have changed the lower slot.
    if (MenuLower* now = m_lower.current) {
      if ((fadeEnded(sub) && m_lower.step == kStepNone) || now->IsFadeUpdate()) now->Update();
    }
  }
  // The fades advance last, so a fade requested by a menu's update above already moves in the same
  // frame.
  if (main != nullptr) main->update(1);
  if (sub != nullptr) sub->update(1);
}

void MenuManager::NextUpperMenu() {
  if (m_upper.step == kStepNone) return;
  if (m_upperSlide) {
    nextSlideMenu();
  } else {
    nextFadeMenu(m_upper, StaticInstance::GetGameFadeMain(), [this](int id) { return CreateUpper(id); });
  }
}

void MenuManager::NextLowerMenu() {
  if (m_lower.step == kStepNone) return;
  nextFadeMenu(m_lower, StaticInstance::GetGameFadeSub(), [this](int id) { return CreateLower(id); });
}

bool MenuManager::NextScene() {
  if (m_scene == nullptr) return false;
  // Both screens must have finished fading; until then the creator stays pending and is tried
  // again next frame.
  if (!fadeEnded(StaticInstance::GetGameFadeMain()) || !fadeEnded(StaticInstance::GetGameFadeSub())) return false;
  const SceneCreator creator = m_scene;
  m_scene = nullptr;
  if (Vop::SceneManager* scenes = Main::SceneManager()) {
    scenes->Change(creator, Vop::SceneManager::DeleteTiming_SecondUpdate);
  }
  return true;
}

// One call does one step, except that switching runs straight on into creating. A change therefore
// takes at least three calls: one that sees the fade ended, one that switches and creates, and one
// that releases.
template <class Menu, class Factory>
void MenuManager::nextFadeMenu(Slot<Menu>& s, GameFade* fade, Factory factory) {
  switch (s.step) {
    case kStepWaitFade:
      // Also waits when the request asked for no fade but an earlier one is still running.
      if (fadeEnded(fade)) s.step = kStepSwitch;
      return;
    case kStepSwitch: {
      s.previous = s.current;
      switch (s.mode) {
        case kModeReplace:
          s.current = s.given != nullptr ? s.given : factory(s.nextId);
          break;
        case kModeChild: {
          Menu* made = s.given != nullptr ? s.given : factory(s.nextId);
          s.current = made;
          // The old menu stays alive as the parent, which is why the release step does nothing for
          // this mode.
          link(s.previous, made);
          break;
        }
        case kModeParent:
          s.current = ancestor(s.current, s.levels);
          break;
        case kModeBrother: {
          Menu* parent = s.current != nullptr ? s.current->GetParent() : nullptr;
          // Cutting the old menu off now also protects the new one: releaseOne clears the child
          // link of whatever parent it finds, and by then that link belongs to the brother.
          if (s.current != nullptr) s.current->SetParent(nullptr);
          // The old menu goes at the release step: its parent must not keep pointing at it.
          if (parent != nullptr && parent->GetChild() == s.current) parent->SetChild(nullptr);
          Menu* made = s.given != nullptr ? s.given : factory(s.nextId);
          s.current = made;
          link(parent, made);
          break;
        }
        default:
          s.current = nullptr;
          break;
      }
      s.step = kStepCreate;
      [[fallthrough]];
    }
    case kStepCreate:
      if (s.previous != nullptr) s.previous->SetActive(false);
      if (s.current != nullptr) {
        // A parent was created when it was first shown, and a handed-over menu comes prepared;
        // both only need to be made active.
        if (s.mode != kModeParent && s.given == nullptr) {
          s.current->SetManager(this);
          // The step is already kStepCreate, so the retry does not go through the switch and make
          // a second menu.
          if (!s.current->OnCreate()) return;  // asked again next frame
        }
        s.current->SetActive(true);
      }
      s.step = kStepRelease;
      return;
    case kStepRelease:
      switch (s.mode) {
        case kModeReplace:
        case kModeRelease:
          releaseRun(s.previous, kAll);
          break;
        case kModeParent:
          // Stops just below the new current menu. In a chain A, B, C with C current and two
          // levels, A becomes current while C and B are released.
          releaseRun(s.previous, s.levels);
          break;
        case kModeBrother:
          releaseRun(s.previous, 1);
          break;
        default:
          break;
      }
      s.previous = nullptr;
      s.given = nullptr;
      s.nextId = kMenuIdNone;
      s.mode = kModeReplace;
      s.step = kStepNone;
      // The fade back in starts only after the old menus are gone, so their removal stays hidden.
      if (s.fade) startFade(fade, kClearBlack);
      return;
    default:
      return;
  }
}

// The factory is not used on this path: what slides in is a handed-over menu, an ancestor of the
// current one, or nothing.
void MenuManager::nextSlideMenu() {
  MenuUpper*& current = m_upper.current;
  switch (m_upper.step) {
    case kStepWaitFade:
      switch (m_upper.mode) {
        case kModeParent:
          m_nextUpper = ancestor(current, m_upper.levels);
          break;
        case kModeRelease:
          m_nextUpper = nullptr;
          break;
        default:
          m_nextUpper = m_upper.given;
          // From here m_nextUpper holds the menu, so a later request cannot pick up the same one
          // again.
          m_upper.given = nullptr;
          break;
      }
      if (m_nextUpper != nullptr) {
        m_nextUpper->SetActive(true);
        m_nextUpper->SlideIn(kSlideFrames, MenuUpper::kMoveDirNormal);
      }
      if (current != nullptr) current->SlideOut(kSlideFrames, MenuUpper::kMoveDirNormal);
      m_upper.step = kStepSliding;
      break;
    case kStepSliding:
      // Both movements must be over before the slide ends; a missing menu on either side counts as
      // finished.
      if (m_nextUpper == nullptr || !m_nextUpper->IsMove()) {
        if (current == nullptr) {
          m_upper.step = kStepSlideEnd;
        } else if (!current->IsMove()) {
          current->SetActive(false);
          m_upper.step = kStepSlideEnd;
        }
      }
      break;
    case kStepSlideEnd: {
      switch (m_upper.mode) {
        case kModeReplace:
        case kModeRelease:
          releaseRun(current, kAll);
          break;
        case kModeChild:
          link(current, m_nextUpper);
          break;
        case kModeParent:
          releaseRun(current, m_upper.levels);
          break;
        case kModeBrother: {
          MenuUpper* parent = current != nullptr ? current->GetParent() : nullptr;
          // The order matters: releaseOne clears the parent's child link, which would undo the
          // link to the new menu if that were made first.
          if (current != nullptr) releaseOne(current);  // unlinks it from the parent first
          link(parent, m_nextUpper);
          break;
        }
        default:
          break;
      }
      current = m_nextUpper;
      m_nextUpper = nullptr;
      m_upper.nextId = kMenuIdNone;
      m_upper.mode = kModeReplace;
      m_upper.step = kStepNone;
      break;
    }
    default:
      break;
  }
  // Since current refers to the slot itself, on the last step this already moves the new menu.
  if (current != nullptr) current->MoveWork();
  if (m_nextUpper != nullptr) m_nextUpper->MoveWork();
}

// --- releases ---

void MenuManager::ReleaseUpper() {
  // Several of these can name the same menu or parts of one chain in the middle of a change;
  // releaseHeld sorts that out. No fade or slide is waited for.
  MenuUpper** fields[] = {&m_upper.given, &m_nextUpper, &m_upper.current, &m_upper.previous};
  releaseHeld(fields);
  m_upper.nextId = kMenuIdNone;
}

void MenuManager::ReleaseLower() {
  MenuLower** fields[] = {&m_lower.given, &m_lower.current, &m_lower.previous};
  releaseHeld(fields);
  m_lower.nextId = kMenuIdNone;
}

// --- factories ---

MenuUpper* MenuManager::CreateUpper(eMENU_ID_U /*id*/) { return nullptr; }

MenuLower* MenuManager::CreateLower(eMENU_ID_L id) {
  // The formation factory is asked first, so an id it knows never reaches the switch.
  if (MenuLower* formation = CreateFormationLower(id)) return formation;
  switch (id) {
    case 3:
      return new MenuPlaneL(id);
    case 49:
      return new MenuLowerEmpty(id);
    case 292:
      return new BattleLowerSpectator(id);
    case 65:
      return new MenuNetLobbyStartSave(id);
    case 294:
      return new MenuPresentFlow(id);
    case 300:
      return new MenuSaveCheck(id);
    case 301:
      return new MenuBossCheck(id);
    case 306:
      return new MenuTestWifi_Internal_Top(id);
    case 307:
      return new MenuTestWifi_Internal_Main(id);
    default:
      // Ids without a menu of their own.
      return nullptr;
  }
}

// --- queries ---

eMENU_ID_L MenuManager::GetParentLowerID() const {
  const MenuLower* parent = m_lower.current != nullptr ? m_lower.current->GetParent() : nullptr;
  return parent != nullptr ? parent->GetId() : kMenuIdNone;
}

bool MenuManager::IsActive() const {
  // A pending id counts as active too, so a change that has not yet produced a menu is reported.
  return m_upper.nextId != kMenuIdNone || m_lower.nextId != kMenuIdNone || m_upper.current != nullptr ||
         m_lower.current != nullptr;
}

// --- container ---

class MenuContainer::Impl {
public:
  static constexpr int kMaxCreateTries = 1000;

  template <class Menu>
  static void AddMenu(std::map<int, Menu*>& map, int id, Menu* menu, MenuManager* manager) {
    if (menu == nullptr) return;
    if (map.count(id) != 0) {
      // Plain delete, without OnDestroy, because OnCreate has not been called on this menu yet.
      delete menu;
      return;
    }
    menu->SetManager(manager);
    // With the flag off, the manager unlinks the menu when it releases it but does not delete it;
    // the container stays the owner.
    menu->SetDeleteFlg(false);
    // A menu that never gets ready is not kept, rather than waited for without end.
    int tries = 0;
    // The attempts all happen inside this one call, not one per frame. If the 1000th still fails,
    // the menu is destroyed and the id stays free.
    while (!menu->OnCreate()) {
      if (++tries == kMaxCreateTries) {
        DestroyMenu(menu);
        return;
      }
    }
    menu->SetVisible(false);
    map[id] = menu;
  }
  template <class Menu>
  static void RemoveMenu(std::map<int, Menu*>& map, int id) {
    auto it = map.find(id);
    if (it == map.end()) return;
    DestroyMenu(it->second);
    map.erase(it);
  }
  template <class Menu>
  static void ClearMenu(std::map<int, Menu*>& map) {
    for (auto& entry : map) DestroyMenu(entry.second);
    map.clear();
  }

  MenuManager* manager = nullptr;
  std::map<int, MenuUpper*> upper;
  std::map<int, MenuLower*> lower;
};

MenuContainer::MenuContainer() : m_impl(std::make_unique<Impl>()) {}

// The maps hold plain pointers, so the menus have to be destroyed explicitly before the maps go.
MenuContainer::~MenuContainer() { Destroy(); }

bool MenuContainer::Create(MenuManager* manager) {
  m_impl->manager = manager;
  return true;
}

void MenuContainer::Destroy() {
  // Without a manager the Add methods do nothing, so the container stays empty until Create is
  // called again.
  m_impl->manager = nullptr;
  Impl::ClearMenu(m_impl->upper);
  Impl::ClearMenu(m_impl->lower);
}

void MenuContainer::AddUpperMenu(eMENU_ID_U id) {
  // Testing the id first avoids making a menu only to throw it away.
  if (m_impl->manager == nullptr || m_impl->upper.count(id) != 0) return;
  Impl::AddMenu(m_impl->upper, id, m_impl->manager->CreateUpper(id), m_impl->manager);
}

void MenuContainer::AddLowerMenu(eMENU_ID_L id) {
  if (m_impl->manager == nullptr || m_impl->lower.count(id) != 0) return;
  Impl::AddMenu(m_impl->lower, id, m_impl->manager->CreateLower(id), m_impl->manager);
}

// The container keeps ownership: the pointer is valid until the id is removed or the container is
// destroyed.
MenuUpper* MenuContainer::GetUpperMenu(eMENU_ID_U id) const {
  auto it = m_impl->upper.find(id);
  return it != m_impl->upper.end() ? it->second : nullptr;
}

MenuLower* MenuContainer::GetLowerMenu(eMENU_ID_L id) const {
  auto it = m_impl->lower.find(id);
  return it != m_impl->lower.end() ? it->second : nullptr;
}

void MenuContainer::RemoveUpperMenu(eMENU_ID_U id) { Impl::RemoveMenu(m_impl->upper, id); }

void MenuContainer::RemoveLowerMenu(eMENU_ID_L id) { Impl::RemoveMenu(m_impl->lower, id); }
