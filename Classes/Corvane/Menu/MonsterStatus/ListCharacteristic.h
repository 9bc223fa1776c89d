#pragma once

#include <string>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// One row of a trait or resistance page: a trait name, a special trait name or a tolerance text.
class ListCharacteristic : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ListCharacteristic> create();

  // The text of the tolerance entry with its level words coloured; starts from an empty label.
  virtual void setTolerance(int entry);
  // Traits from 500 are special and show in their own label; the highlight shows the name in
  // the highlight label unless the trait changes into a special one.
  virtual void setCharacteristic(int trait, bool highlight);
  virtual void clear();

  InitializationParameter initializationParameter() override;
};

// A trait row with an icon.
class ListCharacteristicICon : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ListCharacteristicICon> create();

  virtual void setIconVisible(bool visible);
  virtual void setSpNameVisible(bool visible);
  virtual void setRowVisible(bool visible);
  // An empty path keeps the picture.
  virtual void setIcon(const std::string& path);
  virtual void setCharacteristic(int trait);
  virtual tovix2d::Node* getNameNode();

  InitializationParameter initializationParameter() override;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
