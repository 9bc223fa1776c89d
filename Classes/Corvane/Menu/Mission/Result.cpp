#include "Corvane/Menu/Mission/Result.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Mission {
namespace {

class ResultImpl final : public Result {
public:
  explicit ResultImpl(bool success) : m_success(success) {}

  bool init() override {
    if (!Result::init()) return false;
    listenForTaps([this] { setCloseProc(); });
    return true;
  }

  bool isSuccess() const override { return m_success; }

private:
  bool m_success;
};

}  // namespace

tovix2d::RefPtr<Result> Result::create(bool success) { return Tovix2dEx::createNode<ResultImpl, Result>(success); }

}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
