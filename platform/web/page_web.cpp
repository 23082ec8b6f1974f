// The page's request and its hand-backs, through the object page.js gives the module (Module.page).
#include "platform/web/page.h"

#include <emscripten.h>

EM_JS(int, pageNumber, (const char* name, int fallback), {
    var value = Module.page.request[UTF8ToString(name)];
    return value === undefined ? fallback : value;
});
EM_JS(int, pagePositionCount, (), { return (Module.page.request.positions || []).length; });
EM_JS(float, pagePosition, (int i), { return Module.page.request.positions[i]; });
EM_JS(void, pageTakeStill, (float position, const unsigned char* rgba, int width, int height), {
    Module.page.stillDrawn(position, HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, pageEnded, (int failed), { Module.page.programEnded(failed); });

PageRequest pageRequest() {
    PageRequest request;
    request.mode = pageNumber("mode", PAGE_SHOW);
    request.width = pageNumber("width", request.width);
    request.height = pageNumber("height", request.height);
    request.aspectItem = pageNumber("aspectItem", 0);
    request.antialias = pageNumber("antialias", 0);
    request.report = pageNumber("report", 0);
    request.benchFrames = pageNumber("benchFrames", 0);
    for (int i = 0; i < pagePositionCount(); i++) request.positions.push_back(pagePosition(i));
    return request;
}

void pageStillDrawn(float position, const unsigned char* rgba, int width, int height) {
    pageTakeStill(position, rgba, width, height);
}

void pageProgramEnded(int failed) { pageEnded(failed); }
