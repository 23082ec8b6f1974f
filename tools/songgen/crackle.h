// The electric crackle of the intro and the outro: discharges, short clusters of dense bright
// snaps, strike at random over a faint flickering hiss, with single snaps between them.
#pragma once
#include "score.h"
#include "song.h"

// Each span's strength sets its level; the discharges come faster through the span.
void renderCrackle(const std::vector<Span>& spans, Stereo& out);
