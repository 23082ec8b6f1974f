// Between the browser platform and the page that hosts it (web/index.html, web/page.js): what the
// page asks the program to do, and where the program hands back what the page shows.
#pragma once
#include <vector>

enum PageMode {
    PAGE_SHOW = 0,    // the show, from the setup page's choices
    PAGE_STILLS = 1,  // stills at song positions on the caller clock, handed back one by one
    PAGE_BENCH = 2,   // frames spread over the whole song on the caller clock, timed
};

struct PageRequest {
    int mode = PAGE_SHOW;
    int width = 640, height = 480;  // the picture in CSS pixels (stills, bench)
    int aspectItem = 0;             // the aspect list's item (stills, bench)
    int antialias = 0;
    int report = 0;  // 1: song positions and start-up steps on the console, as the test build's
    std::vector<float> positions;  // the stills' song positions
    int benchFrames = 0;
};

// What the page put in its request (the address's parameters, read by page.js).
PageRequest pageRequest();
// A still is drawn: its pixels (RGBA rows from the bottom, as GL reads them) go to the page.
void pageStillDrawn(float position, const unsigned char* rgba, int width, int height);
// The program has ended (the show's last turn, or a fatal error): the page takes over again.
void pageProgramEnded(int failed);
