// The layers point one way: every #include of a show folder names a folder it links (so one below
// it, in cmake/show_layers.cmake's order); only a platform's own folder (platform/linux/,
// platform/win32/) names a window system's, a toolkit's, a sound output's or a GL loader's
// headers, only platform/ the decoder's and its own window state's (gl_window.h).
#include <gtest/gtest.h>

#include <algorithm>  // sort
#include <cstring>    // strlen
#include <filesystem>
#include <fstream>
#include <iterator>  // size, istreambuf_iterator
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"  // enterTempDir, leaveTempDir, writeFile

namespace fs = std::filesystem;

namespace {

// A layer and the layers it links, as cmake/show_layers.cmake declares them with
// show_layer(NAME [PUBLIC|PRIVATE] show_OTHER ...): the build's own statement of the order, read
// here so that it is written once.
struct Layer {
    std::string folder;
    std::set<std::string> links;
};
typedef std::vector<Layer> Layers;  // top to bottom: the reverse of the build's order

Layers readLayers(const fs::path& cmakeFile) {
    std::ifstream in(cmakeFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Layers layers;
    for (size_t at = 0; (at = text.find("\nshow_layer(", at)) != std::string::npos; at++) {
        size_t open = text.find('(', at), close = text.find(')', open);
        std::istringstream words(text.substr(open + 1, close - open - 1));
        Layer layer;
        words >> layer.folder;
        for (std::string w; words >> w;)
            if (w.compare(0, 5, "show_") == 0) layer.links.insert(w.substr(5));
        layers.insert(layers.begin(), layer);
    }
    return layers;
}

const Layers& showLayers() {
    static const Layers layers = readLayers(fs::path(TVL02_SOURCE_DIR) / "cmake" / "show_layers.cmake");
    return layers;
}

const Layer* layerOf(const Layers& layers, const std::string& folder) {
    for (const Layer& l : layers)
        if (l.folder == folder) return &l;
    return nullptr;
}

// Whether `from` reaches `to` through the links, directly or through the layers it links.
bool reaches(const Layers& layers, const std::string& from, const std::string& to) {
    const Layer* l = layerOf(layers, from);
    if (!l) return false;
    for (const std::string& next : l->links)
        if (next == to || reaches(layers, next, to)) return true;
    return false;
}

const char* const platformFolderOnly[] = {"SDL", "gtk/", "gdk/", "glib", "X11/", "windows.h", "mmsystem.h",
                                         "GL/wgl", "GL/glx", "GL/glew", "EGL/", "emscripten/html5.h"};
const char* const platformOnly[] = {"mpg123.h"};


// The name between the quotes or brackets of an #include line, and which of the two it was.
bool includedName(const std::string& line, std::string* name, bool* quoted) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    size_t open = line.find_first_of("\"<", i + 7);
    if (open == std::string::npos) return false;
    size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
    if (close == std::string::npos) return false;
    *name = line.substr(open + 1, close - open - 1);
    *quoted = line[open] == '"';
    return true;
}

bool startsWithOneOf(const std::string& name, const char* const* prefixes, size_t count) {
    for (size_t i = 0; i < count; i++)
        if (name.compare(0, strlen(prefixes[i]), prefixes[i]) == 0) return true;
    return false;
}

// What is wrong with one include of a file in folder (and the subfolder below it, "" for none),
// or "" when it is fine.
std::string faultOf(const std::string& folder, const std::string& subfolder, const std::string& name,
                    bool quoted) {
    if (!quoted) {
        bool inPlatform = folder == "platform";
        if (startsWithOneOf(name, platformFolderOnly, std::size(platformFolderOnly)) &&
            !(inPlatform && !subfolder.empty()))
            return inPlatform ? "a window system's header outside a platform's folder"
                              : "a platform header outside platform/";
        if (startsWithOneOf(name, platformOnly, std::size(platformOnly)) && !inPlatform)
            return "a platform header outside platform/";
        return "";
    }
    if (name == "platform/gl_window.h" && folder != "platform") return "the platform's own header outside platform/";
    size_t slash = name.find('/');
    if (slash == std::string::npos) return "";
    std::string target = name.substr(0, slash);
    const Layers& layers = showLayers();
    if (!layerOf(layers, target) || target == folder || reaches(layers, folder, target)) return "";
    if (reaches(layers, target, folder)) return "points upward, from " + folder + "/ to " + target + "/";
    return "a layer it does not link, from " + folder + "/ to " + target + "/";
}

// "file:line: #include ... (why)" for every include of the show's folders under root that breaks
// the layering, in folder and file name order.
std::vector<std::string> layerFaults(const fs::path& root) {
    std::vector<std::string> faults;
    for (const Layer& l : showLayers()) {
        fs::path dir = root / l.folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;  // relative to the folder, subfolders included
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") files.push_back(fs::relative(entry.path(), dir));
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(dir / file);
            std::string line, name;
            bool quoted = false;
            std::string subfolder = file.has_parent_path() ? file.begin()->string() : "";
            for (int n = 1; std::getline(in, line); n++) {
                if (!includedName(line, &name, &quoted)) continue;
                std::string fault = faultOf(l.folder, subfolder, name, quoted);
                if (!fault.empty())
                    faults.push_back(l.folder + "/" + file.generic_string() + ":" +
                                     std::to_string(n) + ": " + line + " (" + fault + ")");
            }
        }
    }
    return faults;
}

}  // namespace

