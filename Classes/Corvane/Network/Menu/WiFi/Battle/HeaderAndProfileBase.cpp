/*
 * Builds the profile pages into the window's scene nodes, then lets the header base set up the
 * rest.
 */
#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndProfileBase.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

HeaderAndProfileBase::HeaderAndProfileBase() = default;
HeaderAndProfileBase::~HeaderAndProfileBase() = default;

void HeaderAndProfileBase::setup() {
  // The pages come first because the base setup ends in setupCallback, where a derived window can
  // then already use profilePages().
  setupProfileBase();
  HeaderAndBase::setup();
}

void HeaderAndProfileBase::setupProfileBase() {
  tovix2d::Node& tree = nodeTree();
  m_pages = Profile::MainData::create(getDataType(), Tovix2dEx::child(tree, "node_win_profile"),
                                      Tovix2dEx::child(tree, "node_profile_details"));
  m_pages->setup(getProfile());
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
