// The parts of the platform a caller can swap, each a table of operations: the one in use is a
// pointer the caller assigns. The platform's own tables are the defaults.
#include "platform/platform.h"
#include "platform/sound.h"

const FrameOps* currentFrame = &windowFrame;
const DialogOps* currentDialog = &windowDialog;
const SoundDeviceOps* currentSoundDevice = &outputDevice;

void swapBuffers() { currentFrame->present(); }

int runSetupDialog(SetupResult* settings) { return currentDialog->run(settings); }
