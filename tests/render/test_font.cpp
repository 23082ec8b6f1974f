// The bitmap font: glyph widths measured from a glyph grid drawn here, the text layout measured
// through the modelview matrix it leaves, and drawn lines read back from the frame buffer.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>  // std::min, std::max
#include <cmath>
#include <cstdio>   // fflush
#include <cstdlib>  // _Exit
#include <functional>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/render_state.h"      // resetRenderState
#include "support/gl_test.h"          // requireGlContext, readPixels
#include "support/jpeg_fixture.h"     // writeJpeg, makeSamples
#include "support/temp_dir.h"

namespace {

// ---- the measuring grid: 516 x 260, so cells are 64 x 32 at offsets j * 516 / 8, i * 260 / 8
// (0, 64, 129, 193, ... and 0, 32, 65, 97, ...), not at multiples of the cell size.

const int GRID_W = 516, GRID_H = 260;
const int CELL_W = GRID_W / 8, CELL_H = GRID_H / 8;

struct Bar {
    int start;  // first ink column in the cell
    int width;  // ink columns
    int lastRowOnly;  // ink only in the cell's last row, else in every row
};

// A different bar for every glyph. Column 7's bars end on the cell's last column, and odd glyphs
// have ink in their last row only, so cells read at the wrong offsets lose ink.
Bar barOf(int n) {
    int width = 2 + (n * 7) % 50;
    int start = n % 8 == 7 ? CELL_W - width : (n * 3) % 10 + 3;
    return {start, width, n % 2};
}

// Ink is white; a cyan column (red 0) two columns right of each bar must not count as ink.
typedef std::function<int(int n, int x, int y)> CellInk;  // 0 black, 1 ink, 2 cyan

int barInk(int n, int x, int y) {
    Bar bar = barOf(n);
    if (bar.lastRowOnly && y != CELL_H - 1) return 0;
    if (x >= bar.start && x < bar.start + bar.width) return 1;
    if (x == bar.start + bar.width + 2 && x < CELL_W) return 2;
    return 0;
}

std::vector<unsigned char> gridSamples(const CellInk& ink) {
    return makeSamples(GRID_W, GRID_H, 3, [&](int x, int y, int c) {
        int column = -1, row = -1;
        for (int j = 0; j < 8; j++)
            if (x >= j * GRID_W / 8 && x < j * GRID_W / 8 + CELL_W) column = j;
        for (int i = 0; i < 8; i++)
            if (y >= i * GRID_H / 8 && y < i * GRID_H / 8 + CELL_H) row = i;
        if (column < 0 || row < 0) return 0;
        int kind = ink(row * 8 + column, x - column * GRID_W / 8, y - row * GRID_H / 8);
        if (kind == 1) return 255;
        if (kind == 2) return c == 0 ? 0 : 255;
        return 0;
    });
}

// ---- the drawing grid: 256 x 256, every cell solid white, so each glyph quad is a white block.

const char* const MEASURE_FILE = "grid.jpg";
const char* const SOLID_FILE = "solid.jpg";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        dir = enterTempDir();
    }
    void TearDown() override { leaveTempDir(dir); }

    // A fatal error ends the process with exit code 0, which a test run takes for success; so the
    // fixture font is loaded in a child process first, and here only when the child got through.
    Font* loadChecked(const char* file) {
        bool survived = false;
        [&] {
            ASSERT_EXIT((loadFont(file, nullptr, nullptr, fontCharset), fflush(stderr), _Exit(77)),
                        ::testing::ExitedWithCode(77), "")
                << "loading the fixture font was fatal";
            survived = true;
        }();
        return survived ? loadFont(file, nullptr, nullptr, fontCharset) : nullptr;
    }
    Font* measuredFont() {
        writeJpeg(MEASURE_FILE, GRID_W, GRID_H, FIXTURE_RGB, gridSamples(barInk));
        return loadChecked(MEASURE_FILE);
    }
    Font* solidFont() {
        writeJpeg(SOLID_FILE, 256, 256, FIXTURE_RGB, makeSamples(256, 256, 3, [](int, int, int) { return 255; }));
        return loadChecked(SOLID_FILE);
    }
    TempDir dir;
};

TEST(FontCharset, SixtyFourCharactersRowByRow) {
    const unsigned char expected[64] = {
        'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p',
        'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 0xE5, 0xE4, 0xF6, '0', '1', '2',
        '3', '4', '5', '6', '7', '8', '9', '+', '!', '"', '#', '&', '/', '(', ')', '=',
        '?', '@', '$', '[', ']', '{', '}', '\\', '*', '\'', ';', ':', '_', ',', '.', '-'};
    ASSERT_EQ(std::string(fontCharset).size(), 64u);
    for (int n = 0; n < 64; n++) EXPECT_EQ((unsigned char)fontCharset[n], expected[n]) << "character " << n;
}

