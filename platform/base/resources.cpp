#include "platform/base/resources.h"

namespace platform {

struct Module {
  const ResourceTable* resources = nullptr;
};

namespace {
Module programModule;

template <typename Entry>
const Entry* FindById(const Entry* entries, int count, int id) {
  if (entries == nullptr) return nullptr;
  for (int i = 0; i < count; ++i) {
    if (entries[i].id == id) return &entries[i];
  }
  return nullptr;
}
}  // namespace

void SetProgramResources(const ResourceTable* table) {
  programModule.resources = table;
}
Instance ProgramModule() {
  return &programModule;
}

const ResourceTable* ModuleResources(Instance instance) {
  return instance != nullptr ? instance->resources : programModule.resources;
}

int LoadString(Instance instance, int id, WideChar* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  buffer[0] = 0;
  const ResourceTable* table = ModuleResources(instance);
  if (table == nullptr) return 0;
  const StringResource* entry = FindById(table->strings, table->stringCount, id);
  if (entry == nullptr || entry->text == nullptr) return 0;
  int count = 0;
  while (count < capacity - 1 && entry->text[count] != 0) {
    buffer[count] = entry->text[count];
    ++count;
  }
  buffer[count] = 0;
  return count;
}

const MenuBarResource* FindMenuBar(Instance instance, int id) {
  const ResourceTable* table = ModuleResources(instance);
  return table == nullptr ? nullptr : FindById(table->menuBars, table->menuBarCount, id);
}

const DialogTemplateResource* FindDialogTemplate(Instance instance, int id) {
  const ResourceTable* table = ModuleResources(instance);
  return table == nullptr ? nullptr : FindById(table->dialogs, table->dialogCount, id);
}

const WaveResource* FindWave(Instance instance, int id) {
  const ResourceTable* table = ModuleResources(instance);
  return table == nullptr ? nullptr : FindById(table->waves, table->waveCount, id);
}

const IconResource* FindIcon(Instance instance, int id) {
  const ResourceTable* table = ModuleResources(instance);
  return table == nullptr ? nullptr : FindById(table->icons, table->iconCount, id);
}

}  // namespace platform
