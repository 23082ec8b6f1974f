#include "core/timeline.h"

#include <GL/gl.h>

#include "core/demo.h"   // reportFrame
#include "core/music.h"  // musicSongPos

void drawTimeline() {
    float p = musicSongPos();
    reportFrame(p);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
