/*
 * Connects the selection screen to the game record: it pushes the screen onto a menu manager,
 * lends it the Machine, and on confirmation copies the resulting record into the game's data
 * before setting the menu choice. Calling update before setup gives 0.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Main.h"

#include <cstring>
#include <vector>

#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Machine.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Select.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/RecordAccess.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

namespace {

class MainImpl final : public Main {
public:
  void setup() override {
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    // Reset before the screen opens, so leaving without confirming does not keep the choice of an
    // earlier visit.
    Info::setAutoCouplingMenuChoice(0);
    tovix2d::RefPtr<AutoCoupling::Select> select = AutoCoupling::Select::create(m_machine);
    select->setCallbackDecide([](const std::vector<unsigned>&, const AUTOCOUPLING_INFO& info) {
      std::memcpy(SynGame_GetAutocouplingInfo(), &info, sizeof(AUTOCOUPLING_INFO));
      Info::setAutoCouplingMenuChoice(1);
    });
    m_manager->push(select);
  }

  int32_t update() override { return m_manager ? m_manager->update() : 0; }

private:
  Machine m_machine;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
