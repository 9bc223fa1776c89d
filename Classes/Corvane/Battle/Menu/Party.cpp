/*
 * Lays out one side's plates by keeping two complete rows of members, one of three and one of
 * four, and showing only the row and places that suit the monster count. The constructor fills
 * both rows from the factory, setup attaches them and picks the places, and getMember then maps a
 * monster slot to the member at its place. Until a setup with a valid count, getMember returns
 * null.
 */
#include "Corvane/Battle/Menu/Party.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Corvane/Battle/Menu/Member.h"
#include "Corvane/Menu/Utils.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace {

class PartyImpl final : public Party {
public:
  explicit PartyImpl(const std::function<Member*()>& factory) {
    for (int i = 0; i < 3; ++i) m_rows[0].emplace_back(factory());
    for (int i = 0; i < 4; ++i) m_rows[1].emplace_back(factory());
  }

  // The row's reference alone would not take a member out of the scene, since the parent node
  // holds its children too.
  ~PartyImpl() override {
    for (auto& row : m_rows) {
      for (auto& m : row) {
        if (m) m->removeFromParent();
      }
    }
  }

  void setup(tovix2d::Node* parent, unsigned count, const std::array<std::string, 4>& fourNames,
             const std::array<std::string, 3>& threeNames) override {
    for (size_t i = 0; i < 3; ++i) place(parent, threeNames[i], m_rows[0][i].get());
    for (size_t i = 0; i < 4; ++i) place(parent, fourNames[i], m_rows[1][i].get());
    // The list is indexed by monster slot and holds places in the active row: one monster takes
    // place 1, the middle of three, and two take places 1 and 2, the inner pair of four.
    switch (count) {
      case 1: m_visible = {1}; break;
      case 2: m_visible = {1, 2}; break;
      case 3: m_visible = {0, 1, 2}; break;
      case 4: m_visible = {0, 1, 2, 3}; break;
      // Row and places stay those of the last valid count, and getMember goes on answering for
      // them.
      default: return;
    }
    m_active = count % 2 == 1 ? 0 : 1;
    for (int32_t row = 0; row < 2; ++row) {
      for (size_t i = 0; i < m_rows[row].size(); ++i) {
        const bool shown = row == m_active &&
                           std::find(m_visible.begin(), m_visible.end(), static_cast<int32_t>(i)) != m_visible.end();
        if (m_rows[row][i]) m_rows[row][i]->setVisible(shown);
      }
    }
  }

  Member* getMember(int slot) const override {
    if (slot < 0 || static_cast<size_t>(slot) >= m_visible.size()) return nullptr;
    // With two monsters, slot 0 is place 1 of the row of four, slot 1 is place 2, and slot 2 was
    // already turned away above.
    return m_rows[m_active][static_cast<size_t>(m_visible[static_cast<size_t>(slot)])].get();
  }

private:
  static void place(tovix2d::Node* parent, const std::string& name, Member* member) {
    if (member == nullptr) return;
    Corvane::Menu::Utils::execFuncWithChild(parent, name, [member](tovix2d::Node& child) { member->setup(&child); });
  }

  // The panel keeps its members alive beside the scene: a member hidden on a missing place
  // has no other owner.
  std::array<std::vector<tovix2d::RefPtr<Member>>, 2> m_rows;
  int32_t m_active = 0;
  std::vector<int32_t> m_visible;
};

}  // namespace

std::shared_ptr<Party> Party::create(std::function<Member*()> factory) {
  return std::make_shared<PartyImpl>(factory);
}

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
