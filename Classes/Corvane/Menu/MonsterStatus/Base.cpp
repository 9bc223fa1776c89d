/*
 * Loads the scene files that the pages of a status window share and hands out copies of their root
 * nodes. Resource::create builds the five templates at once, and each sets up its own root while
 * its tree is built. Pages then call cloneRoot on a template, so they change their copy and the
 * template stays as loaded for the next one.
 */
#include "Corvane/Menu/MonsterStatus/Base.h"

#include <string>
#include <utility>

#include "Corvane/Menu/Base.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {
namespace {

// A scene-file template whose root is set up once, when its tree is built.
class Template final : public Tovix2dEx::CreatorHelper {
public:
  Template(std::string file, bool calc) : m_file(std::move(file)), m_calc(calc) {}
  InitializationParameter initializationParameter() override { return m_file; }
  void initializeCallback() override { Menu::Base::setupRootNode(nodeTree(), m_calc); }

private:
  std::string m_file;
  bool m_calc;
};

tovix2d::RefPtr<Tovix2dEx::CreatorHelper> makeTemplate(const char* file, bool calc) {
  return tovix2d::RefPtr<Tovix2dEx::CreatorHelper>(Tovix2dEx::createNode<Template>(file, calc).get());
}

}  // namespace

std::shared_ptr<Resource> Resource::create() {
  // The constructor is private, so std::make_shared could not reach it; this static member can
  // call new itself.
  std::shared_ptr<Resource> r(new Resource());
  // The three windows are set up with the calc flag on, the two list rows with it off.
  r->m_skillWindow = makeTemplate("2D/scene/common/kz_window_skill02.ccreator", true);
  r->m_characteristicWindow = makeTemplate("2D/scene/common/kz_window_characteristic.ccreator", true);
  r->m_resistanceWindow = makeTemplate("2D/scene/common/kz_window_resistance.ccreator", true);
  r->m_skillLargeRow = makeTemplate("2D/scene/common/kz_list_skill_large.ccreator", false);
  r->m_statusChangeRow = makeTemplate("2D/scene/common/kz_list_status_change.ccreator", false);
  return r;
}

tovix2d::RefPtr<tovix2d::Node> Resource::cloneRoot(Tovix2dEx::CreatorHelper& templ) {
  return Ui::Utils::cloneNode(Tovix2dEx::child(templ.nodeTree(), "node_root"), false);
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
