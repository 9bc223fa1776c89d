#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Coupling/MenuCouplingBornChildList.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The record one breeding flow shares among its screens: the flow root owns it, each screen
// holds it by reference and hands its result back only through it.
class CouplingData : public MenuCouplingBornChildList {
public:
  CouplingData() = default;
  ~CouplingData() override = default;

  // The step the flow root opens once its screen stack is empty.
  int32_t m_nextStep = 0;
  // Set while the flow root runs the demon-book breeding (steps 3 and 4).
  uint8_t m_isDemonBook = 0;
  uint8_t m_isMarriageMeeting = 0;
  // 0 the kind's own sex rule, 1 male, 2 female; handed to GetChildUID.
  int32_t m_selectSex = 0;
  uint8_t m_isNetworkMarriageMeeting = 0;

  // The sex a child record takes for a chosen sex: 1 male (0), 2 female (1), else both (2).
  static int childSex(int32_t chosenSex);
};

// The child's kind name goes to macro buffer 0 of the demon-book questions.
void setKindNameMacro(int kind);

// The demon-book breeding's close: asks whether to give up the child of this kind, tells that
// it is given up, then calls close.
void askGiveUpDemonBookChild(int kind, std::function<void()> close);

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
