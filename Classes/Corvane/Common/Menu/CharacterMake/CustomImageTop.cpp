/*
 * Runs the 3D stage of the maker: three image models before the main camera, and three zoom copies
 * off to the side that a second camera draws into a texture. onCreate builds cameras, light, rooms
 * and models and reads the placement table, so it has to come before any mode is set. A mode then
 * decides which models show and where, and onUpdate drives them frame by frame. The models hold
 * the records, and the record calls go to the image under m_cursor. The shuffle methods fill
 * records at random and spare the images marked as kept.
 */
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "App/StaticInstance.h"
#include "Base/DataFileReport.h"
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Screen.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynRnd.h"
#include "Graphics/BlurManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Math/Random.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/MathAngle.h"
#include "Mobile/ModelBasic.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Script/ConstRes.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace {

using Vop::Mobile::Vector3;

// Both cameras carry this flag, and the lights and the fog get the same mask, so they have to
// change together.
constexpr unsigned short kCameraMask = 2;
constexpr float kFovDegrees = 25.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 10000.0f;
constexpr float kDepthLevel = 100.0f;
constexpr float kDepthRange = 0.4f;
constexpr float kFogFov = 30.0f;
constexpr float kFogEndOffset = 2.0f;
constexpr float kBgScale = 3.7f;
constexpr float kBgDepth = -300.0f;
const Vector3 kCameraPosition(0.0f, 0.0f, 90.0f);
const Vector3 kCameraTarget(0.0f, 0.0f, 0.0f);
// Where image models wait out of sight in the background-only display.
const Vector3 kBgPlaces[3] = {Vector3(-22.0f, -200.0f, -15.0f), Vector3(0.0f, -200.0f, -15.0f),
                              Vector3(22.0f, -200.0f, -15.0f)};
const Vector3 kHidden(0.0f, -300.0f, 0.0f);

// Image 0 offers body types 0 and 4, image 1 types 5 and 3, image 2 types 1 and 2.
constexpr std::array<std::array<int, 2>, 3> kImageKinds = {{{0, 4}, {5, 3}, {1, 2}}};

// Fills out row by row from a flat array: row r, column c is value r * W + c, so with W 2 row 3,
// column 1 is value 7. A short array is reported once and read as far as it goes, and surplus
// numbers are ignored.
template <std::size_t W>
void readArray(const Vop::ConstRes& table, const char* name, std::array<std::array<float, W>, CustomImageTop::kRows>& out,
               const char* fileName) {
  const int size = table.SizeOfArray(name);
  const int needed = static_cast<int>(W) * CustomImageTop::kRows;
  if (size < needed) {
    Vop::ReportDataFile(fileName, std::string("array \"") + name + "\" holds " + std::to_string(size < 0 ? 0 : size) +
                                      " of " + std::to_string(needed) + " numbers; the missing rows read as zeros");
  }
  for (int r = 0; r < CustomImageTop::kRows; ++r) {
    for (std::size_t c = 0; c < W; ++c) {
      const int i = r * static_cast<int>(W) + static_cast<int>(c);
      float v = 0.0f;
      if (i < size) {
        v = table.FloatFromArray(name, i);
        // A zero from the float read may be a number stored as an integer, so the integer read
        // gets a try. A true zero stays zero either way.
        if (v == 0.0f) v = static_cast<float>(table.IntFromArray(name, i));
      }
      out[static_cast<std::size_t>(r)][c] = v;
    }
  }
}

// The row of a body type: its display index, 0 for a kind out of range.
std::size_t rowOf(int kind) {
  const int d = CustomUtil::GetSelectType(kind);
  return d < 0 ? 0 : static_cast<std::size_t>(d);
}

Vop::Mobile::Base::CameraBase* viewOf(const std::unique_ptr<Vop::Mobile::CameraStereo>& camera) {
  return camera ? camera->GetCamera() : nullptr;
}

// Both ends are included, which the index arithmetic in setShuffleParam relies on.
int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Vop::Random::Corvane::engine()); }

void makeCamera(Vop::Mobile::CameraStereo& camera, float aspect, const Vector3& position, const Vector3& target) {
  Vop::Mobile::Base::CameraBase* c = camera.GetCamera();
  c->SetPerspective(kFovDegrees * Vop::Mobile::Math::kDeg2Rad, aspect, kNear, kFar);
  camera.SetDepthLevel(kDepthLevel);
  camera.SetDepthRange(kDepthRange);
  c->SetPosition(position);
  c->SetTarget(target);
  if (tovix2d::Camera* engine = c->GetEngineCamera()) engine->setCameraFlagBits(kCameraMask);
}

}  // namespace