TEST_F(FontTest, MeasuresEveryGlyphOfTheGrid) {
    Font* font = measuredFont();
    ASSERT_NE(font, nullptr);
    for (int n = 0; n < 64; n++) {
        unsigned char code = (unsigned char)fontCharset[n];
        Bar bar = barOf(n);
        // advance = (end - start) / (W * 0.125), end and start the outermost ink columns.
        EXPECT_EQ(font->advance[code], (float)((bar.width - 1) / (GRID_W * 0.125))) << "glyph " << n;
        EXPECT_EQ(font->cell[code][0], (n % 8) * 0.125f) << "glyph " << n;
        EXPECT_EQ(font->cell[code][1], (n / 8) * 0.125f) << "glyph " << n;
        EXPECT_EQ(font->cell[code][2], 0.0f);
    }
    const int outside[] = {0, ' ', 'A', 'Z', '^', '~', 0xC5, 0xFF};
    for (int code : outside) {
        EXPECT_EQ(font->advance[code], 0.0f) << "code " << code;
        EXPECT_EQ(font->cell[code][0], 0.0f);
        EXPECT_EQ(font->cell[code][1], 0.0f);
    }
    EXPECT_NE(font->texture, nullptr);
}

// A glyph needs ink in two columns at least; the message names the code and what was found.
TEST_F(FontTest, GlyphWithoutTwoInkColumnsIsFatal) {
    struct Case {
        const char* name;
        CellInk ink;
        const char* message;
    } cases[] = {
        {"one column", [](int n, int x, int y) { return n == 2 ? (x == 5 ? 1 : 0) : barInk(n, x, y); },
         "les erreurs du not finding le start/end of font no 99, start=5, end=5"},
        {"no ink", [](int n, int x, int y) { return n == 2 ? 0 : barInk(n, x, y); },
         "les erreurs du not finding le start/end of font no 99, start=-1, end=-1"},
        {"red-less ink only", [](int n, int x, int y) { return n == 9 ? (x < 20 ? 2 : 0) : barInk(n, x, y); },
         "les erreurs du not finding le start/end of font no 106, start=-1, end=-1"},
    };
    for (const Case& c : cases) {
        writeJpeg(MEASURE_FILE, GRID_W, GRID_H, FIXTURE_RGB, gridSamples(c.ink));
        EXPECT_EXIT(loadFont(MEASURE_FILE, nullptr, nullptr, fontCharset), ::testing::ExitedWithCode(0),
                    c.message)
            << c.name;
    }
}

// ---- layout, measured by the pen position drawTextLine leaves in the modelview matrix

float penAfter(const Font* font, float spacing, int align, const char* text) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawTextLine(font, spacing, align, nullptr, text);
    float matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    glLoadIdentity();
    return matrix[12];
}

TEST_F(FontTest, TextWidthIsThePenAdvanceOfTheLine) {
    Font* font = measuredFont();
    ASSERT_NE(font, nullptr);
    const char* texts[] = {"a", "ab", "a b", "hello world", "   ", " x", "tvl-02:", "p\xE5 \xF6n!", "ABC", "z9z9"};
    for (float spacing : {1.0f, 1.5f, 0.8f}) {
        for (const char* text : texts) {
            // The pen moves 1.0 per space and twice each glyph's term; a line that starts with a
            // glyph is first moved one unit right.
            float lead = text[0] != ' ' ? 1.0f : 0.0f;
            float width = textWidth(font, 1.0f, spacing, "%s", text);
            EXPECT_NEAR(penAfter(font, spacing, 0, text), lead + width, 1e-4) << text << " spacing " << spacing;
        }
    }
}

TEST_F(FontTest, AlignmentShiftsByTheSumTimesAlign) {
    Font* font = measuredFont();
    ASSERT_NE(font, nullptr);
    for (const char* text : {"ab", "a b c", "   ", "hello"}) {
        float sum = textWidth(font, 0.5f, 1.25f, "%s", text);  // size 0.5: the sum itself
        float unaligned = penAfter(font, 1.25f, 0, text);
        for (int align : {1, 2, 3}) EXPECT_NEAR(penAfter(font, 1.25f, align, text), unaligned - sum * align, 1e-4);
    }
}

