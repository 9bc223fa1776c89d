#include "Corvane/Network/Menu/Profile/MainData.h"

#include <cstring>

#include "GameData/OnlineRecords.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace Profile {
namespace {

constexpr const char* kFont = "2D/font/TBUDRGothicH.ttf";

// A fixed-size text field of a record, up to its first NUL.
template <size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

tovix2d::RefPtr<tovix2d::Label> addLabel(tovix2d::Node& parent, float size, float y) {
  tovix2d::RefPtr<tovix2d::Label> label(tovix2d::Label::createWithTTF("", kFont, size));
  label->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  label->setPosition(tovix2d::Vec2(parent.getContentSize().width / 2, parent.getContentSize().height / 2 + y));
  parent.addChild(label.get());
  return label;
}

class MainDataImpl final : public MainData {
public:
  MainDataImpl(tovix2d::Node& shortParent, tovix2d::Node& detailsParent)
      : m_short(&shortParent), m_details(&detailsParent), m_name(addLabel(shortParent, 30, 30)),
        m_comment(addLabel(shortParent, 24, -30)) {}

  void setup(const OnlineForeignMaster::Data::Profile& profile) override {
    setPlayerName(text(profile.name));
    setComment(text(profile.free_comment));
  }
  void setPlayerName(const std::string& name) override { m_name->setString(name); }
  void setComment(const std::string& comment) override { m_comment->setString(comment); }
  void hideDetails(bool hide) override { m_hidden = m_hidden || hide; }
  void setVisible(bool visible) override {
    m_short->setVisible(visible);
    m_details->setVisible(visible);
  }
  std::string playerName() const override { return m_name->getString(); }
  bool isDetailsHidden() const override { return m_hidden; }

private:
  tovix2d::Node* m_short;
  tovix2d::Node* m_details;
  tovix2d::RefPtr<tovix2d::Label> m_name;
  tovix2d::RefPtr<tovix2d::Label> m_comment;
  bool m_hidden = false;
};

}  // namespace

std::unique_ptr<MainData> MainData::create(eDataType /*type*/, tovix2d::Node& shortParent, tovix2d::Node& detailsParent) {
  return std::make_unique<MainDataImpl>(shortParent, detailsParent);
}

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
