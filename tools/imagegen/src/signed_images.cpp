#include "signed_images.h"

void centreOnMidGrey(Picture& p) {
    for (int pass = 0; pass < 8; pass++) {  // clipping moves the mean a little: repeat until settled
        double sum = 0;
        for (float v : p.rgb) sum += clamp01(v);
        float shift = float(0.5 - sum / p.rgb.size());
        for (float& v : p.rgb) v += shift;
    }
}
