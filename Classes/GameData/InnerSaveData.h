#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/SaveData.h"

// The summary of the saved game that the title and the save-information screen show: a copy of
// header bytes 12 to 175 of the save file.
struct PlayerData {
  uint32_t play_time;  // seconds
  uint8_t player_name[28];
  uint8_t monster_name[4][28];  // party slots 1 to 4
  int16_t monster_kind[4];
  uint8_t monster_level[4];  // 0x80 added at the level limit of the monster's plus value
  uint8_t reserved_152[2];
  uint16_t map_id;
  uint8_t party_num;  // 0 to 4
  uint8_t event_flag_477;
  uint8_t reserved_162[2];
};
static_assert(sizeof(PlayerData) == 164, "PlayerData");
static_assert(offsetof(PlayerData, play_time) == 0, "PlayerData.play_time");
static_assert(offsetof(PlayerData, player_name) == 4, "PlayerData.player_name");
static_assert(offsetof(PlayerData, monster_name) == 32, "PlayerData.monster_name");
static_assert(offsetof(PlayerData, monster_kind) == 144, "PlayerData.monster_kind");
static_assert(offsetof(PlayerData, monster_level) == 152, "PlayerData.monster_level");
static_assert(offsetof(PlayerData, reserved_152) == 156, "PlayerData reserved 156");
static_assert(offsetof(PlayerData, map_id) == 158, "PlayerData.map_id");
static_assert(offsetof(PlayerData, party_num) == 160, "PlayerData.party_num");
static_assert(offsetof(PlayerData, event_flag_477) == 161, "PlayerData.event_flag_477");
static_assert(offsetof(PlayerData, reserved_162) == 162, "PlayerData reserved 162");

// The save file "savedata" as it lies in memory: a 184-byte header and the save image. The
// fields are the layout; the code reads and writes them as little-endian words.
struct InnerSaveData {
  static constexpr uint32_t kMagic = 0x6B737473;  // "stsk"
  static constexpr uint32_t kVersion = 3;
  static constexpr uint32_t kHeaderSize = 184;
  static constexpr uint32_t kBufferSize = 1780856;
  static constexpr uint32_t kHeaderSumEnd = 176;  // the header sum covers bytes 0 to 175

  uint32_t magic;
  uint32_t version;
  uint32_t size;
  PlayerData player_data;
  uint32_t header_sum;
  uint32_t image_sum;
  SAVEDATA save_data;

  SAVEDATA* GetSaveData() { return &save_data; }
  const SAVEDATA* GetSaveData() const { return &save_data; }
  uint8_t* GetBuffer() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* GetBuffer() const { return reinterpret_cast<const uint8_t*>(this); }
  static constexpr uint32_t GetBufferSize() { return kBufferSize; }

  // Copies the summary of the running game into the header, with magic, version, size and
  // both sums; the bytes it does not write keep what they held. Answers the header sum.
  uint32_t SetupInnerSaveData();
  // The same with the image copied in first (its sum taken on the way).
  uint32_t SetupInnerSaveData(const SAVEDATA& image);
  // Magic "stsk", version 3, the full size and both sums: exactly what a load accepts.
  bool IsInnerDataValid() const;

  // The summary fields alone of the header: magic, version, size and header sum.
  bool IsHeaderValid() const;

  uint32_t Magic() const;
  uint32_t Version() const;
  uint32_t Size() const;
  void SetMagicVersionSize(uint32_t version, uint32_t size);
  // Sums of 32-bit little-endian words, modulo 2^32: the header over bytes 0 to 175, the image
  // over bytes 184 up to imageEnd (a trailing partial word counts as if padded with zeros).
  uint32_t CalcHeaderSum() const;
  uint32_t CalcImageSum(std::size_t imageEnd = kBufferSize) const;
  uint32_t StoredHeaderSum() const;
  uint32_t StoredImageSum() const;
  // Computes and stores the header sum, then the image sum.
  void StoreSums();

private:
  // Magic, version, size and the summary of the running game.
  void setupHeader();
};
static_assert(sizeof(InnerSaveData) == InnerSaveData::kBufferSize, "InnerSaveData");
static_assert(offsetof(InnerSaveData, magic) == 0, "InnerSaveData.magic");
static_assert(offsetof(InnerSaveData, version) == 4, "InnerSaveData.version");
static_assert(offsetof(InnerSaveData, size) == 8, "InnerSaveData.size");
static_assert(offsetof(InnerSaveData, player_data) == 12, "InnerSaveData.player_data");
static_assert(offsetof(InnerSaveData, header_sum) == 176, "InnerSaveData.header_sum");
static_assert(offsetof(InnerSaveData, image_sum) == 180, "InnerSaveData.image_sum");
static_assert(offsetof(InnerSaveData, save_data) == InnerSaveData::kHeaderSize, "InnerSaveData.save_data");
