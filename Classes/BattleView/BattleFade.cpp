/*
 * Sends each fade request to one of three borrowed screen fades, chosen by screen number, and
 * steps them together once per frame. The fades are not owned, and one that is null is skipped.
 */
#include "BattleView/BattleFade.h"

#include <initializer_list>

BattleFade::BattleFade(const BattleScreenArea& subArea, BattleFadeScreen* main, BattleFadeScreen* sub,
                       BattleFadeScreen* main3D)
    : m_subArea(subArea), m_main(main), m_sub(sub), m_main3D(main3D) {}

BattleFadeScreen* BattleFade::pick(int screen) const {
  if (screen == eScreen_Main3D) return m_main3D;
  if (screen == eScreen_Main) return m_main;
  // Numbers outside eScreen end up here as well, as pick has no failure value.
  return m_sub;
}

void BattleFade::Start(int screen, int fade, uint32_t colour, int frames) {
  BattleFadeScreen* f = pick(screen);
  if (f == nullptr) return;
  // Only the sub screen proper is kept below the 3D view; other values fade it whole.
  if (screen == eScreen_Sub) f->setRect(m_subArea.x, m_subArea.y, m_subArea.width, m_subArea.height);
  if (fade == eFADE_Out) {
    f->startFromCurrent(colour, frames);
  } else if (fade == eFADE_In) {
    f->start(colour, 0, frames, false);
  }
}

void BattleFade::SetInstant(int screen, uint32_t colour) {
  // Start and end colour are equal, so the single frame shows no transition.
  if (BattleFadeScreen* f = pick(screen)) f->start(colour, colour, 1, false);
}

bool BattleFade::CheckEnd(int screen) const {
  const BattleFadeScreen* f = pick(screen);
  return f == nullptr || f->isEnd();
}

void BattleFade::Update() {
  for (BattleFadeScreen* f : {m_main, m_sub, m_main3D}) {
    if (f != nullptr) f->update(1);
  }
}
