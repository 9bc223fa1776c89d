#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

struct CUSTOMMONSTER_PARAM;
class GfxRenderRoot;
namespace Resource {
class EnvSettingAnalysis;
}
namespace Tovix2dEx {
class RenderTextureHistory;
}
namespace tovix2d {
class Node;
}
namespace Vop {
namespace Mobile {
class CameraStereo;
class ModelBasic;
namespace Base {
class FogBase;
class LightSet;
}  // namespace Base
}  // namespace Mobile
}  // namespace Vop

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {
class TouchController;
}
namespace CharacterMake {

class CustomModel;

// The 3D stage behind the maker's windows: three candidate monsters side by side or one alone,
// three zoom models rendered by a second camera, the room, and the random candidates. The record
// being edited is always that of the image model under the cursor.
class CustomImageTop {
public:
  enum eMode : int { eMode_Bg = 0, eMode_Triple = 1, eMode_Single = 2 };
  enum eImageModel : int { eImageModel_0 = 0, eImageModel_1 = 1, eImageModel_2 = 2, eImageModel_Num = 3 };
  enum eShuffleType : int { eShuffleType_Same = 0, eShuffleType_Few = 1, eShuffleType_All = 2 };

  static constexpr const char* kCameraTablePath = "Menu/createcustom_camera.nut";
  static constexpr const char* kEnvironment = "3D/map/menu/chara_make/MenuBG02_L.json";
  static constexpr const char* kBgFolder = "3D/map/menu/chara_make";
  static constexpr const char* kBgName = "MenuBG01";
  static constexpr int kRows = 6;
  static constexpr int kSingleWidth = 2;
  static constexpr int kTripleWidth = 10;
  static constexpr int kZoomWidth = 2;
  static constexpr float kZoomOffset = 1000.0f;
  static constexpr int kZoomWidthPixels = 510;
  static constexpr int kZoomHeightPixels = 400;

  // The three arrays of the camera table, six rows each (one per display index).
  struct CameraTable {
    std::array<std::array<float, kSingleWidth>, kRows> single{};
    std::array<std::array<float, kTripleWidth>, kRows> triple{};
    std::array<std::array<float, kZoomWidth>, kRows> zoom{};
  };
  // Rows the text lacks read as zeros, reported with the file's name; never past an array.
  static CameraTable readCameraTable(const void* text, std::size_t size, const char* fileName);

  // The two body types an image offers.
  static std::array<int, 2> imageKinds(int image);

  static std::shared_ptr<CustomImageTop> create();
  CustomImageTop();
  virtual ~CustomImageTop();
  CustomImageTop(const CustomImageTop&) = delete;
  CustomImageTop& operator=(const CustomImageTop&) = delete;

  // Builds the scene; touches come through the node, tapLimit seconds make a tap.
  virtual bool onCreate(tovix2d::Node& node, float tapLimit);
  virtual void onUpdate();

  void setInitMode(eMode mode);
  void setChangeMode(eMode mode, bool restore);
  eMode getMode() const { return m_mode; }
  bool isModeChanged() const { return m_modeChanged; }
  void setChangeModeFlagOff() { m_modeChanged = false; }

  // The live record of the selected image model.
  CUSTOMMONSTER_PARAM* getCustomData() const;
  void setCustomData(const CUSTOMMONSTER_PARAM* data);
  void setSaveCustomData();
  const CUSTOMMONSTER_PARAM* getSaveCustomData() const;
  bool isChangedFromOriginalData() const;
  void forceSwitch();

  void setSelectCursor(int cursor);
  int getSelectCursor() const { return m_cursor; }
  void setKeepImage(int image, bool keep);
  bool isKeepImage(int image) const { return m_keep.at(static_cast<std::size_t>(image)); }
  int getBaseImage() const { return m_baseImage; }

  void baseImage(int image);
  void shuffleParts();
  void SingleShuffle(eShuffleType type, int model);
  // n slots get n different variants and colours from the game-wide engine; no fixed rules.
  static void setShuffleParam(CUSTOMMONSTER_PARAM* record, int slots);

  void setBgParam();
  void setTripleModelParam(bool clear);
  void setSingleModelParam(int kind);
  // Position and rotation of an image model in the triple display for a body type.
  std::pair<Vop::Mobile::Vector3, Vop::Mobile::Vector3> getCameraTripleToPattern(int kind, eImageModel model) const;

  void changeExpransionCamera(eImageModel model, tovix2d::Node& node);
  tovix2d::Node* getExpransionRenderTarget() const;
  void expransionInit();
  int getZoomIndex() const { return m_zoomIndex; }

  void setEnableInputNode(bool on);
  bool isEnableInputNode() const { return m_inputOn; }
  // A model above 2 throws std::out_of_range.
  void setTouchControllerForImage(int model, std::vector<ViewPlayer::TouchController*> controllers);
  void resetTouchControllerForImage();

  CustomModel* getImageModel(int i) const { return m_images.at(static_cast<std::size_t>(i)).get(); }
  CustomModel* getZoomModel(int i) const { return m_zooms.at(static_cast<std::size_t>(i)).get(); }
  const CameraTable& getCameraTable() const { return m_table; }
  GfxRenderRoot* getRenderRoot() const { return m_root.get(); }
  Vop::Mobile::CameraStereo* getCamera() const { return m_camera.get(); }
  Vop::Mobile::CameraStereo* getZoomCamera() const { return m_zoomCamera.get(); }
  Vop::Mobile::ModelBasic* getBackground(int i) const { return m_bg.at(static_cast<std::size_t>(i)).get(); }

private:
  void cameraInit();
  void lightInit();
  void loadCameraParam();
  void viewCameraUpdate();
  void placeZoom(int i);
  void placeSingle(int i, int kind);
  void placeTriple(int i);

  tovix2d::RefPtr<GfxRenderRoot> m_root;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_zoomCamera;
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_zoomTexture;
  std::array<tovix2d::RefPtr<Vop::Mobile::ModelBasic>, 2> m_bg;
  std::shared_ptr<Resource::EnvSettingAnalysis> m_env;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lightSet;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_attached;
  std::array<std::unique_ptr<CustomModel>, eImageModel_Num> m_images;
  std::array<std::unique_ptr<CustomModel>, eImageModel_Num> m_zooms;
  std::array<bool, eImageModel_Num> m_keep{};
  std::unique_ptr<ViewPlayer::TouchController> m_touch;
  std::array<std::vector<ViewPlayer::TouchController*>, eImageModel_Num> m_imageTouches;
  std::unique_ptr<ViewPlayer::TouchController> m_zoomTouch;
  CameraTable m_table;
  eMode m_mode = eMode_Bg;
  bool m_modeChanged = false;
  bool m_inputOn = false;
  int m_cursor = 0;
  int m_zoomIndex = -1;
  int m_baseImage = 0;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
