#pragma once

#include <string>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

// The one-line text window of the result screen: one label for the items obtained
// ("lab_item"), one for the bonus texts ("lab_genki_ball"); one shows at a time.
class InformationWindow : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<InformationWindow> create();

  virtual void setup(tovix2d::Node* parent) = 0;
  virtual void setItemText(const std::string& text) = 0;
  virtual void setBonusText(const std::string& text) = 0;
  virtual void close() = 0;

protected:
  InformationWindow() = default;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
