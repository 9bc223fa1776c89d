/*
 * Builds the result banner and the posed 3D player figure inside it. One row of kTypes per result
 * type links the table key, scene nodes, clip and motion, and the lookups go through namesOf,
 * which rejects a bad type. Creating a figure reads the constant table into the shared
 * g_figureTable, from which the camera, place and rotation are taken. The banner then sets the
 * figure to the held frame on each update callback, while play starts the banner's own clip
 * separately.
 */
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "Corvane/Menu/Base.h"
#include "Base/DataFileReport.h"
#include "Base/Exception.h"
#include "Script/ConstRes.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace Result {
namespace {

// One result type's names. The strings must match the table keys, scene nodes and clips letter for
// letter, so "node_amine" and "node_anime" are not interchangeable.
struct TypeNames {
  const char* key;
  const char* root;
  const char* figureParent;
  const char* clip;
  int motion;
};

// Indexed directly by eDispType, so the rows must keep the enum's order. Win and mission success
// share motion 37, lose and mission failure share 39.
constexpr TypeNames kTypes[eDispType_Num] = {
    {"win", "node_img_win", "node_img_anime01", "i_youwin", 37},
    {"lose", "node_img_lose", "node_img_anime02", "i_youlose", 39},
    {"mission_success", "node_img_success", "node_amine", "i_quest_success", 37},
    {"mission_failure", "node_img_failed", "node_amine", "i_quest_failed", 39},
    {"draw", "node_img_draw", "node_anime", "i_draw", 52},
};

const TypeNames& namesOf(eDispType type) {
  if (type < 0 || type >= eDispType_Num) throw std::out_of_range("banner type " + std::to_string(type));
  return kTypes[type];
}

// The last figure's table values: every figure holds the frame read here.
struct FigureTable {
  Vop::Mobile::Vector3 eye;
  Vop::Mobile::Vector3 target;
  std::array<float, 6> model{};
};
// Shared by the whole program and overwritten by each figure made. Only model[0], the held frame,
// is read after creation, so a new figure also changes the frame of older ones still being
// updated.
FigureTable g_figureTable;

// An index past the array's end gives 0. A float reading of 0 falls back to the integer reading,
// so an entry that reads only as an integer still counts.
float floatAt(const Vop::ConstRes& table, const std::string& name, int index) {
  if (index >= table.SizeOfArray(name.c_str())) return 0.0f;
  const float f = table.FloatFromArray(name.c_str(), index);
  return f != 0.0f ? f : static_cast<float>(table.IntFromArray(name.c_str(), index));
}

Vop::Mobile::Vector3 vectorAt(const Vop::ConstRes& table, const std::string& name) {
  return Vop::Mobile::Vector3(floatAt(table, name, 0), floatAt(table, name, 1), floatAt(table, name, 2));
}

void readTable(eDispType type, ViewPlayer::AVATARID hero) {
  // Cleared first, so an unreadable table leaves zeros (frame 0, eye, target and figure at the
  // origin) and not the values of the previous figure.
  g_figureTable = FigureTable{};
  std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync(OnResultPlayer::kTablePath, 0);
  Vop::ConstRes table;
  if (!file || file->result() != Tovix2dEx::FileR::kSucceeded || file->buf() == nullptr || file->bufSize() <= 0 ||
      !table.Load(file->buf(), static_cast<std::size_t>(file->bufSize()))) {
    Vop::ReportDataFile(OnResultPlayer::kTablePath, "cannot be read as a constant table");
    return;
  }
  // The key is the prefix of the array names: "win" reads "win_camera_eye", "win_camera_target"
  // and "win_model_param".
  const std::string key = namesOf(type).key;
  g_figureTable.eye = vectorAt(table, key + "_camera_eye");
  g_figureTable.target = vectorAt(table, key + "_camera_target");
  const std::string params = key + "_model_param";
  for (int i = 0; i < 6; ++i) {
    // Heroes lie one after another in steps of seven, of which the first six are read: hero 0
    // takes entries 0 to 5, hero 1 takes 7 to 12.
    g_figureTable.model[static_cast<std::size_t>(i)] = floatAt(table, params, hero * OnResultPlayer::kParamsPerHero + i);
  }
}

class WinLoseSuccessFailedImpl final : public WinLoseSuccessFailed {
public:
  WinLoseSuccessFailedImpl(eDispType type, ViewPlayer::AVATARID hero, unsigned char outfit)
      : m_type(type), m_hero(hero), m_outfit(outfit) {
    // Both calls are made only for their range checks: a bad type or hero throws here, before the
    // scene is initialised.
    namesOf(type);
    ViewPlayer::heroName(hero);
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    Corvane::Menu::Base::setupRootNode(tree, true);
    const TypeNames& names = namesOf(m_type);
    tovix2d::Node& root = Tovix2dEx::child(tree, names.root);
    // The figure parent is searched below the type's own root because both mission types use the
    // same parent name.
    tovix2d::Node* parent = Tovix2dEx::findChild(root, names.figureParent);
    tovix2d::Node* chara = parent != nullptr ? Tovix2dEx::findChild(*parent, "node_chara") : nullptr;
    // The figure's view takes the size of "node_chara". Without that node the banner has no figure
    // and getFigure returns null.
    if (chara != nullptr) m_figure = OnResultPlayer::create(m_type, m_hero, m_outfit, chara->getContentSize());
    for (int t = 0; t < eDispType_Num; ++t) {
      tovix2d::Node& other = Tovix2dEx::child(tree, kTypes[t].root);
      // Only the root of this banner's type stays visible.
      other.setVisible(t == m_type);
    }
    if (chara != nullptr && m_figure) chara->addChild(m_figure.get());
  }

