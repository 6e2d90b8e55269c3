#include "platform/base/program_entry.h"
#include "shell/program_image.h"

int main() {
  return platform::RunPageDevice(tanvorell::programImage);
}
