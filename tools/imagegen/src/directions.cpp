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

Colour starLight(const StarLayer& layer, Dir d) {
    float px = d.x * layer.cellsPerUnit, py = d.y * layer.cellsPerUnit, pz = d.z * layer.cellsPerUnit;
    int cx = int(std::floor(px)), cy = int(std::floor(py)), cz = int(std::floor(pz));
    float r = layer.radius * layer.cellsPerUnit;
    Colour sum = {0, 0, 0};
    for (int k = -1; k <= 1; k++) {
        for (int j = -1; j <= 1; j++) {
            for (int i = -1; i <= 1; i++) {
                int x = cx + i, y = cy + j, z = cz + k;
                if (hash3(x, y, z, layer.seed) >= layer.density) continue;
                float sx = x + hash3(x, y, z, layer.seed + 1), sy = y + hash3(x, y, z, layer.seed + 2);
                float sz = z + hash3(x, y, z, layer.seed + 3);
                float dx = px - sx, dy = py - sy, dz = pz - sz;
                float dist2 = (dx * dx + dy * dy + dz * dz) / (r * r);
                if (dist2 > 12) continue;
                float power = hash3(x, y, z, layer.seed + 4);
                float b = layer.brightness * power * power * power * std::exp(-dist2);
                float tint = hash3(x, y, z, layer.seed + 5);
                Colour c = tint < 0.3f ? Colour{1.0f, 0.85f, 0.7f} : tint < 0.7f ? Colour{1, 1, 1} : Colour{0.75f, 0.85f, 1.0f};
                sum = added(sum, scaled(c, b));
            }
        }
    }
    return sum;
}
