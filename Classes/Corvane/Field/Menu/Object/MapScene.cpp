#include "Corvane/Field/Menu/Object/MapScene.h"

#include <algorithm>

#include "Tarno/Field/FieldNaviMap.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/platform/FileUtils.h"

namespace Corvane::Field::Menu::Object {

std::string MapScene::FileName(int mapIndex, int naviNumber) {
  return "2D/scene/map/" + FieldNaviMap::GetNaviName(mapIndex, naviNumber) + ".ccreator";
}

tovix2d::RefPtr<MapScene> MapScene::create(int mapIndex, int naviNumber) {
  const std::string file = FileName(mapIndex, naviNumber);
  // A map without a navigation picture shows none; the reader would take a missing file as a fault.
  if (FieldNaviMap::GetNaviName(mapIndex, naviNumber).empty() || !tovix2d::FileUtils::getInstance()->isFileExist(file))
    return nullptr;
  return Tovix2dEx::createNode<MapScene>(file);
}

tovix2d::Node* MapScene::findNode(const std::string& name) { return Tovix2dEx::findChild(*this, name); }

tovix2d::Node* MapScene::getPlayerIcon() { return findNode("P_ARROW"); }

void CloudShader::SetTextureWindow(float startX, float startY, float width, float height) {
  m_window[0] = startX;
  m_window[1] = startY;
  m_window[2] = width;
  m_window[3] = height;
}

void CloudShader::AttachTo(tovix2d::Sprite* sprite) { m_sprite = sprite; }

void CloudShader::UpdateAlpha(const uint8_t* alpha) {
  if (alpha == nullptr) return;
  std::copy(alpha, alpha + GRID * GRID, m_alpha.begin());
  ++m_uploads;
}

}  // namespace Corvane::Field::Menu::Object
