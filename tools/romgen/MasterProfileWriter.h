#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace romgen {

// One master profile in its serialised form, as the default master files
// "Param/OnlineForeignMaster/default_NN.bin", the online service and the profile packet carry
// it: 3,492 bytes of raw little-endian fields in the record's order, with the key always a
// custom key (type 4). Fields not set are 0; every monster's favourite actions are -1.
class MasterProfileWriter {
public:
  struct Monster {
    uint32_t uid = 0;  // 0: an empty slot, written all zero
    int16_t kind = 0;
    uint8_t step = 0;
    uint8_t sex = 0;
    uint8_t plus = 0;
    uint8_t level = 1;
    std::array<int16_t, 6> stats{};  // HP, MP, attack, defence, agility, wisdom maxima
    std::vector<std::pair<uint16_t, uint16_t>> skills;  // id, points; six at most
    std::vector<unsigned char> name;  // message code, at most 28 bytes
  };
  struct Key {
    uint32_t uid = 0;  // 0: no key, the key data stays zero
    uint8_t material = 0;
    uint8_t firstKeyword = 0;
    uint8_t secondKeyword = 0;
    uint8_t level = 0;
    uint32_t seed = 0;
  };
  struct Custom {
    std::array<uint8_t, 4> parts{};
    std::array<uint8_t, 4> colors{};
    std::array<uint8_t, 4> noParts{};
    uint8_t character = 0;
    uint8_t kind = 0;
    uint8_t sex = 0;
  };
  struct Profile {
    std::string name;     // UTF-8, at most 52 bytes
    std::string comment;  // UTF-8, at most 92 bytes
    std::string battleComment;
    uint32_t famePoint = 0;
    uint32_t playSeconds = 0;
    std::vector<int> joinedKinds;  // 0-2047
    uint8_t trophy = 0;
    Key key;
    uint32_t wins = 0;
    uint32_t stagePoint = 0;
    uint32_t ranking = 0;
    uint32_t highestRanking = 0;
    uint32_t rankedWins = 0;
    std::array<Monster, 4> party;
    std::array<Monster, 4> standby;
    uint8_t avatar = 0;
    uint8_t clothes = 0;
    uint16_t battleWinCount = 0;
    uint16_t couplingCount = 0;
    uint16_t keyGetCount = 0;
    uint8_t changeLooks = 0;
    uint32_t masterWins = 0;
    Custom custom;
  };

  // An official master as the online service lists it: its id, the service's avatar id and
  // the reward kind before the profile.
  struct Official {
    uint64_t uniqueId = 0;
    uint32_t avatarId = 0;
    uint32_t rewardKind = 0;
    Profile profile;
  };

  static constexpr std::size_t kSize = 3492;
  static constexpr std::size_t kOfficialSize = 3508;

  // std::invalid_argument for a text or list too long or a kind outside 0-2047.
  static std::vector<unsigned char> bytes(const Profile& profile);
  static std::vector<unsigned char> bytes(const Official& official);
};

}  // namespace romgen