// A failure is not passed on to the caller: an unreadable table is reported and a default one
// returned, so the stage can still run.
CustomImageTop::CameraTable CustomImageTop::readCameraTable(const void* text, std::size_t size, const char* fileName) {
  CameraTable t;
  Vop::ConstRes table;
  if (text == nullptr || size == 0 || !table.Load(text, size)) {
    Vop::ReportDataFile(fileName, "cannot be read as a constant table; every placement reads zeros");
    return t;
  }
  readArray(table, "SingleDisp", t.single, fileName);
  readArray(table, "TripleDisp", t.triple, fileName);
  readArray(table, "ZoomDisp", t.zoom, fileName);
  return t;
}

// An image outside 0 to 2 throws; a negative one turns into a huge index and throws as well.
std::array<int, 2> CustomImageTop::imageKinds(int image) { return kImageKinds.at(static_cast<std::size_t>(image)); }

std::shared_ptr<CustomImageTop> CustomImageTop::create() { return std::make_shared<CustomImageTop>(); }

CustomImageTop::CustomImageTop() = default;

// The order matters. Nodes and models leave the root while it still exists, the blur test needs
// m_camera, and the root and the cameras go last because the rest was built on them.
CustomImageTop::~CustomImageTop() {
  if (m_zoomTexture && m_zoomTexture->getParent() != nullptr) m_zoomTexture->removeFromParent();
  m_zoomTexture = nullptr;
  for (const tovix2d::RefPtr<tovix2d::Node>& n : m_attached) {
    if (n && n->getParent() != nullptr) n->removeFromParent();
  }
  m_attached.clear();
  for (auto* models : {&m_images, &m_zooms}) {
    for (std::unique_ptr<CustomModel>& m : *models) {
      if (m && m_root) m->detachModel(m_root.get());
      m.reset();
    }
  }
  for (tovix2d::RefPtr<Vop::Mobile::ModelBasic>& bg : m_bg) {
    if (bg && bg->getParent() != nullptr) bg->removeFromParent();
    bg = nullptr;
  }
  // The blur manager is shared, so it is finalised only if its history still uses this stage's
  // camera. The render tree below gives up its 3D root under the same kind of test.
  if (BlurManager* blur = StaticInstance::mBlurManager.get(); blur != nullptr && m_camera) {
    const Tovix2dEx::RenderTextureHistory* history = blur->GetRenderTextureHistory();
    if (history != nullptr && &history->camera() == m_camera->GetCamera()->GetEngineCamera()) blur->Finalize();
  }
  m_touch.reset();
  m_zoomTouch.reset();
  if (StaticInstance::mSceneRenderTree && m_root && m_root->getParent() == StaticInstance::mSceneRenderTree.get()) {
    StaticInstance::mSceneRenderTree->remove3DRoot();
  }
  if (m_root && m_root->getParent() != nullptr) m_root->removeFromParent();
  m_root = nullptr;
  m_camera.reset();
  m_zoomCamera.reset();
}

// The steps depend on each other: cameraInit needs m_root, and the rooms and models are attached
// with the fog and cameras made before them. The stage starts in the background mode with its
// models hidden and its input off.
bool CustomImageTop::onCreate(tovix2d::Node& node, float tapLimit) {
  m_root = Tovix2dEx::createNode<GfxRenderRoot>();
  cameraInit();
  lightInit();
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  for (std::size_t i = 0; i < m_bg.size() && res != nullptr; ++i) {
    const auto setting = std::dynamic_pointer_cast<const Resource::ModelSettingAnalysis>(
        res->loadSetting(Resource::OBJECT, kBgFolder, kBgName, ".json"));
    if (setting) res->loadAnimationsFromModelSetting(*setting);
    m_bg[i] = Vop::Mobile::ModelBasic::create(res, Resource::OBJECT, kBgFolder, kBgName);
    // A room that cannot be created leaves its place null and the stage goes on without it.
    if (!m_bg[i]) continue;
    m_bg[i]->setScale(kBgScale, kBgScale, kBgScale);
    m_bg[i]->setPosition3D(tovix2d::Vec3(i == 0 ? 0.0f : kZoomOffset, 0.0f, kBgDepth));
    m_root->Attach(m_bg[i].get());
    m_bg[i]->attachEnv(m_fog.get(), viewOf(i == 0 ? m_camera : m_zoomCamera));
  }
  // A model is drawn through the view of the camera it is attached with, whichever camera
  // visits it: the zoom models and their room belong to the zoom camera.
  for (auto* models : {&m_images, &m_zooms}) {
    Vop::Mobile::Base::CameraBase* camera = viewOf(models == &m_images ? m_camera : m_zoomCamera);
    for (std::unique_ptr<CustomModel>& m : *models) {
      m = CustomModel::create();
      m->onCreate(m_root.get(), m_fog.get(), camera);
      m->setEnableRotate(false);
      m->setVisible(false);
    }
  }
  loadCameraParam();
  m_mode = eMode_Bg;
  m_modeChanged = false;
  setBgParam();
  viewCameraUpdate();
  m_touch = ViewPlayer::TouchController::create(node, tapLimit);
  setEnableInputNode(false);
  return true;
}

