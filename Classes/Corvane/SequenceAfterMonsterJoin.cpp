/*
 * Supplies a sequence with no work to do: create stores the uid, and update reports the end on its
 * first call.
 */
#include "Corvane/SequenceAfterMonsterJoin.h"

namespace Corvane {
namespace {

class SequenceAfterMonsterJoinImpl final : public SequenceAfterMonsterJoin {
public:
  explicit SequenceAfterMonsterJoinImpl(unsigned uid) : m_uid(uid) {}
  bool update() override { return true; }
  unsigned uid() const override { return m_uid; }

private:
  unsigned m_uid;
};

}  // namespace

// Only uid affects the result; the other arguments are ignored, so a null manager makes no
// difference.
std::unique_ptr<SequenceAfterMonsterJoin> SequenceAfterMonsterJoin::create(unsigned uid, Menu::Manager* /*manager*/,
                                                                           uint32_t /*word*/, bool /*naming*/,
                                                                           bool /*party*/, bool /*message*/) {
  return std::make_unique<SequenceAfterMonsterJoinImpl>(uid);
}

}  // namespace Corvane
