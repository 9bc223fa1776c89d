/*
 * Keeps a single conversion record behind a static pointer: Create leaves an existing one alone,
 * Destroy drops it, and GetInst answers null while there is none.
 */
#include "App/MonsConvInst.h"

namespace {

std::unique_ptr<MonsConvInst> s_inst;

}  // namespace

MonsConvInst::MonsConvInst() : m_block(std::make_unique<Block>()) {}

void MonsConvInst::Create() {
  if (!s_inst) s_inst = std::make_unique<MonsConvInst>();
}

void MonsConvInst::Destroy() { s_inst.reset(); }

MonsConvInst* MonsConvInst::GetInst() { return s_inst.get(); }

bool MonsConvInst::SetConvData(const VORLA_CNVDATA& data) {
  if (!(m_block->data == data)) m_block->converted.clear();
  m_block->data = data;
  return DecryptVorlaCnvData(&m_block->data) != 0;
}

void MonsConvInst::SetConvMonsList(const std::set<uint32_t>& list) {
  // The list may be the very set GetConvMonsList handed out; then there is nothing to copy.
  if (&list != &m_block->converted) m_block->converted = list;
}
