// Images that the show combines with a signed add (result = base + image - 0.5) must average
// mid-grey, or they would brighten or darken what they are laid on.
#pragma once
#include "picture.h"

// Shifts all texels by one amount so the mean of all channels, after clipping to 0..1, is 0.5.
void centreOnMidGrey(Picture& p);
