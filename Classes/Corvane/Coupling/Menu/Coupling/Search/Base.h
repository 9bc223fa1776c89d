#pragma once

#include <cstdint>
#include <string>

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The four conditions, in the order of Base::mRequire.
enum eSearch : int { eSearch_Parent = 0, eSearch_Child = 1, eSearch_Kind = 2, eSearch_Rank = 3, eSearch_Num = 4 };

// The search requirement the condition screens write and both searches read: one set for the
// whole game, written only while no search runs.
class Base {
public:
  // [0] parent: 0 none, 1 kept monsters only, 2 one parent fixed (mParentUid);
  // [1] child: 0 none, 1 only kinds that never joined; [2] family 0 or 1-8; [3] rank 0 or 1-8.
  static uint16_t mRequire[eSearch_Num];
  static uint32_t mParentUid;
  // 0 child rank at or above the wanted one, 1 equal, 2 at or below, -1 none chosen.
  static int32_t m_rank_option;

  // Clears the four conditions; the fixed uid and the rank option stay.
  static void resetRequire();

  static std::string getTextTitleName();
  static std::string getTextRequire(eSearch e);
  static std::string getTextRequireParent(int v);
  static std::string getTextRequireParentButton(int v);
  // The fixed parent's name goes into macro buffer 0; a uid no longer kept gives the text of
  // "no condition" instead.
  static std::string getTextRequireParentSingle(uint32_t uid);
  static std::string getTextRequireChild(int v);
  static std::string getTextRequireKind(int v);
  static std::string getTextRequireRank(int v);
};

// Facts of a kind the searches use (kind table; kinds outside it read as zero).
int searchLibraryNo(int kind);
int searchFamily(int kind);

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