void CustomImageTop::cameraInit() {
  m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
  makeCamera(*m_camera, Screen::get3DViewAspect(), kCameraPosition, kCameraTarget);
  m_root->SetCamera(m_camera->GetCamera());
  if (StaticInstance::mSceneRenderTree) StaticInstance::mSceneRenderTree->add3DRoot(m_root.get());
  if (StaticInstance::mBlurManager) StaticInstance::mBlurManager->Initialize(*m_camera->GetCamera());
  m_zoomCamera = std::make_unique<Vop::Mobile::CameraStereo>();
  // Position and target get the same shift, so the zoom camera looks the same way as the main one,
  // but kZoomOffset to the side, where placeZoom puts the copies.
  const Vector3 shift(kZoomOffset, 0.0f, 0.0f);
  makeCamera(*m_zoomCamera, static_cast<float>(kZoomWidthPixels) / static_cast<float>(kZoomHeightPixels),
             kCameraPosition + shift, kCameraTarget + shift);
  if (tovix2d::Camera* engine = m_zoomCamera->GetCamera()->GetEngineCamera()) {
    // A camera of the root as well, so that it draws the zoom models into its texture.
    m_root->SetCamera(*engine);
    m_zoomTexture = Tovix2dEx::RenderTextureHistory::create(kZoomWidthPixels, kZoomHeightPixels, *engine, 1,
                                                            tovix2d::Texture2D::PixelFormat::RGB888,
                                                            tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    // The texture hangs on the running scene and not on m_root, so the destructor has to take it
    // off separately.
    if (tovix2d::Scene* running = tovix2d::Director::getInstance()->getRunningScene()) running->addChild(m_zoomTexture.get());
  }
}

void CustomImageTop::lightInit() {
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  if (res == nullptr) return;
  res->loadSetting(Resource::ENV, kEnvironment);
  m_env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->searchSettingAnalysisPtr(Resource::ENV, kEnvironment));
  if (!m_env) return;
  const auto add = [this](tovix2d::Node* n) {
    if (n == nullptr) return;
    n->setCameraMask(kCameraMask);
    m_root->addChild(n);
    // The destructor takes the lights and the fog off the root through this list.
    m_attached.emplace_back(n);
  };
  m_lightSet = Vop::Mobile::Base::LightSet::Create(&m_env->light);
  if (m_lightSet) {
    add(m_lightSet->GetAmbient());
    for (int i = 0; i < m_lightSet->GetDirectionNum(); ++i) add(m_lightSet->GetDirection(i));
  }
  m_fog = Vop::Mobile::Base::FogBase::create(&m_env->fog, 0);
  if (!m_fog) return;
  m_fog->fieldOfView = kFogFov;
  m_fog->endOffset = kFogEndOffset;
  m_fog->cameraMask = kCameraMask;
  add(m_fog.get());
}

void CustomImageTop::loadCameraParam() {
  std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync(kCameraTablePath, 0);
  const bool read = file && file->result() == Tovix2dEx::FileR::kSucceeded && file->buf() != nullptr && file->bufSize() > 0;
  // A failed read is passed on as null and size 0, so the report comes from readCameraTable and
  // m_table is replaced in either case.
  m_table = readCameraTable(read ? file->buf() : nullptr, read ? static_cast<std::size_t>(file->bufSize()) : 0,
                            kCameraTablePath);
}

