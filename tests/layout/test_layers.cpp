// The layers point one way: every #include of a show folder names a folder below it; only a
// platform's own folder (platform/linux/, platform/win32/) names a window system's, a toolkit's,
// a sound output's or a GL loader's headers, only platform/ the decoder's and its own window
// state's (gl_window.h).
#include <gtest/gtest.h>

#include <algorithm>  // sort
#include <cstring>    // strlen
#include <filesystem>
#include <fstream>
#include <iterator>  // size
#include <string>
#include <vector>

#include "support/temp_dir.h"  // enterTempDir, leaveTempDir, writeFile

namespace fs = std::filesystem;

namespace {

// Top to bottom; folders of one rank (particles, generators) do not include each other.
struct Layer {
    const char* folder;
    int rank;
};
const Layer layers[] = {
    {"core", 7},      {"scenes", 6},     {"effects", 5},  {"particles", 4}, {"generators", 4},
    {"render", 3},    {"geometry", 2},   {"assets", 1},   {"platform", 0},
};

const char* const platformFolderOnly[] = {"SDL", "gtk/", "gdk/", "glib", "X11/", "windows.h", "mmsystem.h",
                                         "GL/wgl", "GL/glx", "GL/glew", "EGL/", "emscripten/html5.h"};
const char* const platformOnly[] = {"mpg123.h"};

int rankOf(const std::string& folder) {
    for (const Layer& l : layers)
        if (folder == l.folder) return l.rank;
    return -1;
}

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
    int to = rankOf(target);
    if (to < 0 || target == folder) return "";
    if (to >= rankOf(folder)) return "points upward, from " + folder + "/ to " + target + "/";
    return "";
}

// "file:line: #include ... (why)" for every include of the show's folders under root that breaks
// the layering, in folder and file name order.
std::vector<std::string> layerFaults(const fs::path& root) {
    std::vector<std::string> faults;
    for (const Layer& l : layers) {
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
                    faults.push_back(std::string(l.folder) + "/" + file.generic_string() + ":" +
                                     std::to_string(n) + ": " + line + " (" + fault + ")");
            }
        }
    }
    return faults;
}

}  // namespace

TEST(Layers, NoIncludeOfTheShowPointsUpward) {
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
        "particles/sort.h:2:   #  include \"generators/city.h\" (points upward, from particles/ to generators/)",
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
    for (const Layer& l : layers) {
        if (std::string(l.folder) == "platform") continue;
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
