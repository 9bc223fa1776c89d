/*
 * Counts references per character id and, on the first one, loads the model's animations and
 * builds a block of motion records for monsters and custom monster animation models. The animation
 * names come from a callable given at construction; they are turned into an archive name and
 * member names, and the archive's bytes are copied into one record per name. Record order follows
 * name order, so the motion number given to GetMotionParam is the index of the animation in the
 * model's settings. The last Release, or Exit, frees the block.
 */
#include "BattleView/BattleCharacterResManager.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Data/Xbb.h"
#include "GameData/ParamFile.h"
#include "Resource/ModelSettingAnalysis.h"

namespace {

// Guards the arrays indexed by id; ids run from 0 to kIdNum - 1.
bool validId(int chrId) { return chrId >= 0 && chrId < BattleCharacterResManager::kIdNum; }

MOTPRM readMember(const Vop::Xbb& archive, const std::string& member) {
  // Zeroed first, so a missing member returns as it stands and a short one leaves its tail at
  // zero.
  MOTPRM r{};
  const unsigned int index = archive.FileID(member.c_str());
  if (index == Vop::Xbb::kNotFound) return r;
  const void* at = archive.FileAddress(index);
  // A member shorter than a record is read within itself.
  const std::size_t size = archive.FileSize(index);
  if (at != nullptr) std::memcpy(&r, at, size < sizeof r ? size : sizeof r);
  return r;
}

std::vector<unsigned char> readArchive(const std::string& base) {
  std::u16string path = u"rom:/data/Param/MotionParam/";
  // Widened through unsigned char, as a plain char above 0x7F could be sign-extended into a wrong
  // UTF-16 unit.
  for (char c : base) path.push_back(static_cast<unsigned char>(c));
  path += u".xbb";
  const Main::FileRPtr file = ParamFile::ReadWhole(path.c_str());
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes == nullptr) return {};
  // Copied out because the file handle is a local and is let go on return; the caller gets bytes
  // that don't depend on it.
  return std::vector<unsigned char>(bytes, bytes + file->FileSize());
}

}  // namespace

BattleCharacterResManager::BattleCharacterResManager(AnimationSource animations)
    : m_animations(std::move(animations)) {}

BattleCharacterResManager::~BattleCharacterResManager() = default;

std::string BattleCharacterResManager::ArchiveBase(const std::string& firstAnimation) {
  // The fifth character decides the length: "m0012_wait" has a digit there and gives "m0012",
  // while "m001_wait" has '_' and gives "m001". The size test comes first, so a name of four
  // characters or fewer is returned whole.
  const bool digit = firstAnimation.size() > 4 && std::isdigit(static_cast<unsigned char>(firstAnimation[4])) != 0;
  return firstAnimation.substr(0, digit ? 5 : 4);
}

std::string BattleCharacterResManager::MemberName(const std::string& animation, const std::string& base) {
  // The limit of 31 characters includes the ".mp", so a long name loses part of its extension: 30
  // characters plus ".mp" are cut to the name and the dot.
  std::string member = (animation + ".mp").substr(0, 31);
  // A variant model (a letter after the base) shares the members of its base model.
  if (!member.empty() && member[0] == 'm' && base.size() < member.size() && member[base.size()] != '_') {
    // With base "m001", "m001b_walk.mp" has 'b' at index 4 and becomes "m001_walk.mp";
    // "m001_walk.mp" has '_' there and is kept. Only one character is removed.
    member.erase(base.size(), 1);
  }
  return member;
}

std::vector<MOTPRM> BattleCharacterResManager::MotionBlockFromArchive(const void* archive, std::size_t size,
                                                                      const std::vector<std::string>& members) {
  // Sized by the names, not by what the archive holds, so an unreadable archive still gives a
  // block of the full length and the indices keep matching the animations.
  std::vector<MOTPRM> block(members.size(), MOTPRM{});
  const Vop::Xbb reader(archive, size);
  if (reader.Data() == nullptr) return block;
  for (std::size_t i = 0; i < members.size(); ++i) block[i] = readMember(reader, members[i]);
  return block;
}

std::vector<MOTPRM> BattleCharacterResManager::ReadMotionBlock(const std::vector<std::string>& animations) {
  if (animations.empty()) return {};
  // The first animation names the archive for the whole model; the same base is then used to find
  // the variant letter in each of the other names.
  const std::string base = ArchiveBase(animations.front());
  std::vector<std::string> members;
  members.reserve(animations.size());
  for (const std::string& a : animations) members.push_back(MemberName(a, base));
  const std::vector<unsigned char> bytes = readArchive(base);
  return MotionBlockFromArchive(bytes.data(), bytes.size(), members);
}