// The time step is the director's set frame interval, not a measured time. The touch controllers
// move on after the models have read them, so images that share m_touch see the same state within
// a frame.
void CustomImageTop::onUpdate() {
  const float dt = tovix2d::Director::getInstance()->getAnimationInterval();
  const bool triple = m_mode == eMode_Triple;
  for (std::size_t i = 0; i < m_images.size(); ++i) {
    CustomModel& image = *m_images[i];
    CustomModel& zoom = *m_zooms[i];
    bool zoomInput = false;
    // An image and its zoom copy wait for each other: as long as either still has to change its
    // model, neither is forced over here and neither takes touches.
    if (image.mustChangeModel() || zoom.mustChangeModel()) {
      image.onUpdate(m_root.get(), m_touch.get(), false);
    } else {
      if (triple) {
        image.forceSwitch();
        for (ViewPlayer::TouchController* t : m_imageTouches[i]) {
          if (t != nullptr) image.inputApply(*t);
        }
      }
      image.onUpdate(m_root.get(), m_touch.get(), true);
      // Visibility follows m_zoomIndex frame by frame; -1 matches no copy, so none shows.
      zoom.setVisible(static_cast<int>(i) == m_zoomIndex);
      if (triple) {
        zoom.forceSwitch();
        zoomInput = m_zoomTouch != nullptr;
      }
    }
    zoom.onUpdate(m_root.get(), zoomInput ? m_zoomTouch.get() : nullptr, zoomInput);
  }
  if (m_touch) m_touch->update(dt);
  for (const auto& list : m_imageTouches) {
    for (ViewPlayer::TouchController* t : list) {
      if (t != nullptr) t->update(dt);
    }
  }
  if (m_zoomTouch) m_zoomTouch->update(dt);
  if (m_bg[0]) {
    m_bg[0]->setScale(kBgScale, kBgScale, kBgScale);
    m_bg[0]->setPosition3D(tovix2d::Vec3(0.0f, 0.0f, kBgDepth));
  }
  viewCameraUpdate();
}

void CustomImageTop::viewCameraUpdate() {
  if (m_root) m_root->Update();
  const float dt = tovix2d::Director::getInstance()->getAnimationInterval();
  for (Vop::Mobile::CameraStereo* camera : {m_camera.get(), m_zoomCamera.get()}) {
    if (camera == nullptr) continue;
    camera->UpdateMatrix();
    camera->Update(dt);
  }
}

// Starts a mode afresh. The triple view gets new random records from base image 0, the cursor on
// image 0 and no keep marks. m_mode must be set before baseImage, because SingleShuffle places
// models according to it. The single mode is merely recorded here, and nothing is placed for it.
void CustomImageTop::setInitMode(eMode mode) {
  if (mode == eMode_Triple) {
    m_mode = mode;
    m_modeChanged = false;
    m_baseImage = 0;
    m_cursor = 0;
    baseImage(0);
    setTripleModelParam(true);
    return;
  }
  m_mode = mode;
  m_modeChanged = false;
  if (mode == eMode_Bg) setBgParam();
}

// Moves to another mode without drawing new records, and ends a zoom first. restore counts in the
// triple view alone, where the images go back to their saved records; the single view saves the
// records on entry instead.
void CustomImageTop::setChangeMode(eMode mode, bool restore) {
  m_modeChanged = true;
  m_mode = mode;
  m_zoomIndex = -1;
  switch (mode) {
    case eMode_Single:
      setSingleModelParam(getCustomData()->kind);
      break;
    case eMode_Triple:
      setTripleModelParam(false);
      for (std::size_t i = 0; i < m_images.size(); ++i) {
        CustomModel& image = *m_images[i];
        if (restore) image.setCustomData(image.getSaveCustomData());
        // setTripleModelParam has just shown all three. An image whose model still has to change,
        // as it may after a restore, is hidden again so that the outdated model is not seen.
        image.setVisible(!image.mustChangeModel());
        image.resetMotionView();
        m_zooms[i]->resetMotionView();
      }
      break;
    case eMode_Bg:
      setBgParam();
      break;
  }
}