  void updateCallback(float /*dt*/) override {
    // Setting the same frame again on each callback holds the pose, whatever motion is attached.
    if (m_figure) m_figure->updateCharacterAnimationFrame();
  }

  void play() override {
    const TypeNames& names = namesOf(m_type);
    tovix2d::Node* root = Tovix2dEx::findChild(nodeTree(), names.root);
    tovix2d::Node* parent = root != nullptr ? Tovix2dEx::findChild(*root, names.figureParent) : nullptr;
    // On this return m_clip keeps its value, so before a first successful play isAnimationEnd
    // stays false and the time stays 0.
    if (parent == nullptr || animationManager() == nullptr) return;
    m_clip = animationManager()->playAnimationClip(parent, names.clip);
  }
  bool isAnimationEnd() const override { return m_clip && m_clip->isEnded(); }
  float getAnimationTime() const override { return m_clip ? m_clip->elapsed() : 0.0f; }

  eDispType getDispType() const override { return m_type; }
  OnResultPlayer* getFigure() const override { return m_figure.get(); }

private:
  eDispType m_type;
  ViewPlayer::AVATARID m_hero;
  unsigned char m_outfit;
  tovix2d::RefPtr<OnResultPlayer> m_figure;
  tovix2d::RefPtr<creator::AnimateClip> m_clip;
};

}  // namespace

const char* OnResultPlayer::tableKey(eDispType type) { return namesOf(type).key; }
int OnResultPlayer::motionOf(eDispType type) { return namesOf(type).motion; }
// Entry 0 of the model parameters; 0 until a table has been read.
float OnResultPlayer::heldFrame() { return g_figureTable.model[0]; }

OnResultPlayer::OnResultPlayer(const DispParam& disp, const CameraParam& camera, const ViewParam& view)
    : OnMenuBase(disp, camera, view) {}

tovix2d::RefPtr<OnResultPlayer> OnResultPlayer::create(eDispType type, ViewPlayer::AVATARID hero, unsigned char outfit,
                                                        const tovix2d::Size& size) {
  // Checked before readTable, so a bad type or hero throws without disturbing the shared values
  // that existing figures use.
  namesOf(type);
  ViewPlayer::heroName(hero);
  readTable(type, hero);
  const std::array<float, 6>& m = g_figureTable.model;
  DispParam disp;
  disp.hero = hero;
  disp.outfit = outfit;
  // Of the six parameters, 0 is the held frame, 1 and 2 the x and y rotation in degrees, and 3 to
  // 5 the position.
  disp.position = Vop::Mobile::Vector3(m[3], m[4], m[5]);
  disp.rotation = Vop::Mobile::Vector3(m[1], m[2], 0.0f);
  CameraParam camera;
  camera.eye = g_figureTable.eye;
  camera.target = g_figureTable.target;
  camera.cameraMask = 128;
  camera.kind = 2;
  ViewParam view;
  // 45 degrees in radians, about 0.785, since the camera's perspective takes radians.
  view.fieldOfView = 45.0f * 3.14159265358979f / 180.0f;
  view.nearPlane = 0.1f;
  view.farPlane = 5000.0f;
  view.depthLevel = 20.0f;
  view.depthRange = 0.1f;
  view.size = size;
  tovix2d::RefPtr<OnResultPlayer> p = tovix2d::adoptRef<OnResultPlayer>(new OnResultPlayer(disp, camera, view));
  // The constructor has already loaded the model, so the motion can be attached here; without a
  // model this call does nothing.
  p->changeCharacterAnimation(motionOf(type));
  VOP_THROW_IF(!p->init(), "");
  return p;
}

void OnResultPlayer::updateCharacterAnimationFrame() { setCharacterAnimationFrame(heldFrame()); }

const char* WinLoseSuccessFailed::rootNodeOf(eDispType type) { return namesOf(type).root; }
const char* WinLoseSuccessFailed::figureParentOf(eDispType type) { return namesOf(type).figureParent; }
const char* WinLoseSuccessFailed::clipOf(eDispType type) { return namesOf(type).clip; }

tovix2d::RefPtr<WinLoseSuccessFailed> WinLoseSuccessFailed::create(eDispType type, ViewPlayer::AVATARID hero,
                                                                   unsigned char outfit) {
  return Tovix2dEx::createNode<WinLoseSuccessFailedImpl, WinLoseSuccessFailed>(type, hero, outfit);
}

}  // namespace Result
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
