// tanvorell-problems: the problem compiler and inspector.
#include "platform/drawing/screen.h"
#include "tools/problems_command.h"

int main(int argc, char** argv) {
  // The board that checks and decodes reads the screen size when it is built.
  platform::SetUpScreen(176, 220);
  return tanvorell::tools::RunProblemsCommand(argc, argv);
}
