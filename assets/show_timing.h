// The show's timing, written once for the show and for the tools that make and check its song:
// the tempo, and the song positions of the flashes (the music puts a hit on each).
#pragma once

constexpr float showTempo = 143.0f;  // beats a minute; a pattern is 16 beats

constexpr int FLASH_BREAKPOINTS = 15;
// Song positions in patterns; the last closes the list and is no flash.
constexpr float flashBreakpoints[FLASH_BREAKPOINTS] = {1.0f,  4.0f,  6.0f,  8.0f,  10.0f, 12.0f, 14.0f, 17.5f,
                                                       19.5f, 21.5f, 23.5f, 26.0f, 28.0f, 30.0f, 1000.0f};