TEST_F(FontTest, WidthOfAbAndOfSpaces) {
    Font* font = measuredFont();
    ASSERT_NE(font, nullptr);
    float a = font->advance[(unsigned char)'a'], b = font->advance[(unsigned char)'b'];
    EXPECT_FLOAT_EQ(textWidth(font, 1.0f, 1.0f, "ab"), 2 * ((a + 0.05f) + (b + 0.05f)));
    EXPECT_FLOAT_EQ(textWidth(font, 0.5f, 2.0f, "%s%c", "a", 'b'), 2 * ((a + 0.05f) + (b + 0.05f)));
    EXPECT_FLOAT_EQ(textWidth(font, 1.0f, 1.0f, "    "), 4.0f);  // 0.5 a space, times 2 x size
    EXPECT_FLOAT_EQ(textWidth(font, 2.0f, 1.0f, "%d", 7), 4 * (font->advance[(unsigned char)'7'] + 0.05f));
}

TEST_F(FontTest, CapitalLetterTakesTheFirstCellAndTheMinimumWidth) {
    Font* font = measuredFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->cell[(unsigned char)'A'][0], 0.0f);
    EXPECT_EQ(font->cell[(unsigned char)'A'][1], 0.0f);
    EXPECT_EQ(font->advance[(unsigned char)'A'], 0.0f);
    for (float spacing : {1.0f, 3.0f}) EXPECT_FLOAT_EQ(penAfter(font, spacing, 0, "A"), 1.0f + 0.1f * spacing);
    EXPECT_FLOAT_EQ(textWidth(font, 1.0f, 1.0f, "A"), 0.1f);
}

TEST_F(FontTest, LineEndsWithWhiteColour) {
    Font* font = measuredFont();
    ASSERT_NE(font, nullptr);
    const float colours[2][4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}};
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    penAfter(font, 1.0f, 0, "");
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);  // even an empty line
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    glLoadIdentity();
    drawTextLine(font, 1.0f, 0, colours, "ab");
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int c = 0; c < 4; c++) EXPECT_EQ(colour[c], 1.0f);
}

// ---- drawn lines, read back from the letterboxed picture (640 x 360 at y = 60 in the window)

struct Box {
    double left, right, bottom, top;  // window pixels
};

// Where drawText puts glyph-unit point (u, v): rotate(angle) translate(x, y)
// scale(size, size) scale(9/16, 1) [rotate(90)], then the picture's viewport.
void toWindow(double u, double v, float x, float y, int vertical, float angle, float size, double* px, double* py) {
    if (vertical) {
        double t = u;
        u = -v;
        v = t;
    }
    double lx = x + size * 0.5625 * u, ly = y + size * v;
    double a = angle * 3.14159265358979323846 / 180;
    double nx = cos(a) * lx - sin(a) * ly, ny = sin(a) * lx + cos(a) * ly;
    *px = (nx + 1) * 320;
    *py = 60 + (ny + 1) * 180;
}

Box quadBox(double u0, double u1, float x, float y, int vertical, float angle, float size) {
    Box box{1e9, -1e9, 1e9, -1e9};
    for (double u : {u0, u1}) {
        for (double v : {-1.0, 1.0}) {
            double px, py;
            toWindow(u, v, x, y, vertical, angle, size, &px, &py);
            box.left = std::min(box.left, px);
            box.right = std::max(box.right, px);
            box.bottom = std::min(box.bottom, py);
            box.top = std::max(box.top, py);
        }
    }
    return box;
}

// The lit pixels' bounding box, in window pixels (edges of pixel squares).
Box litBox() {
    std::vector<unsigned char> pixels = readPixels(0, 0, 640, 480);
    Box box{1e9, -1e9, 1e9, -1e9};
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            if (pixels[((size_t)y * 640 + x) * 4] < 128) continue;
            box.left = std::min(box.left, (double)x);
            box.right = std::max(box.right, x + 1.0);
            box.bottom = std::min(box.bottom, (double)y);
            box.top = std::max(box.top, y + 1.0);
        }
    }
    return box;
}

