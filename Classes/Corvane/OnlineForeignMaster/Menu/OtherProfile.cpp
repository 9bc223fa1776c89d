/*
 * Shows one master's profile with a help box, which asks whether to battle or only displays a
 * message. The factory overloads for official masters and for other players reduce their records
 * to a profile and its battle marks. Setup builds the page and start adds the box, whose answer
 * begins the close. Event number 31 is cleared once update sees the screen closed, unless the
 * player answered Yes.
 */
#include "Corvane/OnlineForeignMaster/Menu/OtherProfile.h"

#include <cstring>
#include <memory>
#include <string>

#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::Profile::MainData;

// The same event number in which the master list stores its choice.
constexpr int kFlagMaster = 31;

class OtherProfileImpl final : public OtherProfile {
public:
  OtherProfileImpl(const Data::Profile& profile, bool isOfficial, unsigned char won, unsigned char fought)
      : m_profile(profile), m_isOfficial(isOfficial), m_won(won), m_fought(fought) {}
  ~OtherProfileImpl() override {
    // The box outlives no screen it would call back into.
    if (m_box) m_box->setCallback({});
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_profile_master.ccreator";
  }
  const Data::Profile& profile() const override { return m_profile; }
  bool isOfficial() const override { return m_isOfficial; }
  // An official master can be fought again until won against, while another player's master gives
  // one battle. Fought but not won is therefore true for an official master and false for the
  // others.
  bool offersBattle() const override { return m_fought == 0 || (m_isOfficial && m_won == 0); }
  MainData& page() const override { return *m_page; }

  void setup() override {
    setupCloseButton(true, false);
    tovix2d::Node& tree = nodeTree();
    m_header = addHeader(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 74, 0));
    m_page = MainData::create(MainData::Master, Tovix2dEx::child(tree, "node_win_profile"),
                              Tovix2dEx::child(tree, "node_profile_details"));
    m_page->setup(m_profile);
    m_page->hideDetails(m_isOfficial);
  }

  void start() override {
    tovix2d::Node& help = Tovix2dEx::child(nodeTree(), "node_win_help");
    if (offersBattle()) {
      m_box = NoticeWindow::createAndAddToParentNodde(help, NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No},
                                                      false, false);
      m_box->setText(fieldText(m_profile.name) +
                     Ui::Utils::message(4, 74, 29));
      m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton b) {
        // Other button values neither close the screen nor change what happens to the event
        // number.
        if (b != NoticeWindow::Yes && b != NoticeWindow::No) return;
        // Yes leaves event number 31 as the caller set it, so the chosen opponent stays; No has it
        // cleared.
        m_clearOnClose = b == NoticeWindow::No;
        setCloseProc();
      });
    } else {
      // This box has no buttons and no callback, so the screen has to be closed by other means,
      // such as its close button.
      m_box = NoticeWindow::createAndAddToParentNodde(help, NoticeWindow::Standard, {}, false, false);
      m_box->setText(Ui::Utils::message(4, 74, m_isOfficial ? 31 : 30));
    }
    // The profile stays in view behind the box.
    m_box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
    m_closer = m_box->createCloser();
  }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    if (proc != Close) return proc;
    // The number is changed only when the close has finished, not at the moment of the answer.
    if (m_clearOnClose) SynGame_SetEvtNumFlg(kFlagMaster, 0);
    // The answer callback captures this screen, so it is dropped now and not left for the
    // destructor alone.
    if (m_box) m_box->setCallback({});
    m_closer.reset();
    return proc;
  }

private:
  // Held by value, so the record passed to create need not outlive the screen.
  Data::Profile m_profile;
  bool m_isOfficial;
  unsigned char m_won;
  unsigned char m_fought;
  // True from the start, so leaving without answering counts as No.
  bool m_clearOnClose = true;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::unique_ptr<MainData> m_page;
  tovix2d::RefPtr<NoticeWindow> m_box;
  std::unique_ptr<NoticeWindow::Closer> m_closer;
};

}  // namespace

tovix2d::RefPtr<OtherProfile> OtherProfile::create(const Data::Profile& profile, bool isOfficial, unsigned char won,
                                                   unsigned char fought) {
  return Tovix2dEx::createNode<OtherProfileImpl, OtherProfile>(profile, isOfficial, won, fought);
}

tovix2d::RefPtr<OtherProfile> OtherProfile::create(const Data::OfficialNpc& official) {
  // The won mark goes before the fought mark; both are unsigned char, so swapping them would
  // compile unnoticed.
  return create(official.other_player.profile, true, official.other_player.is_won, official.other_player.is_battled);
}

tovix2d::RefPtr<OtherProfile> OtherProfile::create(const Data::OtherPlayer& other) {
  return create(other.profile, false, other.is_won, other.is_battled);
}

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
