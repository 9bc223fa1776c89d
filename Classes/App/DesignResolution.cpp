/*
 * Turns a window's width and height into a design size and a scaling policy, and hands both to the
 * GL view. setDesignResolutionSize reads the visible size, lets chooseDesignResolution decide
 * without touching the view, then applies the answer. calcWindowSize is a separate path: it loads
 * the table file and leaves the parsing, and the fallback for each failure, to
 * windowSizeFromTable.
 */
#include "App/DesignResolution.h"

#include "App/MainFile.h"
#include "Corvane/System/Screen.h"
#include "Script/ConstRes.h"
#include "tovix2d/base/Date.h"
#include "tovix2d/base/Director.h"

DesignResolution chooseDesignResolution(float w, float h) {
  using tovix2d::ResolutionPolicy;
  namespace S = Corvane::Screen;
  DesignResolution r;
  // A window without area has no aspect; leaving here also keeps h and w from being zero divisors
  // below.
  if (w <= 0.0f || h <= 0.0f) {
    r.size = tovix2d::Size(S::getBaseWidth(), S::getBaseHeight());
    r.policy = ResolutionPolicy::SHOW_ALL;
    return r;
  }
  const float a = w / h;
  if (a < S::getMinAspect()) {
    r.size = tovix2d::Size(S::getBaseWidth(), S::getBaseWidth() / S::getMinAspect());
    r.policy = ResolutionPolicy::SHOW_ALL;
  } else if (a > S::getMaxAspect()) {
    r.size = tovix2d::Size(S::getMaxAspect() * S::getBaseHeight(), S::getBaseHeight());
    r.policy = ResolutionPolicy::SHOW_ALL;
  } else if (a >= S::getBaseAspect()) {
    // The height stays at the base and the width follows the window: with base height 1334, a 1200
    // x 2000 window gives 1334 * 1200 / 2000 = 800.4.
    r.size = tovix2d::Size(S::getBaseHeight() * w / h, S::getBaseHeight());
    r.policy = ResolutionPolicy::FIXED_HEIGHT;
  } else {
    // The mirror case: with base width 750, a 1000 x 2000 window gives a height of 750 * 2000 /
    // 1000 = 1500.
    r.size = tovix2d::Size(S::getBaseWidth(), S::getBaseWidth() * h / w);
    r.policy = ResolutionPolicy::FIXED_WIDTH;
  }
  return r;
}

void setDesignResolutionSize() {
  tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
  if (view == nullptr) return;
  const tovix2d::Size window = view->getVisibleSize();
  const DesignResolution r = chooseDesignResolution(window.width, window.height);
  view->setFrameSize(window.width, window.height);
  view->setDesignResolutionSize(r.size.width, r.size.height, r.policy);
}

tovix2d::Size windowSizeFromTable(const void* text, std::size_t size, int day) {
  const tovix2d::Size fallback(540.0f, 960.0f);
  Vop::ConstRes table;
  if (text == nullptr || !table.Load(text, size)) return fallback;
  // Integer division drops an unpaired last value: five numbers make two pairs.
  const int pairs = table.SizeOfArray("window_size") / 2;
  // A table without one whole pair names no window: 0 x 0 would open none.
  if (pairs <= 0) return fallback;
  // Adding pairs before the second remainder keeps a negative day in range: with 7 pairs, day 31
  // gives 3 (elements 6 and 7) and day -1 gives 6.
  const int i = (day % pairs + pairs) % pairs;
  return tovix2d::Size(static_cast<float>(table.IntFromArray("window_size", i * 2)),
                       static_cast<float>(table.IntFromArray("window_size", i * 2 + 1)));
}

tovix2d::Size calcWindowSize() {
  const char16_t* path = u"Test/window_size.nut";
  if (!Main::FileExist(path, 3)) return windowSizeFromTable(nullptr, 0, 0);
  Main::FileRPtr file = Main::FileReadSync(path, nullptr, 128, 0, 0, 3);
  const bool read = file->State() == Vop::Mobile::FileR::kFinished && file->Buf() != nullptr;
  // Parsed before the file is released below, since the table is read from the file's own buffer.
  const tovix2d::Size size = windowSizeFromTable(read ? file->Buf() : nullptr, read ? file->BufSize() : 0,
                                                 tovix2d::Date::getCurrentLocal().day);
  Main::FileDestroy(file);
  file.reset();
  return size;
}
