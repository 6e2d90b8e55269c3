// Accelerator tables from the program's resources: a character typed, with or without Alt,
// becomes a command.
#include "platform/base/resources.h"
#include "platform/windows/windowing.h"

namespace platform {

struct AcceleratorTable {
  const ResourceTable* resources = nullptr;
  int id = 0;
};

namespace {
constexpr int kTablePoolSize = 4;
AcceleratorTable tables[kTablePoolSize];
}  // namespace

AcceleratorTable* LoadAccelerators(Instance instance, int id) {
  const ResourceTable* resources = ModuleResources(instance);
  if (resources == nullptr || resources->accelerators == nullptr) return nullptr;
  bool exists = false;
  for (int i = 0; i < resources->acceleratorCount; ++i)
    exists |= resources->accelerators[i].id == id;
  if (!exists) return nullptr;
  for (AcceleratorTable& table : tables) {
    if (table.resources == resources && table.id == id) return &table;
  }
  for (AcceleratorTable& table : tables) {
    if (table.resources == nullptr) {
      table = {resources, id};
      return &table;
    }
  }
  return nullptr;
}

bool TranslateAccelerator(Window* window, AcceleratorTable* table, const Message& message) {
  if (window == nullptr || table == nullptr || table->resources == nullptr) return false;
  if (message.message != kMsgChar && message.message != kMsgSysChar) return false;
  const bool alt = message.message == kMsgSysChar;
  const ResourceTable& resources = *table->resources;
  for (int i = 0; i < resources.acceleratorCount; ++i) {
    const AcceleratorResource& entry = resources.accelerators[i];
    if (entry.id != table->id || entry.alt != alt || entry.character != message.first) continue;
    SendMessage(window, kMsgCommand, static_cast<std::uint32_t>(entry.command), 0);
    return true;
  }
  return false;
}

}  // namespace platform
