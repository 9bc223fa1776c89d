#include "Corvane/Menu/Mission/Result.h"

#include "Corvane/Menu/Mission/ResultRule.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Mission {
namespace {

constexpr int kQuestFlags[] = {1801, 1802};

class ResultImpl final : public Result {
public:
  explicit ResultImpl(bool success) : m_success(success) {}

  bool init() override {
    if (!Result::init()) return false;
    if (m_success) {
      const FieldKeyPlayStatus& status = FieldKeyPlayStatus::Current();
      const ResultRule::QuestRecord record = ResultRule::LimitQuestRecord(
          status.GetPlayTime(), status.GetBtlTurnCount(), status.GetBtlPlayCount(), status.GetMnsDeathCount());
      // The selected key is the one the quest was entered with.
      ResultRule::SettleSuccess(SynGame_GetSelectKey(), record);
    }
    listenForTaps([this] { setCloseProc(); });
    return true;
  }

  int32_t update() override {
    const int32_t proc = Result::update();
    // The quest is over however the screen closes: the key is no longer selected.
    if (proc == Close) SynGame_ResetSelectKey();
    return proc;
  }

  bool isSuccess() const override { return m_success; }

private:
  bool m_success;
};

}  // namespace

tovix2d::RefPtr<Result> Result::create(bool success) {
  for (int flag : kQuestFlags) SynGame_SetEvtBitFlg(flag, 0);
  return Tovix2dEx::createNode<ResultImpl, Result>(success);
}

}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