void clearWindow() {
    resetRenderState(nullptr);
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST_F(FontTest, DrawnGlyphLandsWhereAlignmentPutsIt) {
    Font* font = solidFont();
    ASSERT_NE(font, nullptr);
    float g = (float)(font->advance[(unsigned char)'a'] + 0.05);  // every cell is solid: advance 31/32
    ASSERT_FLOAT_EQ(font->advance[(unsigned char)'a'], 31.0f / 32.0f);
    struct Case {
        float x, y, size, spacing, angle;
        int vertical, align;
    } cases[] = {
        {-0.5f, 0.0f, 0.25f, 1.0f, 0, 0, 0}, {0.0f, 0.0f, 0.25f, 1.0f, 0, 0, 1}, {0.5f, -0.3f, 0.2f, 1.0f, 0, 0, 2},
        {0.0f, 0.4f, 0.3f, 2.0f, 0, 0, 1},   {-0.4f, 0.2f, 0.25f, 1.0f, 180, 0, 0},
        {0.3f, -0.5f, 0.25f, 1.0f, 0, 1, 0}, {0.0f, 0.0f, 0.25f, 1.0f, 0, 1, 2},
    };
    for (const Case& c : cases) {
        clearWindow();
        drawText(font, c.x, c.y, c.vertical, c.angle, c.size, c.spacing, c.align, nullptr, 0, "a");
        // One glyph: pen 1, quad from pen - (1 - g) - 1 to pen - (1 - g) + 1, shifted by align x g x spacing.
        double shift = -(double)(g * c.spacing) * c.align;
        Box expected = quadBox(g - 1 + shift, g + 1 + shift, c.x, c.y, c.vertical, c.angle, c.size);
        Box lit = litBox();
        EXPECT_NEAR(lit.left, expected.left, 1.5) << "case x " << c.x << " align " << c.align;
        EXPECT_NEAR(lit.right, expected.right, 1.5) << "case x " << c.x << " align " << c.align;
        EXPECT_NEAR(lit.bottom, expected.bottom, 1.5) << "case x " << c.x << " align " << c.align;
        EXPECT_NEAR(lit.top, expected.top, 1.5) << "case x " << c.x << " align " << c.align;
    }
}

// Window pixel (RGBA) at glyph-unit point (u, 0) of a line drawn at the centre with size 0.2.
std::vector<unsigned char> pixelAtGlyphUnit(double u) {
    double px, py;
    toWindow(u, 0, -0.8f, 0, 0, 0, 0.2f, &px, &py);
    return readPixels((int)px, (int)py, 1, 1);
}

TEST_F(FontTest, ColoursAreTakenPerCharacterSpacesIncluded) {
    Font* font = solidFont();
    ASSERT_NE(font, nullptr);
    float g = (float)(font->advance[(unsigned char)'a'] + 0.05);
    const float colours[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    clearWindow();
    drawText(font, -0.8f, 0, 0, 0, 0.2f, 1.0f, 0, colours, 0, "a bc");
    // Centres: a at g; after a the pen is 1 + 2g, the space adds 1, so b at 1 + 3g and c at 1 + 5g;
    // between a and b (0.5 + 2g) nothing is drawn.
    struct Probe {
        double u;
        unsigned char r, gr, b;
    } probes[] = {{g, 255, 0, 0}, {1 + 3 * g, 0, 0, 255}, {1 + 5 * g, 255, 255, 0}, {0.5 + 2 * g, 0, 0, 0}};
    for (const Probe& p : probes) {
        std::vector<unsigned char> pixel = pixelAtGlyphUnit(p.u);
        EXPECT_NEAR(pixel[0], p.r, 2) << "at " << p.u;
        EXPECT_NEAR(pixel[1], p.gr, 2) << "at " << p.u;
        EXPECT_NEAR(pixel[2], p.b, 2) << "at " << p.u;
    }
}

// ---- the full-screen image quads: a texture whose top half is white

TEST_F(FontTest, ScreenImagesShowTheirTopRowAtTheTop) {
    writeJpeg("halves.jpg", 64, 64, FIXTURE_RGB, makeSamples(64, 64, 3, [](int, int y, int) { return y < 32 ? 255 : 0; }));
    Texture* texture = loadTexture("halves.jpg", nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0);
    struct Case {
        const char* name;
        std::function<void()> draw;
        int top, bottom;  // expected red of the picture's upper and lower quarter
    } cases[] = {
        {"plain", [&] { drawScreenImage(texture, 1.0f, 0); }, 255, 0},
        {"plain half bright", [&] { drawScreenImage(texture, 0.5f, 0); }, 128, 0},
        {"scaled upright", [&] { drawScreenImageScaled(texture, 1.0f, 1, -1, 1, 0); }, 255, 0},
        {"scaled unflipped", [&] { drawScreenImageScaled(texture, 1.0f, 1, 1, 1, 0); }, 0, 255},
    };
    for (const Case& c : cases) {
        clearWindow();
        c.draw();
        std::vector<unsigned char> upper = readPixels(320, 60 + 270, 1, 1);  // 3/4 up the picture
        std::vector<unsigned char> lower = readPixels(320, 60 + 90, 1, 1);
        std::vector<unsigned char> bar = readPixels(320, 30, 1, 1);  // the letterbox stays untouched
        EXPECT_NEAR(upper[0], c.top, 3) << c.name;
        EXPECT_NEAR(lower[0], c.bottom, 3) << c.name;
        EXPECT_EQ(bar[0], 0) << c.name;
    }
}

}  // namespace
