// The offscreen frame: it takes the drawing and the reading (frame-buffer copies included), reads
// back top-down, resolves its multisampled form, and gives the window back when destroyed.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "render/display.h"  // display
#include "platform/offscreen.h"
#include "platform/platform.h"  // currentFrame, windowFrame, swapBuffers
#include "support/gl_test.h"  // resetGlToStartUp

namespace {

const int W = 200, H = 100;

class Offscreen : public ::testing::Test {
protected:
    void SetUp() override { resetGlToStartUp(); }  // no texture unit left on by an earlier draw
    void TearDown() override {
        offscreenDestroy();
        glDisable(GL_SCISSOR_TEST);
    }
};

// Blue everywhere, red in a block of the frame's top-left corner (GL rows 80..99, columns 0..49).
void drawCornerBlock() {
    glViewport(0, 0, W, H);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 80, 50, 20);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

const unsigned char* at(const std::vector<unsigned char>& rgba, int x, int y) { return &rgba[((size_t)y * W + x) * 4]; }

TEST_F(Offscreen, ReadsBackTopDown) {
    for (int samples : {0, 4}) {
        ASSERT_TRUE(offscreenCreate(W, H, samples, display.depthBits)) << offscreenError();
        EXPECT_TRUE(offscreenActive());
        drawCornerBlock();
        std::vector<unsigned char> rgba((size_t)W * H * 4);
        offscreenReadPixels(rgba.data());
        EXPECT_EQ(at(rgba, 0, 0)[0], 255) << samples;  // first row is the top
        EXPECT_EQ(at(rgba, 49, 19)[0], 255) << samples;
        EXPECT_EQ(at(rgba, 50, 19)[2], 255) << samples;
        EXPECT_EQ(at(rgba, 0, 20)[2], 255) << samples;
        EXPECT_EQ(at(rgba, W - 1, H - 1)[2], 255) << samples;
        EXPECT_EQ(at(rgba, W - 1, H - 1)[0], 0) << samples;
        offscreenDestroy();
        EXPECT_FALSE(offscreenActive());
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
}

// The show copies the frame buffer into textures; those copies must see the offscreen frame.
TEST_F(Offscreen, FrameBufferCopiesReadIt) {
    for (int samples : {0, 4}) {
        ASSERT_TRUE(offscreenCreate(W, H, samples, display.depthBits)) << offscreenError();
        drawCornerBlock();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        offscreenResolveForRead();
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 70, 64, 30);  // frame rows 70..99
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << samples;
        std::vector<unsigned char> texels(64 * 32 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Texture row r holds frame row 70 + r: blue below 80, red from 80 on (left of column 50).
        EXPECT_EQ(texels[(5 * 64 + 10) * 4 + 2], 255) << samples;
        EXPECT_EQ(texels[(15 * 64 + 10) * 4 + 0], 255) << samples;
        EXPECT_EQ(texels[(15 * 64 + 60) * 4 + 2], 255) << samples;
        glDeleteTextures(1, &texture);
        offscreenDestroy();
    }
}

// With samples a slanted edge is antialiased: pixels along it take values between the two sides.
TEST_F(Offscreen, MultisampledFrameIsResolved) {
    int between[2] = {0, 0};
    const int samplesOf[2] = {0, 4};
    for (int k = 0; k < 2; k++) {
        ASSERT_TRUE(offscreenCreate(W, H, samplesOf[k], display.depthBits)) << offscreenError();
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(0x809D);  // GL_MULTISAMPLE
        glColor4f(1, 1, 1, 1);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(-1, 0.9f);
        glEnd();
        std::vector<unsigned char> rgba((size_t)W * H * 4);
        offscreenReadPixels(rgba.data());
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 20 && rgba[i] < 235) between[k]++;
        offscreenDestroy();
    }
    EXPECT_EQ(between[0], 0);
    EXPECT_GT(between[1], 50);
}

TEST_F(Offscreen, DestroyGivesTheWindowBack) {
    ASSERT_TRUE(offscreenCreate(W, H, 0, display.depthBits)) << offscreenError();
    GLint binding = 0;
    glGetIntegerv(0x8CA6 /* GL_FRAMEBUFFER_BINDING */, &binding);
    EXPECT_NE(binding, 0);
    offscreenDestroy();
    glGetIntegerv(0x8CA6, &binding);
    EXPECT_EQ(binding, 0);
    EXPECT_FALSE(offscreenActive());
    offscreenDestroy();  // twice is harmless
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The offscreen frame is the current frame while it lives: a swap keeps its picture where it was
// drawn, and destroying it (or failing to make it) leaves the window's frame current.
TEST_F(Offscreen, IsTheCurrentFrameWhileItLives) {
    EXPECT_EQ(currentFrame, &windowFrame);
    ASSERT_TRUE(offscreenCreate(W, H, 0, display.depthBits)) << offscreenError();
    EXPECT_NE(currentFrame, &windowFrame);
    drawCornerBlock();
    swapBuffers();
    std::vector<unsigned char> rgba((size_t)W * H * 4);
    offscreenReadPixels(rgba.data());
    EXPECT_EQ(at(rgba, 0, 0)[0], 255);
    EXPECT_EQ(at(rgba, W - 1, H - 1)[2], 255);
    offscreenDestroy();
    EXPECT_EQ(currentFrame, &windowFrame);
    GLint largest = 0;
    glGetIntegerv(0x84E8 /* GL_MAX_RENDERBUFFER_SIZE */, &largest);
    EXPECT_FALSE(offscreenCreate(largest + 1, 16, 0, display.depthBits));
    EXPECT_EQ(currentFrame, &windowFrame);
    while (glGetError() != GL_NO_ERROR) {}
}

TEST_F(Offscreen, RefusedFrameSaysWhy) {
    GLint largest = 0;
    glGetIntegerv(0x84E8 /* GL_MAX_RENDERBUFFER_SIZE */, &largest);
    ASSERT_GT(largest, 0);
    EXPECT_FALSE(offscreenCreate(largest + 1, 16, 0, display.depthBits));
    EXPECT_STRNE(offscreenError(), "");
    EXPECT_FALSE(offscreenActive());
    while (glGetError() != GL_NO_ERROR) {}
}

}  // namespace