TEST(Layers, NoIncludeOfTheShowPointsUpward) {
    // The build's layers: all ten folders, none reaching itself through its links.
    const Layers& layers = showLayers();
    ASSERT_EQ(layers.size(), 10u);
    EXPECT_EQ(layers.front().folder, "core");
    EXPECT_EQ(layers.back().folder, "platform");
    for (const Layer& l : layers)
        EXPECT_FALSE(reaches(layers, l.folder, l.folder)) << l.folder << " links round to itself";
    std::vector<std::string> faults = layerFaults(TVL02_SOURCE_DIR);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // The check must have seen the tree: the spine includes the timeline below it.
    ASSERT_TRUE(fs::exists(fs::path(TVL02_SOURCE_DIR) / "core" / "demo.cpp"));
}

// A planted tree: each kind of fault is named with its file and line, and the allowed includes
// (downward, within a folder, system headers, the window system's inside a platform's folder, the
// decoder's at platform/'s root) are not.
TEST(Layers, APlantedUpwardIncludeIsNamedWithFileAndLine) {
    TempDir dir = enterTempDir();
    fs::create_directories("tree/render");
    fs::create_directories("tree/particles");
    fs::create_directories("tree/platform/linux");
    fs::create_directories("tree/scenes");
    writeFile("tree/render/draw.cpp",
              "#include \"render/draw.h\"\n#include <cmath>\n#include \"assets/jpeg.h\"\n"
              "#include \"scenes/pod.h\"  // planted\n");
    writeFile("tree/particles/sort.h", "#pragma once\n  #  include \"generators/city.h\"\n");
    writeFile("tree/platform/linux/window.cpp", "#include <SDL.h>\n#include \"render/camera.h\"\n");
    writeFile("tree/platform/sound.cpp", "#include <mpg123.h>\n#include <gtk/gtk.h>\n");
    writeFile("tree/scenes/pod.cpp", "#include \"effects/tubes.h\"\n#include <mpg123.h>\n#include \"platform/gl_window.h\"\n");
    std::vector<std::string> faults = layerFaults("tree");
    leaveTempDir(dir);
    std::vector<std::string> expected = {
        "scenes/pod.cpp:2: #include <mpg123.h> (a platform header outside platform/)",
        "scenes/pod.cpp:3: #include \"platform/gl_window.h\" (the platform's own header outside platform/)",
        "particles/sort.h:2:   #  include \"generators/city.h\" (a layer it does not link, from particles/ to generators/)",
        "render/draw.cpp:4: #include \"scenes/pod.h\"  // planted (points upward, from render/ to scenes/)",
        "platform/linux/window.cpp:2: #include \"render/camera.h\" (points upward, from platform/ to render/)",
        "platform/sound.cpp:2: #include <gtk/gtk.h> (a window system's header outside a platform's folder)",
    };
    EXPECT_EQ(faults, expected);
}

// Nothing the show runs above the platform waits: a turn returns at once, so a page can own the
// loop. No call of a sleep of any kind in core/ or the layers below it but platform/.
TEST(Layers, NothingAbovePlatformSleeps) {
    const char* const sleeps[] = {"sleep(", "usleep(", "nanosleep(", "sleep_for(", "sleep_until(", "Sleep(",
                                  "SDL_Delay(", "platformSleep("};
    int filesRead = 0;
    for (const Layer& l : showLayers()) {
        if (l.folder == "platform") continue;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TVL02_SOURCE_DIR) / l.folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            filesRead++;
            for (int n = 1; std::getline(in, line); n++) {
                std::string code = line.substr(0, line.find("//"));
                for (const char* s : sleeps)
                    if (code.find(s) != std::string::npos)
                        ADD_FAILURE() << entry.path().string() << ":" << n << ": " << line;
            }
        }
    }
    EXPECT_GT(filesRead, 50) << "the scan must have seen the tree";
}
