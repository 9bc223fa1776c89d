#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameData/CharacterID.h"
#include "Graphics/MotionParam.h"
#include "Graphics/MultiModel.h"
#include "Resource/Manager.h"

// What a battle character needs besides its model file: the model's settings and, for
// monsters, the motion parameters of every motion. Counted per character id, so characters
// of one kind share a load.
class BattleCharacterResManager {
public:
  static constexpr int kIdNum = CharacterID::kNum;
  static constexpr int kCustomMotionNum = 5;
  // The animation names of a character's model, in setting order (empty: none known).
  using AnimationSource = std::function<std::vector<std::string>(int chrId)>;

  // Without a source nothing is loaded, only counted.
  explicit BattleCharacterResManager(AnimationSource animations = {});
  virtual ~BattleCharacterResManager();

  int Init() { return 1; }
  // Monsters and other non-human figures read monster settings, people NPC settings, the rest
  // player settings.
  static Resource::eResourceSetting getResourceSetting(int chrId) { return Corvane::MultiModel::resourceSetting(chrId); }
  // False for an id outside the table; the first reference loads.
  bool Read(int chrId, bool withParams);
  // False for an id outside the table; the last reference frees the motion parameters.
  bool Release(int chrId);
  void ReleaseSound() {}
  void Exit();
  int RefCount(int chrId) const;
  // Null when the id has no block or the motion lies outside it.
  const MOTPRM* GetMotionParam(int chrId, int motion) const;

  // The motion records of a monster whose model has these animations: the archive is named
  // after the first animation's base, each member after its animation. Missing members, and
  // the tail of short ones, read as zeros.
  static std::vector<MOTPRM> ReadMotionBlock(const std::vector<std::string>& animations);
  // The five records of a custom monster's animation model.
  static std::vector<MOTPRM> ReadCustomMotionBlock(const std::string& name);
  // The same over archive bytes already in memory.
  static std::vector<MOTPRM> MotionBlockFromArchive(const void* archive, std::size_t size,
                                                    const std::vector<std::string>& members);
  // The archive base and member names of a monster's animations.
  static std::string ArchiveBase(const std::string& firstAnimation);
  static std::string MemberName(const std::string& animation, const std::string& base);

  // The animation names in a model's settings, loaded through the resource manager.
  static AnimationSource FromResources(Resource::Manager* resources);

private:
  AnimationSource m_animations;
  std::array<uint8_t, kIdNum> m_refs{};
  std::array<std::unique_ptr<std::vector<MOTPRM>>, kIdNum> m_blocks;
};
