// Resources that a program carries compiled in, and their look-up by id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/types.h"

namespace platform {

struct StringResource {
  int id;
  const WideChar* text;
};

struct MenuItemResource {
  int command;
  const WideChar* text;
  bool checked;
};

// A two-button soft-key bar: the left button sends its command; the right one opens its popup.
struct MenuBarResource {
  int id;
  int leftCommand;
  int leftStringId;
  int rightCommand;
  int rightStringId;
  const MenuItemResource* popupItems;  // null when the right button only sends its command
  int popupItemCount;
};

enum class ControlKind { StaticText, EditField };

// Positions and sizes are in dialog units: a quarter of the font's average width across, an
// eighth of its height down.
struct DialogControlResource {
  int id;
  ControlKind kind;
  int x, y, width, height;
  const WideChar* text;
};

struct DialogTemplateResource {
  int id;
  const WideChar* caption;
  int width, height;
  const WideChar* fontName;
  int fontPoints;
  const DialogControlResource* controls;
  int controlCount;
};

struct AcceleratorResource {
  int id;
  bool alt;
  WideChar character;
  int command;
};

struct WaveResource {
  int id;
  const std::uint8_t* data;  // a RIFF WAVE file, PCM
  std::size_t size;
};

struct IconResource {
  int id;
  int width, height;
  const std::uint32_t* pixels;  // 0xAARRGGBB
};

struct ResourceTable {
  const StringResource* strings = nullptr;
  int stringCount = 0;
  const MenuBarResource* menuBars = nullptr;
  int menuBarCount = 0;
  const DialogTemplateResource* dialogs = nullptr;
  int dialogCount = 0;
  const AcceleratorResource* accelerators = nullptr;
  int acceleratorCount = 0;
  const WaveResource* waves = nullptr;
  int waveCount = 0;
  const IconResource* icons = nullptr;
  int iconCount = 0;
};

// The device's loader installs the program's table before the program starts, and
// ModuleHandle() then stands for it; tests install a table of their own. A null instance also
// means the program's module.
void SetProgramResources(const ResourceTable* table);
// The program's own module, whose resources SetProgramResources installed.
Instance ProgramModule();
const ResourceTable* ModuleResources(Instance instance);  // null when none is installed

// Copies at most capacity - 1 characters of the string and a terminator; the count copied, 0
// when the string does not exist (the buffer then holds an empty text).
int LoadString(Instance instance, int id, WideChar* buffer, int capacity);

const MenuBarResource* FindMenuBar(Instance instance, int id);
const DialogTemplateResource* FindDialogTemplate(Instance instance, int id);
const WaveResource* FindWave(Instance instance, int id);
const IconResource* FindIcon(Instance instance, int id);

}  // namespace platform
