#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The base of the simple two-column list windows: text or skill rows above a description
// with one button, and a caption picture. The subclass names its scene, counts and fills the
// rows and hears selection and decision; deciding is allowed only after setButtonActive.
class Win2ListDescriptionBtn : public Tovix2dEx::CreatorHelper {
public:
  ~Win2ListDescriptionBtn() override;

  void initializeCallback() override;

  virtual void makeConfig(List::Basic::Config& config);
  virtual void callbackOnSelect(unsigned int index) = 0;
  virtual void callbackOnDecide(unsigned int index) = 0;
  virtual void callbackListSetUp(const List::ItemCallbackInfo& info) = 0;
  virtual unsigned int listNum() const = 0;
  virtual bool isListScroll() const { return false; }
  // The caption picture, a value of the mini plate table.
  virtual int miniPlateList() const = 0;
  virtual std::optional<Se::eID> decideSeId() const { return std::nullopt; }

  void setDescription(const std::string& text);
  void setDescriptionButtonName(DescriptAndButton::eButton button);
  void setButtonActive(bool on) { setButtonActive(on, on); }
  void setButtonActive(bool look, bool allow);
  void setEnable(bool on);
  void setPause(bool on);
  void setMiniPlateSprite(int miniPlate);
  void listUpdate();
  void hideNodeWin();

  List::RadioButton* getList() const { return m_list.get(); }
  DescriptAndButton* getDescription() const { return m_description.get(); }
  bool isDecideAllowed() const { return m_decideAllowed; }

protected:
  Win2ListDescriptionBtn() = default;

private:
  tovix2d::RefPtr<DescriptAndButton> m_description;
  std::shared_ptr<List::RadioButton> m_list;
  bool m_decideAllowed = false;
  bool m_enable = false;
};

}  // namespace Menu
}  // namespace Corvane
