/*
 * Answers the questions of the header and profile base, such as title, data type and record, from
 * values fixed at construction. Nothing here changes them later, so another profile needs another
 * window.
 */
#pragma once

#include <string>

#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndProfileBase.h"
#include "GameData/OnlineRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// A profile under a title; it shows its own copy of the record.
class ShowProfile : public WiFi::Battle::HeaderAndProfileBase {
public:
  static tovix2d::RefPtr<ShowProfile> create(const OnlineForeignMaster::Data::Profile& profile,
                                             const std::string& title, Profile::MainData::eDataType kind);

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_profile_master.ccreator";
  }
  // Deliberately empty: this window adds no callbacks of its own.
  void setupCallback() override {}
  std::string getHeaderTitle() const override { return m_title; }
  Profile::MainData::eDataType getDataType() const override { return m_kind; }
  // The reference points into this window, so it must not be kept longer than the window lives.
  const OnlineForeignMaster::Data::Profile& getProfile() const override { return m_profile; }

protected:
  ShowProfile(const OnlineForeignMaster::Data::Profile& profile, std::string title, Profile::MainData::eDataType kind)
      : m_profile(profile), m_title(std::move(title)), m_kind(kind) {}

private:
  // Held by value, so the caller's record may change or go away after create.
  OnlineForeignMaster::Data::Profile m_profile;
  std::string m_title;
  Profile::MainData::eDataType m_kind;
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
