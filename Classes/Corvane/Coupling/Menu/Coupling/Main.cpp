/*
 * Runs the breeding flow as a chain of steps over one shared record. setup opens step 0; update
 * drives the menu stack until it is empty, then opens the step that a screen left in m_nextStep,
 * or ends the flow if that step is unchanged. createNextMenu turns a step into a screen and pushes
 * it. Until setup has run, update does nothing and returns 0.
 */
#include "Corvane/Coupling/Menu/Coupling/Main.h"

#include <cstdio>

#include "Corvane/Coupling/MarriageMeeting.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/MixExecution.h"
#include "Corvane/Coupling/Menu/Coupling/ParentSelect.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Top.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"
#include "Base/Exception.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

class MainImpl final : public Main {
public:
  MainImpl(std::unique_ptr<CouplingData> data, eSearchMode mode) : m_data(std::move(data)), m_mode(mode) {}

  ~MainImpl() override {
    // The stack is emptied in the destructor body, while m_data still exists, because the screens
    // refer to it. m_manager is null if setup never ran.
    if (m_manager) {
      m_manager->popAll();
      m_manager->removeFromParent();
    }
  }

  void setup() override {
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    if (!m_data) m_data = std::make_unique<CouplingData>();
    createNextMenu(0);
  }

  int32_t update() override {
    if (!m_manager) return 0;
    const int32_t result = m_manager->update();
    if (m_manager->hasMenu()) return 0;
    // createNextMenu makes both steps equal, so a screen that leaves m_nextStep alone ends the
    // flow. A result of 0 would read as still running, so kClose takes its place.
    if (!m_data || m_data->m_nextStep == m_step) return result != 0 ? result : kClose;
    createNextMenu(m_data->m_nextStep);
    return 0;
  }

  CouplingData* getCouplingData() const override { return m_data.get(); }
  int32_t currentStep() const override { return m_step; }
  eSearchMode searchMode() const override { return m_mode; }
  Corvane::Menu::Manager* getFlowManager() const override { return m_manager.get(); }

private:
  void createNextMenu(int32_t step) {
    // Step 2 destroys the old record, so it needs an empty stack, and a pointer from
    // getCouplingData must be fetched again afterwards.
    if (step == 2) {
      // Breeding again: a fresh record, as at the start of the mode.
      m_data = std::make_unique<CouplingData>();
      step = 0;
    }
    if (!m_data) ::Vop::Detail::throwCondition("m_data", {}, "Classes/Corvane/Coupling/Menu/Coupling/Main", __LINE__, "createNextMenu");
    m_step = step;
    m_data->m_nextStep = step;
    m_data->m_isDemonBook = (step == 3 || step == 4) ? 1 : 0;
    switch (step) {
      case 0:
        if (m_mode == Search) {
          m_manager->push(Search::Top::create(*m_data));
        } else if (m_mode == ParentSelect) {
          m_manager->push(Coupling::ParentSelect::create(*m_data));
        } else {
          m_manager->push(::Corvane::Coupling::Menu::ReverseCoupling::Main::create(*m_data));
        }
        break;
      case 1:
      case 4: {
        // Only step 1 passes on the search mode; step 4 gets 0.
        tovix2d::RefPtr<MixExecution> execution = MixExecution::create(*m_data, step == 1 ? m_mode : 0);
        // The execution comes in without the slide of the breeding windows; the demon-book one
        // also leaves without it.
        execution->m_openEffect = 0;
        if (step == 4) execution->m_closeEffect = 0;
        m_manager->push(execution);
        break;
      }
      case 3:
        m_manager->push(SexSelect::create(*m_data));
        break;
      default:
        // Nothing is pushed, so the next update finds no menu and equal steps, and ends the flow.
        std::fprintf(stderr, "breeding flow: no screen for step %d\n", static_cast<int>(step));
        break;
    }
  }

  std::unique_ptr<CouplingData> m_data;
  eSearchMode m_mode;
  int32_t m_step = 0;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(std::unique_ptr<CouplingData> data, eSearchMode mode) {
  return Tovix2dEx::createNode<MainImpl, Main>(std::move(data), mode);
}

// Returns null when the partner cannot be loaded, so callers must check. A partner of sex 0 takes
// the father's place, any other value the mother's, and the flow opens in ParentSelect mode.
tovix2d::RefPtr<Main> Main::createMarriageMeeting() {
  auto data = std::make_unique<CouplingData>();
  data->m_isMarriageMeeting = 1;
  MONSTER_INFO partner{};
  if (!MarriageMeeting::loadMonsterInfo(partner, MarriageMeeting::monsterId())) return nullptr;
  if (partner.sex != 0) {
    data->SetMotherInfo(&partner, partner.uid);
  } else {
    data->SetFatherInfo(&partner, partner.uid);
  }
  return create(std::move(data), ParentSelect);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
