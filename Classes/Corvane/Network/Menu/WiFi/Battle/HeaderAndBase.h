#pragma once

#include <string>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Header;
}
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// An online window with a header bar that shows its title, and a close button unless the
// derived window says otherwise.
class HeaderAndBase : public Corvane::Menu::WindowBase {
public:
  ~HeaderAndBase() override;

  void setup() override;
  void setupHeader();

  virtual void setupCallback() = 0;
  virtual std::string getHeaderNodeName() const { return "prefab_header"; }
  virtual std::string getHeaderTitle() const = 0;
  virtual bool hasCloseButton() const { return true; }

  Corvane::Menu::Header* header() const { return m_header.get(); }

protected:
  HeaderAndBase();

private:
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
