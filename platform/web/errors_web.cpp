// The boxes as the page's message panel: a fatal text stops the frames and stays on the page with
// the same words; a warning shows beside the picture and the show goes on.
#include <emscripten.h>

#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/web/page.h"

EM_JS(void, pageShowMessage, (const char* text, int isError), {
    Module.page.showMessage(UTF8ToString(text), isError);
});

void showMessageBox(const char* text, int isError) {
    if (isError) emscripten_cancel_main_loop();  // the fatal path ends the program next
    pageShowMessage(text, isError);
    if (isError) pageProgramEnded(1);
}
