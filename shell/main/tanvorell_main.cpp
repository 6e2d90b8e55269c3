#include "platform/base/program_entry.h"
#include "shell/program_image.h"

int main(int argc, char** argv) {
  return platform::RunNativeDevice(argc, argv, tanvorell::programImage);
}