// The record calls from here to forceSwitch act on the image under m_cursor alone, so
// setSelectCursor decides whose record is meant. The pointer returned here is writable.
CUSTOMMONSTER_PARAM* CustomImageTop::getCustomData() const { return getImageModel(m_cursor)->getCustomData(); }
void CustomImageTop::setCustomData(const CUSTOMMONSTER_PARAM* data) { getImageModel(m_cursor)->setCustomData(data); }
void CustomImageTop::setSaveCustomData() { getImageModel(m_cursor)->setSaveCustomData(); }
const CUSTOMMONSTER_PARAM* CustomImageTop::getSaveCustomData() const { return getImageModel(m_cursor)->getSaveCustomData(); }
bool CustomImageTop::isChangedFromOriginalData() const { return getImageModel(m_cursor)->isChangedFromSaveParam(); }
void CustomImageTop::forceSwitch() { getImageModel(m_cursor)->forceSwitch(); }

void CustomImageTop::setSelectCursor(int cursor) {
  // Throws before the assignment, so a bad cursor is never stored.
  if (cursor < 0 || cursor >= eImageModel_Num) throw std::out_of_range("stage cursor " + std::to_string(cursor));
  m_cursor = cursor;
}

void CustomImageTop::setKeepImage(int image, bool keep) { m_keep.at(static_cast<std::size_t>(image)) = keep; }

void CustomImageTop::baseImage(int image) {
  // Comes first because it throws on a bad image number, before any state has changed.
  const std::array<int, 2> kinds = imageKinds(image);
  m_baseImage = image;
  std::array<int, eImageModel_Num> choice{};
  for (int& c : choice) c = SynRnd_GetRand(2);
  // Images 0 and 1 are made to differ, so both body types appear: draws of 1, 1, 0 become 1, 0, 0,
  // which for base image 0 means types 4, 0, 0.
  if (choice[0] == choice[1]) choice[1] = 1 - choice[0];
  for (std::size_t i = 0; i < m_images.size(); ++i) {
    m_images[i]->getCustomData()->kind = static_cast<unsigned char>(kinds[static_cast<std::size_t>(choice[i])]);
  }
  const int d = SynRnd_GetRand(3);
  int e = SynRnd_GetRand(3);
  // d, e and f end up as 0, 1 and 2 in some order, so the three images get three different shuffle
  // types. If d and e are both 1, e moves to 2 and f is 3 - 1 - 2 = 0.
  if (e == d) e = (d + 1) % 3;
  const int f = 3 - d - e;
  SingleShuffle(static_cast<eShuffleType>(d), 0);
  SingleShuffle(static_cast<eShuffleType>(e), 1);
  SingleShuffle(static_cast<eShuffleType>(f), 2);
}

// Gives one image new parts and puts it in place. The kind is read and not drawn, so callers set
// it first. Same uses one variant and one colour for all four slots, Few then redraws two of them,
// and the remaining type draws all four.
void CustomImageTop::SingleShuffle(eShuffleType type, int model) {
  CustomModel& image = *getImageModel(model);
  CUSTOMMONSTER_PARAM* r = image.getCustomData();
  unsigned char before[4];
  std::memcpy(before, r->parts_id, sizeof before);
  r->character = 0;
  if (type == eShuffleType_Same || type == eShuffleType_Few) {
    const auto variant = static_cast<unsigned char>(SynRnd_GetRand(7));
    const auto colour = static_cast<unsigned char>(SynRnd_GetRand(12));
    for (int s = 0; s < 4; ++s) {
      r->no_parts[s] = 0;
      r->parts_id[s] = variant;
      r->parts_color[s] = colour;
    }
    if (type == eShuffleType_Few) setShuffleParam(r, 2);
  } else {
    setShuffleParam(r, 4);
  }
  CustomUtil::SetFixParameter(r);
  // The variants must not come out as they were: if they do, each moves on by one and 6 wraps to
  // 0, so 6, 6, 6, 6 becomes 0, 0, 0, 0. Colours do not count in this test.
  if (std::memcmp(before, r->parts_id, sizeof before) == 0) {
    for (unsigned char& p : r->parts_id) p = static_cast<unsigned char>((p + 1) % 7);
  }
  const std::size_t row = rowOf(r->kind);
  if (m_mode == eMode_Triple) {
    // The copy needs the record before placeZoom, which picks its row by the copy's own kind.
    m_zooms[static_cast<std::size_t>(model)]->setCustomData(r);
    placeZoom(model);
    placeTriple(model);
  } else {
    image.setTrans(Vector3(0.0f, m_table.single[row][0], m_table.single[row][1]));
    image.setRotate(Vector3());
  }
}