std::vector<MOTPRM> BattleCharacterResManager::ReadCustomMotionBlock(const std::string& name) {
  std::vector<std::string> members;
  for (int k = 0; k < kCustomMotionNum; ++k) {
    char member[64];
    // For k from 0 to 4 the suffixes are "_00.mp" to "_04.mp"; custom models take these fixed
    // names in place of animation names.
    std::snprintf(member, sizeof member, "%s_%02d.mp", name.c_str(), k);
    members.emplace_back(member);
  }
  const std::vector<unsigned char> bytes = readArchive(name);
  return MotionBlockFromArchive(bytes.data(), bytes.size(), members);
}

BattleCharacterResManager::AnimationSource BattleCharacterResManager::FromResources(Resource::Manager* resources) {
  // The callable keeps the raw pointer, so the resource manager must outlive the object that holds
  // it.
  return [resources](int chrId) {
    std::vector<std::string> names;
    if (resources == nullptr) return names;
    char folder[Resource::Manager::kPathBufferSize];
    CharacterID::ModelPath<sizeof folder>(chrId, folder);
    const std::string name = CharacterID::ModelName(chrId);
    // A setting that fails to load or is of another type becomes null in the cast, and the caller
    // sees an empty list.
    const auto setting = std::dynamic_pointer_cast<Resource::ModelSettingAnalysis>(
        resources->loadSetting(getResourceSetting(chrId), folder, name.c_str(), ".json"));
    if (!setting) return names;
    resources->loadAnimationsFromModelSetting(*setting);
    for (const auto& a : setting->animList.lists) names.push_back(a.name);
    return names;
  };
}

bool BattleCharacterResManager::Read(int chrId, bool withParams) {
  if (!validId(chrId)) return false;
  const std::size_t id = static_cast<std::size_t>(chrId);
  // Only the step from 0 to 1 goes on to load. The withParams of that first reference therefore
  // decides whether the id has a block; later calls just raise the count.
  if (m_refs[id]++ != 0) return true;
  // Asked even when withParams is false, since the source made by FromResources also loads the
  // animations as it collects their names.
  const std::vector<std::string> animations = m_animations ? m_animations(chrId) : std::vector<std::string>{};
  if (!withParams) return true;
  if (CharacterID::IsMonster(chrId) != 0) {
    // A model without animations has no motions to describe.
    if (!animations.empty()) m_blocks[id] = std::make_unique<std::vector<MOTPRM>>(ReadMotionBlock(animations));
  } else if (CharacterID::IsCustomMonsterAnimation(chrId) != 0) {
    m_blocks[id] = std::make_unique<std::vector<MOTPRM>>(ReadCustomMotionBlock(CharacterID::ModelName(chrId)));
  }
  return true;
}

bool BattleCharacterResManager::Release(int chrId) {
  if (!validId(chrId)) return false;
  const std::size_t id = static_cast<std::size_t>(chrId);
  // Releasing an id that has no reference changes nothing and still returns true, and the count
  // can't go below zero.
  if (m_refs[id] == 0) return true;
  if (--m_refs[id] == 0) m_blocks[id].reset();
  return true;
}

void BattleCharacterResManager::Exit() {
  // Frees the blocks whatever their counts; clearing the counts with them makes the next Read of
  // an id load again.
  for (int id = kIdNum - 1; id >= 0; --id) m_blocks[static_cast<std::size_t>(id)].reset();
  m_refs.fill(0);
}

int BattleCharacterResManager::RefCount(int chrId) const {
  return validId(chrId) ? m_refs[static_cast<std::size_t>(chrId)] : 0;
}

const MOTPRM* BattleCharacterResManager::GetMotionParam(int chrId, int motion) const {
  if (!validId(chrId)) return nullptr;
  const auto& block = m_blocks[static_cast<std::size_t>(chrId)];
  // The sign is tested before the cast, which would turn a negative motion into a huge index. The
  // pointer returned lies inside the block and is good until the last Release of the id or Exit.
  if (!block || motion < 0 || static_cast<std::size_t>(motion) >= block->size()) return nullptr;
  return &(*block)[static_cast<std::size_t>(motion)];
}
