/*
 * Shows one animated event picture at a time: a scene file, its sprite sheets and one clip on one
 * node. Two tables turn the group number into files and the animation number into a node and clip.
 * Load fetches the files, StartAnim hangs the node under a parent and starts the clip, and
 * IsAnimEnd tells when it is over. m_group remembers whose sheets Clear must remove.
 */
#include "OldMenu/AnimationPicture.h"

#include <array>
#include <string>

#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

constexpr const char* kSceneFolder = "2D/scene/event/";
constexpr const char* kSheetFolder = "2D/texture_pack/event/";

struct Group {
  const char* scene;
  // Unnamed places are null, and Load and Clear stop at the first one, so a gap would hide the
  // names after it.
  std::array<const char*, 12> sheets;
};

// A group's sheets are its leading names.
const Group kGroups[AnimationPicture::kGroupNum] = {
    {"kz_event_quest_start.ccreator", {"kz_event_quest_start.plist"}},
    {"kz_event_to_be_continue.ccreator", {"kz_event_to_be_continue.plist"}},
    {"kz_event_op_credit.ccreator", {"kz_event_op_credit.plist"}},
    {"kz_event_op_title.ccreator", {"kz_event_op_title.plist"}},
    {"kz_event_demo173_eyo.ccreator", {"kz_event_demo173_eyo.plist"}},
    {"kz_event_demo173_vuse.ccreator", {"kz_event_demo173_vuse.plist"}},
    {"kz_event_demo370_01_eyo.ccreator", {"kz_event_demo370_eyo.plist", "kz_event_demo370_common.plist"}},
    {"kz_event_demo370_01_vuse.ccreator", {"kz_event_demo370_vuse.plist", "kz_event_demo370_common.plist"}},
    {"kz_event_demo370_02.ccreator", {"kz_event_demo370_common.plist"}},
    {"kz_event_demo370_03_eyo.ccreator", {"kz_event_demo370_eyo.plist", "kz_event_demo370_common.plist"}},
    {"kz_event_demo370_03_vuse.ccreator", {"kz_event_demo370_vuse.plist", "kz_event_demo370_common.plist"}},
    {nullptr, {}},
    {"kz_event_demo370_06.ccreator", {"kz_event_demo370_common.plist"}},
};

struct Anim {
  const char* node;
  const char* clip;
};

// Indexed by the number given to Load. A row is not tied to a group, so the caller has to pass a
// pair that belongs together; a null node plays nothing.
const Anim kAnims[AnimationPicture::kAnimNum] = {
    {"node_qst", "i_event_quest_start"},
    {"node_demo", "i_event_to_be_continue"},
    {"op_credit_01", "i_event_op_credit"},
    {"op_credit_02", "i_event_op_credit"},
    {"op_credit_03", "i_event_op_credit"},
    {"op_credit_04", "i_event_op_credit"},
    {"node_title", "i_event_op_title"},
    {"node_demo", "i_event_demo173"},
    {"node_demo", "i_event_demo173"},
    {"node_demo", "i_event_demo370"},
    {"node_demo", "i_event_demo370"},
    {"node_demo", "i_event_demo370"},
    {"node_demo", "i_event_demo370"},
    {"node_demo", "i_event_demo370"},
    {nullptr, nullptr},
    {"node_demo", "i_event_demo370_fin"},
};

constexpr int kCreditGroup = 2;
constexpr int kFirstCredit = 2;
constexpr int kLastCredit = 5;

bool validGroup(int group) { return group >= 0 && group < AnimationPicture::kGroupNum; }
bool validAnim(int number) { return number >= 0 && number < AnimationPicture::kAnimNum; }

}  // namespace

AnimationPicture::~AnimationPicture() { Clear(); }

void AnimationPicture::Load(int group, int number) {
  // The old group goes first: groups 6 and 7 share kz_event_demo370_common.plist, and clearing
  // after the new sheets were added would remove it again.
  Clear();
  m_group = group;
  m_number = number;
  if (group == kEmptyGroup || !validGroup(group) || !validAnim(number)) return;
  const Group& g = kGroups[group];
  for (const char* sheet : g.sheets) {
    if (sheet == nullptr || *sheet == '\0') break;
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(kSheetFolder) + sheet);
  }
  m_node = EventHelper::create((std::string(kSceneFolder) + g.scene).c_str());
  if (group == kCreditGroup) {
    for (int n = kFirstCredit; n <= kLastCredit; ++n) {
      // The four credit nodes are looked up in one scene: number 3 shows op_credit_02 and hides
      // the others, and a number outside 2 to 5 hides them all.
      if (tovix2d::Node* credit = m_node->findChild(kAnims[n].node)) credit->setVisible(n == number);
    }
  }
}

void AnimationPicture::StartAnim(tovix2d::Node* parent) {
  if (m_node == nullptr) return;
  // A node that already has a parent is not added again, so a second call only requests the clip
  // anew.
  if (parent != nullptr && m_node->getParent() == nullptr) {
    parent->addChild(m_node.get(), -1);
    // A scene is the screen itself; a node below it gets the picture fitted onto it.
    if (dynamic_cast<tovix2d::Scene*>(parent) == nullptr) Tovix2dEx::adjustPosition(*m_node);
  }
  if (validAnim(m_number) && kAnims[m_number].node != nullptr) {
    m_node->playAnimation(kAnims[m_number].node, kAnims[m_number].clip);
  }
}

void AnimationPicture::PauseAnim(bool pause) {
  if (m_node != nullptr) m_node->pauseAnimation(pause);
}

// With no node it answers true, so a wait on group 11 ends at once.
bool AnimationPicture::IsAnimEnd() const { return m_node == nullptr || m_node->isAnimationEnd(); }

void AnimationPicture::releaseNode() {
  if (m_node == nullptr) return;
  m_node->removeFromParent();
  m_node = nullptr;
}

void AnimationPicture::Clear() {
  if (validGroup(m_group)) {
    for (const char* sheet : kGroups[m_group].sheets) {
      if (sheet == nullptr || *sheet == '\0') break;
      tovix2d::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(std::string(kSheetFolder) + sheet);
    }
  }
  releaseNode();
  // Forgetting the group keeps a second Clear, such as the destructor's, from removing the same
  // sheets again.
  m_group = -1;
}

void AnimationPicture::Reset() {
  // With the group forgotten, a later Clear leaves its sheets in the cache too.
  m_group = -1;
  m_number = -1;
  releaseNode();
}

void AnimationPicture::SetVisible(bool /*visible*/) {}