// Shuffles the variants, colours and slot numbers and takes them from the front, so redrawn slots
// never share a variant or a colour with each other. With slots 2, order 2, 0, variants 5, 1 and
// colours 9, 3, slot 2 gets 5 and 9 and slot 0 gets 1 and 3. The other slots keep their values.
void CustomImageTop::setShuffleParam(CUSTOMMONSTER_PARAM* record, int slots) {
  std::array<int, 7> variants{};
  std::array<int, 12> colours{};
  std::array<int, 4> order{};
  for (std::size_t i = 0; i < variants.size(); ++i) variants[i] = static_cast<int>(i);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<int>(i);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // An entry swaps with itself or a later one, and the last needs no swap, hence one round fewer
  // than there are entries. This makes all orders equally likely.
  for (int i = 0; i < 6; ++i) std::swap(variants[static_cast<std::size_t>(i)], variants[static_cast<std::size_t>(i + uniform(0, 6 - i))]);
  for (int i = 0; i < 11; ++i) std::swap(colours[static_cast<std::size_t>(i)], colours[static_cast<std::size_t>(i + uniform(0, 11 - i))]);
  for (int i = 0; i < 3; ++i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(i + uniform(0, 3 - i))]);
  for (int j = 0; j < slots && j < 4; ++j) {
    const auto s = static_cast<std::size_t>(order[static_cast<std::size_t>(j)]);
    record->parts_id[s] = static_cast<unsigned char>(variants[static_cast<std::size_t>(j)]);
    record->parts_color[s] = static_cast<unsigned char>(colours[static_cast<std::size_t>(j)]);
    record->no_parts[s] = 0;
  }
}

// Redraws the images without a keep mark. With three free this equals a new draw of the base
// image, and with none free nothing happens.
void CustomImageTop::shuffleParts() {
  std::vector<int> free;
  for (int i = 0; i < eImageModel_Num; ++i) {
    if (!m_keep[static_cast<std::size_t>(i)]) free.push_back(i);
  }
  const std::array<int, 2> kinds = imageKinds(m_baseImage);
  switch (free.size()) {
    case 3:
      baseImage(m_baseImage);
      break;
    case 1:
      getImageModel(free[0])->getCustomData()->kind = static_cast<unsigned char>(kinds[static_cast<std::size_t>(SynRnd_GetRand(2))]);
      SingleShuffle(static_cast<eShuffleType>(SynRnd_GetRand(3)), free[0]);
      break;
    case 2: {
      // Two free images get one body type each: if first is 1, the earlier image takes the second
      // type of the pair and the later image the first.
      const int first = SynRnd_GetRand(2);
      getImageModel(free[0])->getCustomData()->kind = static_cast<unsigned char>(kinds[static_cast<std::size_t>(first)]);
      getImageModel(free[1])->getCustomData()->kind = static_cast<unsigned char>(kinds[static_cast<std::size_t>(1 - first)]);
      SingleShuffle(eShuffleType_Same, free[0]);
      SingleShuffle(static_cast<eShuffleType>(SynRnd_GetBetweenRand(1, 2)), free[1]);
      break;
    }
    default:
      break;
  }
}

void CustomImageTop::setBgParam() {
  for (std::size_t i = 0; i < m_images.size(); ++i) {
    if (!m_images[i]) continue;
    // The images are moved away as well as hidden, so making one visible is not enough to bring it
    // into view; it has to be placed again.
    m_images[i]->setTrans(kBgPlaces[i]);
    m_images[i]->setVisible(false);
    m_zooms[i]->setVisible(false);
  }
}

// Returns position, then rotation. Columns 0 and 1 are the x of images 0 and 1, column 4 is a
// common height to which 2 or 3 is added, and 5 is the depth: with -5 in column 4 and 2 in column
// 2, image 0 stands at y -3. Images 0 and 1 share column 8 and turn by their own 6 or 7, while the
// third stands at x 0 and uses column 9.
std::pair<Vector3, Vector3> CustomImageTop::getCameraTripleToPattern(int kind, eImageModel model) const {
  const std::array<float, kTripleWidth>& t = m_table.triple[rowOf(kind)];
  switch (model) {
    case eImageModel_0:
      return {Vector3(t[0], t[4] + t[2], t[5]), Vector3(t[8], t[6], 0.0f)};
    case eImageModel_1:
      return {Vector3(t[1], t[4] + t[2], t[5]), Vector3(t[8], t[7], 0.0f)};
    default:
      return {Vector3(0.0f, t[4] + t[3], t[5]), Vector3(t[9], 0.0f, 0.0f)};
  }
}

