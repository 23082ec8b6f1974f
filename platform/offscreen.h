// The offscreen frame: a framebuffer object of a chosen size that stands in for the window's back
// buffer, for the capture tool; the second implementation of the frame (FrameOps in platform.h). A hidden window's own pixels are undefined on many drivers; an
// offscreen frame's are not. While it is active it is bound for drawing and for reading, so the
// show's frame-buffer copies read from it as they would from the window.
#pragma once

// Needs a current GL context. Makes a width x height frame with RGBA8 colour and a depth buffer
// of depthBits (24 when depthBits >= 24, else 16), multisampled when samples > 1, clears it to
// black and binds it. 1 on success, 0 when the driver lacks framebuffer objects or refuses the
// frame (offscreenError tells why).
int offscreenCreate(int width, int height, int samples, int depthBits);
const char* offscreenError();
int offscreenActive();  // 1 between offscreenCreate and offscreenDestroy

// A multisampled frame cannot be read directly: this resolves it into its single-sample copy and
// binds that for reading (drawing still goes to the multisampled frame). Call it before every
// read or copy of the frame's pixels; without multisampling, or when inactive, it does nothing.
void offscreenResolveForRead();

// The whole frame as RGBA bytes, rows top-down (width x height x 4 bytes), resolved first.
void offscreenReadPixels(unsigned char* rgba);

// Unbinds and deletes the frame; drawing goes to the window again.
void offscreenDestroy();
