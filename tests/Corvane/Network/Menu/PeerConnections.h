/*
 * Builds two battle connections that talk to each other in one process, one owned by Main and one
 * held here. Call create() before using either and release() once afterwards, as release()
 * dereferences the scripts that create() makes.
 */
#pragma once

#include <memory>

#include "App/MainQenBattle.h"
#include "Corvane/Network/FakeQen.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/ScriptedTransport.h"

// Main's battle connection and a peer's, on one fake service, whose transports deliver to each
// other: Main's side is player 100000200, the peer 100000100, both logged in.
struct PeerConnections {
  FakeQen::Service service;
  std::shared_ptr<ScriptedTransport::Script> scripts[2];
  std::shared_ptr<FakeQen::Client> clients[2];
  std::unique_ptr<Corvane::Network::Menu::WiFi::Battle::QenBattleBasic> peer;

  void create(bool connected) {
    using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
    for (int i = 0; i < 2; ++i) {
      scripts[i] = std::make_shared<ScriptedTransport::Script>();
      scripts[i]->connected = connected;
      clients[i] = std::make_shared<FakeQen::Client>(service, i == 0 ? "100000200" : "100000100");
      clients[i]->loggedIn = true;
    }
    scripts[0]->peer = scripts[1];
    scripts[1]->peer = scripts[0];
    // The services are one shared setting that create() picks up, so the peer's pair is set first,
    // the peer is made, and only then does Main's pair replace it. Swapping these steps would give
    // a connection the other side's player.
    QenBattleBasic::setServices({[s = scripts[1]] { return std::make_unique<ScriptedTransport>(s); },
                                 [c = clients[1]] { return c; }, {}, {}, {}});
    peer = QenBattleBasic::create();
    QenBattleBasic::setServices({[s = scripts[0]] { return std::make_unique<ScriptedTransport>(s); },
                                 [c = clients[0]] { return c; }, {}, {}, {}});
    Main::createQenBattleBasic();
  }

  void release() {
    Main::releaseQenBattleBasic();
    peer.reset();
    Corvane::Network::Menu::WiFi::Battle::QenBattleBasic::setServices({});
    // The scripts refer to each other, so both links are cut to let them go.
    scripts[0]->peer.reset();
    scripts[1]->peer.reset();
  }
};
