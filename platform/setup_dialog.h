// The setup dialog's settings: display mode, aspect and the three options, chosen before the
// window opens and handed down by the spine in one record.
#pragma once

struct SetupResult;  // display_modes.h

extern int fullscreen;
extern int loopMusic;
extern int antialias;
extern int displayModeIndex;
extern float displayAspect;
extern float pictureAspect;

// Start-up, after "Run": the dialog's record becomes the settings every layer reads.
void applySettings(const SetupResult& settings);