void CustomImageTop::placeTriple(int i) {
  CustomModel& image = *getImageModel(i);
  const auto place = getCameraTripleToPattern(image.getCustomData()->kind, static_cast<eImageModel>(i));
  image.setTrans(place.first);
  image.setRotate(place.second);
}

void CustomImageTop::placeZoom(int i) {
  CustomModel& zoom = *getZoomModel(i);
  const std::size_t row = rowOf(zoom.getCustomData()->kind);
  zoom.setTrans(Vector3(kZoomOffset, m_table.zoom[row][0], m_table.zoom[row][1]));
  zoom.setRotate(Vector3());
}

void CustomImageTop::placeSingle(int i, int kind) {
  CustomModel& image = *getImageModel(i);
  const std::size_t row = rowOf(kind);
  image.setTrans(Vector3(0.0f, m_table.single[row][0], m_table.single[row][1]));
  image.setRotate(Vector3());
}

// clear drops the keep marks, as a fresh start needs and a mere change of mode does not. The
// shared input node goes off, since images have their own controllers in this view.
void CustomImageTop::setTripleModelParam(bool clear) {
  for (int i = 0; i < eImageModel_Num; ++i) {
    CustomModel& image = *getImageModel(i);
    placeTriple(i);
    image.setEnableRotate(true);
    image.setVisible(true);
    placeZoom(i);
    getZoomModel(i)->setEnableRotate(true);
  }
  if (clear) m_keep.fill(false);
  setEnableInputNode(false);
}

void CustomImageTop::setSingleModelParam(int kind) {
  for (int i = 0; i < eImageModel_Num; ++i) {
    CustomModel& image = *getImageModel(i);
    // Saves the records of all three images, not just the one under the cursor, so that a later
    // change to the triple view can restore each of them.
    image.setSaveCustomData();
    if (i == m_cursor) {
      placeSingle(i, kind);
      image.setEnableRotate(true);
      image.setVisible(true);
    } else {
      image.setTrans(kHidden);
      image.setRotate(Vector3());
      image.setVisible(false);
      image.setEnableRotate(false);
    }
    getZoomModel(i)->setEnableRotate(i == m_cursor);
  }
  setEnableInputNode(true);
}

// The controller is made on the first call and kept until resetTouchControllerForImage. Until then
// a further call changes which copy shows, but not the node the controller was made with.
void CustomImageTop::changeExpransionCamera(eImageModel model, tovix2d::Node& node) {
  if (!m_zoomTouch) m_zoomTouch = ViewPlayer::TouchController::create(node, ViewPlayer::TouchController::getDefaultShortTouchLimit());
  m_zoomIndex = model;
  for (int i = 0; i < eImageModel_Num; ++i) {
    getZoomModel(i)->setVisible(i == m_zoomIndex);
    placeZoom(i);
  }
}

// Null if the zoom camera had no engine camera, because cameraInit makes no texture then.
tovix2d::Node* CustomImageTop::getExpransionRenderTarget() const {
  return m_zoomTexture ? m_zoomTexture->sprite(0) : nullptr;
}

void CustomImageTop::expransionInit() {
  // Hiding the copies is not enough: onUpdate sets their visibility from this index and would show
  // the chosen one again.
  m_zoomIndex = -1;
  for (const std::unique_ptr<CustomModel>& zoom : m_zooms) zoom->setVisible(false);
}

void CustomImageTop::setEnableInputNode(bool on) {
  m_inputOn = on;
  if (m_touch) m_touch->setVisible(on);
}

// The pointers are not owned. onUpdate uses them, so the controllers must live until the list is
// replaced or resetTouchControllerForImage empties it. Null entries are allowed and skipped.
void CustomImageTop::setTouchControllerForImage(int model, std::vector<ViewPlayer::TouchController*> controllers) {
  if (model < 0 || model >= eImageModel_Num) throw std::out_of_range("array::at");
  m_imageTouches[static_cast<std::size_t>(model)] = std::move(controllers);
}

void CustomImageTop::resetTouchControllerForImage() {
  // With the zoom controller gone, the next changeExpransionCamera makes a new one for the node it
  // is given.
  m_zoomTouch.reset();
  for (auto& list : m_imageTouches) list.clear();
}

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
