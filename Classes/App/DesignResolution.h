#pragma once

#include <cstddef>

#include "tovix2d/math/Geometry.h"
#include "tovix2d/platform/GLView.h"

// The design resolution chosen from the window's aspect: the portrait design (750 x 1334)
// stretched along one side, or letterboxed when the window is narrower than 750 x 1624 or
// wider than 3 : 4.
struct DesignResolution {
  tovix2d::Size size;
  tovix2d::ResolutionPolicy policy = tovix2d::ResolutionPolicy::UNKNOWN;
};

DesignResolution chooseDesignResolution(float windowWidth, float windowHeight);
// Applies the choice for the GL view's visible size to the view; nothing without a view.
void setDesignResolutionSize();
// The window of a development build: "Test/window_size.nut" picks one of its sizes by the day
// of the month; 540 x 960 without a readable file or without one whole pair of sizes.
tovix2d::Size calcWindowSize();
// The same choice from the file's bytes (null: no file).
tovix2d::Size windowSizeFromTable(const void* text, std::size_t size, int day);
