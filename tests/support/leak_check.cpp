#include "support/leak_check.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>  // __lsan_do_leak_check
#endif

void checkLeaksNow() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();  // nothing when ASAN_OPTIONS has detect_leaks=0
#endif
}
