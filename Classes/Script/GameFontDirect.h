#pragma once

// Direct text printing in the game font. Nothing prints through it until the message engine
// exists.
class GameFontDirect {
public:
  GameFontDirect();
  virtual ~GameFontDirect();
  GameFontDirect(const GameFontDirect&) = delete;
  GameFontDirect& operator=(const GameFontDirect&) = delete;
};
