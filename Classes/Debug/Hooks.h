#pragma once
// The debug hooks that field code calls. They measure and draw nothing in this system: the
// calls stay so that the field reads the same with the developer tools switched on.

#include <memory>

#include "Mobile/MathType.h"

namespace Vop {
class Timer;
namespace Mobile {
class DebugFont;
}  // namespace Mobile
}  // namespace Vop

namespace Debug {

class Shape {
public:
    static void init() {}
    static void exit() {}
    static void fieldUpdate() {}
    static void drawSphere(const Vop::Mobile::Vector3&, float, const Vop::Mobile::Color8&) {}
    static void drawCube(const Vop::Mobile::Vector3&, float, const Vop::Mobile::Color8&) {}
    static void drawBox(const Vop::Mobile::Vector3&, const Vop::Mobile::Vector3&, const Vop::Mobile::Color8&) {}
    static void drawCylinder(const Vop::Mobile::Vector3&, float, float, const Vop::Mobile::Color8&) {}
    static void drawSquareOctahedral(const Vop::Mobile::Vector3&, float, const Vop::Mobile::Color8&) {}
    static void draw() {}
    static void clean() {}
    static void setCamScaleMtx(const Vop::Mobile::Matrix44&) {}
    static void setCamTransMtx(const Vop::Mobile::Matrix44&) {}
    static void setCamRotateMtx(const Vop::Mobile::Matrix44&) {}
    static void setCamLookAtMtx(const Vop::Mobile::Matrix44&) {}
    static void setProjectionMtx(const Vop::Mobile::Matrix44&) {}
    static void setProjectionMtx(float, float, float, float) {}
    static int getUseShape(int) { return 0; }
    static bool checkDraw() { return false; }
};

class Timer {
public:
    explicit Timer(bool flag);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start(const char*) {}
    void end() {}
    void endAndStart(const char*) {}
    bool flag() const { return m_flag; }

private:
    bool m_flag;
    std::unique_ptr<Vop::Timer> m_timer;
};

class Perf {
public:
    static void print(Vop::Mobile::DebugFont&) {}
};

}  // namespace Debug
