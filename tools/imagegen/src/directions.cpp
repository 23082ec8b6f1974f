/*
 * Maps texel coordinates to unit directions for a UV sphere and a sphere map, and fills pictures
 * by calling a colour function once per texel centre. Stars use the mapping both ways: a random
 * direction is projected back to a texel, then the texels around it are turned into directions
 * again and weighted by their angle to the star. The projection in addStar must therefore stay the
 * exact inverse of uvSphereDirection.
 */
#include "directions.h"

#include <cmath>  // sin, cos, sqrt, exp, floor

#include "noise.h"

Dir uvSphereDirection(float u, float v) {
    double phi = 2 * M_PI * u, theta = M_PI * v;
    return {float(std::sin(phi) * std::sin(theta)), float(std::cos(theta)), float(std::sin(theta) * std::cos(phi))};
}

Dir sphereMapDirection(float s, float t) {
    double x = 2 * s - 1, y = 2 * t - 1;
    double r2 = x * x + y * y;
    // At the corner s = t = 1, r2 is 2, so k is about 0.707 and nz about 0.032; without this the
    // square root below would get 1 - 2.
    if (r2 > 0.999) {  // clamp to just inside the rim
        double k = std::sqrt(0.999 / r2);
        x *= k;
        y *= k;
        r2 = 0.999;
    }
    double nz = std::sqrt(1 - r2);
    // Reflection of the view vector (0, 0, 1) about the normal (x, y, nz).
    return {float(2 * nz * x), float(2 * nz * y), float(2 * nz * nz - 1)};
}

Picture renderUvSphere(int width, int height, Colour (*fn)(Dir)) {
    Picture p = newPicture(width, height, {0, 0, 0});
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            setPixel(p, x, y, fn(uvSphereDirection((x + 0.5f) / width, (y + 0.5f) / height)));
    return p;
}

Picture renderSphereMap(int size, Colour (*fn)(Dir)) {
    Picture p = newPicture(size, size, {0, 0, 0});
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) setPixel(p, x, y, fn(sphereMapDirection((x + 0.5f) / size, (y + 0.5f) / size)));
    return p;
}

// An even draw of the height gives equal areas equal chances; an even polar angle would crowd
// stars at the poles.
static Dir randomDirection(Rng& rng) {
    float z = nextRange(rng, -1, 1), a = nextRange(rng, 0, float(2 * M_PI));
    float r = std::sqrt(1 - z * z);
    return {r * std::cos(a), z, r * std::sin(a)};
}

static void addStar(Picture& p, Dir d, float radius, Colour light) {
    float theta = std::acos(d.y < -1 ? -1 : (d.y > 1 ? 1 : d.y));
    float phi = std::atan2(d.x, d.z);
    if (phi < 0) phi += float(2 * M_PI);
    float cx = phi / float(2 * M_PI) * p.width, cy = theta / float(M_PI) * p.height;
    float reach = radius * 3;  // the spot is negligible beyond three radii
    int ry = int(reach / M_PI * p.height) + 1;
    float s = std::sin(theta);
    // A row's circle shrinks with s, so the same angle spans more columns: at width 1024 and reach
    // 0.03, rx is 5 at the equator and 10 at s = 0.5.
    int rx = s > 0.02f ? int(reach / (2 * M_PI * s) * p.width) + 1 : p.width / 2;
    if (rx > p.width / 2) rx = p.width / 2;
    for (int y = int(cy) - ry; y <= int(cy) + ry; y++) {
        if (y < 0 || y >= p.height) continue;
        for (int x = int(cx) - rx; x <= int(cx) + rx; x++) {
            // The inner remainder can be negative: at width 1024, x = -3 becomes 1021, so a star
            // crosses the seam.
            int wx = ((x % p.width) + p.width) % p.width;
            Dir q = uvSphereDirection((wx + 0.5f) / p.width, (y + 0.5f) / p.height);
            float dot = q.x * d.x + q.y * d.y + q.z * d.z;
            float angle2 = 2 * (1 - dot);  // squared chord, the squared angle for small angles
            float k = std::exp(-angle2 / (radius * radius));
            if (k > 0.002f) addPixel(p, wx, y, scaled(light, k));
        }
    }
}

void addStars(Picture& p, const StarLayer& layer) {
    Rng rng = seededRng(layer.seed);
    for (int i = 0; i < layer.count; i++) {
        Dir d = randomDirection(rng);
        float power = nextFloat(rng), tint = nextFloat(rng);
        Colour c = tint < 0.3f ? Colour{1.0f, 0.85f, 0.7f} : tint < 0.7f ? Colour{1, 1, 1} : Colour{0.75f, 0.85f, 1.0f};
        // Cubing makes bright stars rare: a power of 0.5 leaves an eighth of the brightness.
        addStar(p, d, layer.radius, scaled(c, layer.brightness * power * power * power));
    }
}
