// Resource and control numbers of the setup dialog, shared by the resource script and the code.
#pragma once

#define SETUP_DIALOG 101
#define SETUP_LOGO 2001
#define SETUP_RUN 1001
#define SETUP_EXIT 1002
#define SETUP_FULLSCREEN 1003
#define SETUP_LOOP 1004
#define SETUP_ANTIALIAS 102
#define SETUP_MODES 1005
#define SETUP_ASPECTS 1006
