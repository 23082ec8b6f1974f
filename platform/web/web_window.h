// Between the browser platform's files: the picture sizes the page offers and the canvas's state.
#pragma once

// The size of an offered picture (CSS pixels) by its number in the list; 0 for no such number.
int webModeSize(int number, int* width, int* height);
// 1 while the show's canvas is fullscreen: leaving it then ends the show as Escape does.
extern int canvasFullscreen;
// Starts taking the page's keys and fullscreen changes as the window's messages, and stops: the
// page's next run is another program, and a listener left behind would keep this one alive.
void listenForMessages();
void stopListeningForMessages();
