/*
 * Wraps a menu header so that menus can set its title or monster without handling the header
 * class. The two create functions differ in where the header comes from: its own default scene
 * set-up, or a node and animation manager supplied by the caller.
 */
#include "Corvane/Menu/Title/Main.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Corvane/Menu/Header.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Title {
namespace {

class MainImpl final : public Main {
public:
  explicit MainImpl(tovix2d::RefPtr<Header> header) : m_header(std::move(header)) {}

  tovix2d::Node* getRootNode() override { return m_header.get(); }
  void setTitleName(const std::string& text) override { m_header->setTitleName(text); }
  void setMonsterName(const MONSTER_INFO& monster) override {
    // The name comes from a save: it ends within its field whatever the field holds.
    unsigned char name[sizeof(monster.name) + 1] = {};
    // The buffer is one byte longer than the field and zeroed, so a completely filled name is
    // still followed by a zero.
    std::copy(std::begin(monster.name), std::end(monster.name), name);
    m_header->setMonsterName(Ui::Utils::mesToUtf8(name), monster.kind);
  }

private:
  // Shares ownership of the header, so getRootNode stays valid while this object lives.
  tovix2d::RefPtr<Header> m_header;
};

}  // namespace

std::unique_ptr<Main> Main::create() { return std::make_unique<MainImpl>(Header::create()); }

std::unique_ptr<Main> Main::create(tovix2d::Node& node, creator::AnimationManager& animation) {
  return std::make_unique<MainImpl>(Header::create(Tovix2dEx::CreatorHelper::InitializationParameter(node, animation)));
}

}  // namespace Title
}  // namespace Menu
}  // namespace Corvane
