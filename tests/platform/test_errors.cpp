/*
 * Covers how errors are reported and how an extension is looked up. Fatal texts are checked in a
 * child process, because they print to standard error and exit with status 0; warnings print and
 * return, so their text is captured in place. The two lookups are pure functions run over small
 * tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/gl_window.h"

TEST(Errors, FatalTextsGoToStandardErrorAndExitZero) {
    EXPECT_EXIT(fatalError("Error 7678"), ::testing::ExitedWithCode(0), "Error 7678");
    EXPECT_EXIT(fatalErrorf("Your display adapter has only %i multitexturing units, and %i is needed", 2, 4),
                ::testing::ExitedWithCode(0), "Your display adapter has only 2 multitexturing units, and 4 is needed");
}

TEST(Errors, FormattedTextsAreCutAt7999Characters) {
    std::string longText(9000, 'x');
    // The pattern ties the "error: " prefix to exactly 7999 characters and a newline, so the
    // prefix is not part of the limit.
    EXPECT_EXIT(fatalErrorf("%s", longText.c_str()), ::testing::ExitedWithCode(0),
                "error: x{7999}\n$");
}

TEST(Errors, WarningsReturn) {
    ::testing::internal::CaptureStderr();
    warningBoxf("loaded from disk: %s", "a.jpg");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: loaded from disk: a.jpg\n");
}

TEST(Errors, GlErrorNames) {
    // Codes on both sides of the known range, such as 0x506, get the fallback name rather than
    // null.
    struct { unsigned code; const char* name; } cases[] = {
        {0x500, "GL_INVALID_ENUM"},    {0x501, "GL_INVALID_VALUE"},  {0x502, "GL_INVALID_OPERATION"},
        {0x503, "GL_STACK_OVERFLOW"},  {0x504, "GL_STACK_UNDERFLOW"}, {0x505, "GL_OUT_OF_MEMORY"},
        {0x506, "UNKNOWN GL_ERROR"},   {1, "UNKNOWN GL_ERROR"}};
    for (auto c : cases) EXPECT_STREQ(glErrorName(c.code), c.name);
}

TEST(GlExtensions, OnlyWholeTokensCount) {
    // A plain substring search would accept the "_extra" and "XGL_" entries. A null list counts as
    // having no extensions, and doubled or trailing spaces do not matter.
    struct { const char* list; const char* name; int found; } cases[] = {
        {"GL_ARB_multitexture GL_EXT_x", "GL_ARB_multitexture", 1},
        {"GL_EXT_x GL_ARB_multitexture", "GL_ARB_multitexture", 1},
        {"GL_ARB_multitexture_extra GL_EXT_x", "GL_ARB_multitexture", 0},
        {"GL_EXT_x XGL_ARB_multitexture", "GL_ARB_multitexture", 0},
        {"GL_ARB_multitextur", "GL_ARB_multitexture", 0},
        {"", "GL_ARB_multitexture", 0},
        {nullptr, "GL_ARB_multitexture", 0},
        {"GL_A  GL_ARB_multisample ", "GL_ARB_multisample", 1},
    };
    // Streaming a null char pointer is not allowed, so the message substitutes a text.
    for (auto c : cases) EXPECT_EQ(hasGlExtension(c.list, c.name), c.found) << (c.list ? c.list : "(null)");
}
