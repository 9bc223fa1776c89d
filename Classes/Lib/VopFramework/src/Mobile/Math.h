#pragma once

// The framework's math: value types, matrix and vector routines, angles, intersection tests.
#include "Mobile/MathAngle.h"
#include "Mobile/MathIntersect.h"
#include "Mobile/MathMatrix.h"
#include "Mobile/MathType.h"
