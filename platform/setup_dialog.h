// The setup dialog: display mode, aspect and the three options, before the window opens.
#pragma once

extern int fullscreen;
extern int loopMusic;
extern int antialias;
extern int displayModeIndex;
extern float displayAspect;
extern float pictureAspect;
