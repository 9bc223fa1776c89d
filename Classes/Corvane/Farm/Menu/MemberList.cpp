#include "Corvane/Farm/Menu/MemberList.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace {

class MemberListImpl final : public MemberList {
public:
  explicit MemberListImpl(int32_t mode) : m_mode(mode) {}

  bool init() override {
    if (!MemberList::init()) return false;
    listenForTaps([this] { setCloseProc(); });
    return true;
  }

  int32_t getMode() const override { return m_mode; }

private:
  int32_t m_mode;
};

}  // namespace

tovix2d::RefPtr<MemberList> MemberList::create(int32_t mode) {
  return Tovix2dEx::createNode<MemberListImpl, MemberList>(mode);
}

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
