#include "engine/core/engine.h"

int main() {
  engine::Engine e;
  e.runFrames(1);
  return 0;
}
