#pragma once

#include <cstdint>

namespace tovix2d {

class Node;

// Where a visit draws. Headless: it only counts what was drawn in the current frame, so
// tests and benchmarks can see that a node was reached; later kinds of node record here.
class Renderer {
public:
  void beginFrame() {
    m_visitedNodes = 0;
    m_drawCalls = 0;
  }
  void noteVisit() { ++m_visitedNodes; }
  void addDrawCall() { ++m_drawCalls; }

  std::uint64_t visitedNodes() const { return m_visitedNodes; }
  std::uint64_t drawCalls() const { return m_drawCalls; }

private:
  std::uint64_t m_visitedNodes = 0;
  std::uint64_t m_drawCalls = 0;
};

}  // namespace tovix2d
