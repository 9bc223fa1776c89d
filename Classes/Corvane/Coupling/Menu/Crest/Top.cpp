#include "Corvane/Coupling/Menu/Crest/Top.h"

#include "Corvane/Coupling/Menu/Crest/SelectCrest.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

class TopImpl final : public Top {
public:
  TopImpl() : m_crestManager(Corvane::Menu::Manager::create()) {}

  ~TopImpl() override {
    m_crestManager->popAll();
    m_crestManager->removeFromParent();
  }

  void setup() override {
    addChild(m_crestManager.get());
    m_crestManager->push(SelectCrest::create());
  }

  // No crest screen has mark 1, so a close or the last back empties the crest stack: its
  // manager then reports it, and this menu leaves its owner's stack the same way.
  int32_t update() override {
    const int32_t proc = Blank::update();
    const int32_t crest = m_crestManager->update();
    if (crest == Back || crest == Close) return crest;
    return proc;
  }

  Corvane::Menu::Manager& getCrestManager() const override { return *m_crestManager; }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_crestManager;
};

}  // namespace

tovix2d::RefPtr<Top> Top::create() { return Tovix2dEx::createNode<TopImpl, Top>(); }

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
