#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "GameData/ConversionCheck.h"

// The monster conversion in progress: the conversion data and the monsters already taken over.
class MonsConvInst {
public:
  static void Create();
  static void Destroy();
  static MonsConvInst* GetInst();

  // Other data than the held ones forget the monsters already taken over.
  bool SetConvData(const VORLA_CNVDATA& data);
  const VORLA_CNVDATA& GetConvData() const { return m_block->data; }
  const std::set<uint32_t>& GetConvMonsList() const { return m_block->converted; }
  void SetConvMonsList(const std::set<uint32_t>& list);
  void SetInfoMsg(bool flag) { m_block->infoMsg = flag; }
  bool IsInfoMsg() const { return m_block->infoMsg; }

  MonsConvInst();
  MonsConvInst(const MonsConvInst&) = delete;
  MonsConvInst& operator=(const MonsConvInst&) = delete;

private:
  struct Block {
    VORLA_CNVDATA data{};
    std::set<uint32_t> converted;
    bool infoMsg = true;
  };
  std::unique_ptr<Block> m_block;
};
