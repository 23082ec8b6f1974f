#include "generators/generator_outputs.h"

#include <cstring>  // memcpy
#include <memory>   // unique_ptr

#include "generators/city.h"
#include "generators/tendrils.h"
#include "scenes/pod_mesh.h"
#include "scenes/trails.h"

namespace {

// Copies count elements as raw words, so floats keep their exact bits and a later comparison tells
// -0 from 0. Three floats in an element make three words: 10 such elements give 30. A count of 0
// still adds a run, with no words.
template <typename T>
void add(std::vector<GeneratorOutput>* outputs, const std::string& name, const T* data, int count) {
    static_assert(sizeof(T) % 4 == 0, "whole words only");
    GeneratorOutput o{name, std::vector<uint32_t>(sizeof(T) / 4 * count)};
    // An empty vector's data pointer may be null, which memcpy does not accept even for zero
    // bytes.
    if (count > 0) memcpy(o.words.data(), data, sizeof(T) * count);
    outputs->push_back(o);
}

void addCity(std::vector<GeneratorOutput>* out) {
    buildCity();
    const int counts[] = {city.wallVertexCount,   city.wallQuadCount,   city.roofVertexCount,
                          city.roofQuadCount,     city.groundVertexCount, city.groundQuadCount,
                          city.lampCount,         city.windowLightCount, city.blockCount};
    add(out, "city counts", counts, 9);
    add(out, "city ring radii", &city.ringRadius[0][0], 16 * 16);
    add(out, "city wall positions", city.wallPositions, city.wallVertexCount);
    add(out, "city wall normals", city.wallNormals, city.wallVertexCount);
    add(out, "city wall window coordinates", city.wallTexA, city.wallVertexCount);
    add(out, "city wall indices", city.wallIndices, city.wallQuadCount);
    add(out, "city roof positions", city.roofPositions, city.roofVertexCount);
    add(out, "city roof indices", city.roofIndices, city.roofQuadCount);
    add(out, "city ground positions", city.groundPositions, city.groundVertexCount);
    add(out, "city ground coordinates", city.groundTexcoords, city.groundVertexCount);
    add(out, "city lamps", city.lamps, city.lampCount);
    add(out, "city window lights", city.windowLights, city.windowLightCount);
    add(out, "city blocks", city.blocks, city.blockCount);
    const int* levels[] = {city.levelWallQuads, city.levelRoofQuads, city.levelLamps, city.levelWindowLights, city.levelGroundQuads};
    for (const int* table : levels) add(out, "city level table", table, CITY_LEVELS);
}

void addTendrils(std::vector<GeneratorOutput>* out) {
    growTendrils(0.005f, 32, 6.0f, 0.05f, 0.1f);  // no progress callback: no GL here
    add(out, "tendril points", tendrilPoints, tendrilPointCount);
}

// The steps of a rebuild, at a fixed beat so the song's analysis is not involved.
void addPod(std::vector<GeneratorOutput>* out, float beat, float growth) {
    // The order matters: the arms are extruded before the faces become triangles, both
    // subdivisions come before the smoothing, and the normals are computed last, from the final
    // positions.
    PodMesh* mesh = newPodBox(1.0f);
    extrudePodArms(mesh, beat, growth);
    triangulatePod(mesh);
    subdividePodTriangles(mesh);
    subdividePodTriangles(mesh);
    smoothPodTriangles(mesh);
    smoothPodTriangles(mesh);
    computePodNormals(mesh);
    // std::to_string prints six decimals, so growth 0.35 gives "pod at growth 0.350000", a
    // distinct name for each of the three growths.
    std::string name = "pod at growth " + std::to_string(growth);
    add(out, name + " positions", mesh->positions, mesh->vertexCount);
    add(out, name + " normals", mesh->normals, mesh->vertexCount);
    add(out, name + " triangles", mesh->triangles, mesh->triangleCount);
    // Freed only now, since add reads the mesh's arrays.
    freePodMesh(mesh);
}

// Walks of both scenes' parameters from heads around a target, into one particle set.
void addTrails(std::vector<GeneratorOutput>* out) {
    static float noise[4096];
    int filled = 0;
    fillTrailNoise(noise, &filled);
    std::unique_ptr<SceneParticles> set(new SceneParticles());  // zeroed: unwritten fields compare equal
    const TrailAttributes sceneA = {1, 0.5f, 1, 0}, sceneB = {0, 0.0f, 2, 1};
    const Vec3 headsA[] = {{7.3f, 1.1f, -2.5f}, {-4.2f, -6.0f, 3.9f}, {0.4f, 8.8f, 5.1f}};
    for (const Vec3& h : headsA) {
        Vec3 target{0.2f, -0.3f, 0.1f};
        // These walks start off in the direction from the head to the target; the second group
        // starts straight up instead.
        walkTrail(set.get(), h, target, Vec3{target.x - h.x, target.y - h.y, target.z - h.z}, &trailParamsA, noise,
                  &sceneA);
    }
    const Vec3 headsB[] = {{300.0f, 120.0f, -80.0f}, {-150.5f, -40.25f, 260.0f}};
    for (const Vec3& h : headsB) {
        walkTrail(set.get(), h, Vec3{0, 0, 0}, Vec3{0, 1, 0}, &trailParamsB, noise, &sceneB);
    }
    add(out, "trail positions", set->positions, set->count);
    add(out, "trail rotations", set->rotations, set->count);
    add(out, "trail size factors", set->sizeFactors, set->count);
}

}  // namespace

std::vector<GeneratorOutput> makeGeneratorOutputs() {
    std::vector<GeneratorOutput> outputs;
    addCity(&outputs);
    addTendrils(&outputs);
    for (float growth : {0.35f, 0.7f, 1.0f}) addPod(&outputs, 0.12f, growth);
    addTrails(&outputs);
    return outputs;
}

void writeGeneratorOutputs(const std::vector<GeneratorOutput>& outputs, FILE* out) {
    for (const GeneratorOutput& o : outputs) {
        // Both lengths are narrowed to 32 bits so their size in the stream does not depend on
        // size_t. The run "city counts" takes 4 + 11 + 4 + 9 * 4 = 55 bytes. Numbers are written
        // in the machine's own byte order.
        uint32_t sizes[2] = {(uint32_t)o.name.size(), (uint32_t)o.words.size()};
        fwrite(&sizes[0], 4, 1, out);
        fwrite(o.name.data(), 1, o.name.size(), out);
        fwrite(&sizes[1], 4, 1, out);
        fwrite(o.words.data(), 4, o.words.size(), out);
    }
}

// Appends the runs it reads to outputs. When it returns false, the runs completed before the
// failure are still there.
bool readGeneratorOutputs(FILE* in, std::vector<GeneratorOutput>* outputs) {
    uint32_t nameSize;
    while (fread(&nameSize, 4, 1, in) == 1) {
        // The length is checked before it is used to allocate, so a corrupt value cannot ask for a
        // huge string.
        if (nameSize > 256) return false;
        GeneratorOutput o{std::string(nameSize, ' '), {}};
        uint32_t count;
        if (fread(&o.name[0], 1, nameSize, in) != nameSize || fread(&count, 4, 1, in) != 1) return false;
        // At most 16777216 words, or 64 MiB, for one run.
        if (count > (1u << 24)) return false;
        o.words.resize(count);
        if (fread(o.words.data(), 4, count, in) != count) return false;
        outputs->push_back(o);
    }
    return true;
}
