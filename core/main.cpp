/*
 * Hands the command line and the registration function to the platform and returns its result as
 * the exit code.
 */
#include "core/game_behaviours.h"
#include "platform/app.h"

int main(int argc, char** argv) {
  return mox::RunApp(argc, argv, RegisterGameBehaviours);
}
