/*
 * Scans a C++ source for float arrays and collects their numbers under the array names, using
 * brace depth to find where each array ends.
 */
#include "source_reader.h"

#include <cstdio>
#include <cstdlib>  // strtod
#include <cstring>  // strstr, strchr

#include "signals.h"  // readBytes

bool readTableSource(const std::string& path, std::map<std::string, std::vector<float>>& tables) {
    std::vector<unsigned char> bytes;
    if (!readBytes(path, bytes)) return false;
    std::string text(bytes.begin(), bytes.end());
    const char* p = text.c_str();
    while ((p = strstr(p, "const float ")) != nullptr) {
        p += strlen("const float ");
        const char* bracket = strchr(p, '[');
        const char* open = strstr(p, "= {");
        if (!bracket || !open) return false;
        std::vector<float>& values = tables[std::string(p, bracket)];
        p = open + 3;
        // The opening brace is already behind p, hence 1. For {{1, 2}, {3, 4}} the depth then runs
        // 2, 1, 2, 1, 0 and four values are kept.
        int depth = 1;
        while (depth > 0 && *p) {
            if (*p == '{') depth++, p++;
            else if (*p == '}') depth--, p++;
            else if (*p == ',' || *p == '\n' || *p == ' ') p++;
            else {
                char* end = nullptr;
                double v = strtod(p, &end);
                // Nothing was converted, so the character is none this parser knows, and going on
                // would loop forever. An f suffix on a literal ends up here too.
                if (end == p) return false;
                // Each literal is a float written exactly; reading it as double loses nothing.
                values.push_back((float)v);
                p = end;
            }
        }
        if (depth != 0) return false;
    }
    return true;
}
