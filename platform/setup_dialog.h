// The setup dialog: display mode, aspect and the three options, before the window opens.
#pragma once

extern int fullscreen;
extern int loopMusic;
extern int antialias;
extern int displayModeIndex;
extern float displayAspect;
extern float pictureAspect;

int runSetupDialog();  // 1 = "Run" (results written), 0 = "Exit" or the dialog destroyed
