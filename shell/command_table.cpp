#include "shell/command_table.h"

#include <cstdint>

#include "platform/windows/windowing.h"
#include "shell/command_ids.h"
#include "shell/shell_statics.h"

namespace tanvorell {

namespace {
using CommandHandler = void (*)(ProblemBoard& board, platform::Window* window);

void Replay(ProblemBoard& board, platform::Window*) {
  // The first Replay, posted at start, loads the saved problem; later ones restart it.
  if (board.problemLoaded)
    board.LoadProblem();
  else
    board.GoToProblem(board.currentProblem);
}

void PrevProblem(ProblemBoard& board, platform::Window*) {
  board.GoToProblem(board.currentProblem > 1 ? board.currentProblem - 1 : board.currentProblem);
}

void NextProblem(ProblemBoard& board, platform::Window*) {
  board.GoToProblem(board.currentProblem + 1);
}

void SelectProblem(ProblemBoard& board, platform::Window* window) {
  const int number = board.AskProblemNumber(window);
  if (number >= 1) board.GoToProblem(number);
}

void Pass(ProblemBoard& board, platform::Window*) {
  board.PlayUserMove(kPassPoint);
}
void Sound(ProblemBoard& board, platform::Window*) {
  board.ToggleSound();
}
void Instruction(ProblemBoard& board, platform::Window*) {
  board.ShowInstructionBox();
}
void About(ProblemBoard& board, platform::Window*) {
  board.ShowAboutBox();
}
void Quit(ProblemBoard&, platform::Window*) {
  platform::PostQuitMessage(0);
}

// OK from the platform: a deactivation notice, then the close request that ends the program.
void Ok(ProblemBoard&, platform::Window* window) {
  const auto ownHandle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
  platform::SendMessage(window, platform::kMsgActivate, platform::kActivateInactive, ownHandle);
  platform::SendMessage(window, platform::kMsgClose, 0, 0);
}

void Cancel(ProblemBoard&, platform::Window*) {}

struct CommandEntry {
  int command;
  CommandHandler handler;
};

constexpr CommandEntry kCommands[] = {
    {kCommandReplay, Replay},
    {kCommandPrevProblem, PrevProblem},
    {kCommandNextProblem, NextProblem},
    {kCommandSelectProblem, SelectProblem},
    {kCommandPass, Pass},
    {kCommandSound, Sound},
    {kCommandInstruction, Instruction},
    {kCommandAbout, About},
    {kCommandQuit, Quit},
    {kCommandOk, Ok},
    {kCommandCancel, Cancel},
};
}  // namespace

bool RunCommand(platform::Window* window, int command) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.command != command) continue;
    entry.handler(TheProblemBoard(), window);
    return true;
  }
  return false;
}

}  // namespace tanvorell
