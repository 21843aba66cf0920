#include "game/game_behaviours.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
  return mox::RunApp(argc, argv, RegisterGameBehaviours);
}
