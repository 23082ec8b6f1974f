// The texture loader: a colour JPEG, optionally an alpha JPEG (its red channel) and a pixel
// function, padded to powers of two and uploaded as one RGBA texture.
#include "render/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>  // gluBuild2DMipmaps

#include <cstdlib>  // malloc, free
#include <cstring>  // memset

#include "assets/jpeg.h"          // readJpeg
#include "platform/errors.h"      // fatalError, fatalErrorf
#include "render/render_state.h"  // RF_NOMIPMAP, textureFlagMask

// The working image: packed RGB rows, as the decoder gives them.
struct DecodedImage {
    unsigned char* pixels;
    int width;
    int height;
};

// The alpha image is indexed with the colour image's size, so the two must agree.
static void requireSameSize(const char* colourFile, const DecodedImage& colour, const char* alphaFile,
                            const DecodedImage& alpha) {
    if (colour.width == alpha.width && colour.height == alpha.height) return;
    fatalErrorf("alpha image %s is %i x %i, but colour image %s is %i x %i", alphaFile, alpha.width,
                alpha.height, colourFile, colour.width, colour.height);
}

// gluBuild2DMipmaps would quietly shrink an image that does not fit; we would rather know.
static void requireTextureFits(const char* fileName, int width, int height, int paddedWidth, int paddedHeight) {
    // The padded size is what counts: with power-of-two padding an image 1100 wide needs 2048, so
    // it can fail where its own width would fit.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (paddedWidth <= largest && paddedHeight <= largest) return;
    fatalErrorf("%s is %i x %i, which needs a %i x %i texture; the display adapter holds at most %i x %i",
                fileName, width, height, paddedWidth, paddedHeight, (int)largest, (int)largest);
}

// Upload buffer of paddedWidth x paddedHeight RGBA texels, white outside the image.
static unsigned char* composeTexels(const DecodedImage& colour, const unsigned char* alpha, PixelFn pixelFn,
                                    int paddedWidth, int paddedHeight) {
    size_t bytes = (size_t)paddedWidth * paddedHeight * 4;
    unsigned char* texels = (unsigned char*)malloc(bytes);
    memset(texels, 255, bytes);
    for (int i = 0; i < colour.height; i++) {
        for (int j = 0; j < colour.width; j++) {
            // Source rows are packed at the image's own width, destination rows at paddedWidth.
            // For 300 wide padded to 512, the start of row 1 is read at byte 900 and written at
            // byte 2048.
            size_t p = ((size_t)i * colour.width + j) * 3;
            unsigned r = colour.pixels[p], g = colour.pixels[p + 1], b = colour.pixels[p + 2];
            unsigned a = alpha ? alpha[p] : 255;
            if (pixelFn) {
                // Red travels in the lowest byte and alpha in the highest. Alpha of 128 or more
                // makes the int negative, so the result goes back to unsigned before the shifts,
                // which then bring in zeros. Padding texels never pass through pixelFn.
                unsigned packed = (unsigned)pixelFn((int)(r | g << 8 | b << 16 | a << 24));
                r = packed & 255;
                g = packed >> 8 & 255;
                b = packed >> 16 & 255;
                a = packed >> 24;
            }
            unsigned char* texel = texels + ((size_t)i * paddedWidth + j) * 4;
            texel[0] = (unsigned char)r;
            texel[1] = (unsigned char)g;
            texel[2] = (unsigned char)b;
            texel[3] = (unsigned char)a;
        }
    }
    return texels;
}

// Reads name, flags and size from the record, so those must be set first. Leaves the texture bound
// on the active unit.
static void uploadTexels(const Texture* tex, const unsigned char* texels) {
    glBindTexture(GL_TEXTURE_2D, tex->name);
    if (tex->flags & RF_NOMIPMAP)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    else
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, tex->width, tex->height, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

Texture* loadTexture(const char* colourFile, const char* alphaFile, PixelFn pixelFn, float uScale,
                     float vScale, float wScale, RenderFlags flags) {
    // With neither file there is no image to take a size from.
    if (!colourFile && !alphaFile) fatalError("stoopid");
    Texture* tex = new Texture();

    DecodedImage alpha = {nullptr, 0, 0};
    if (alphaFile) alpha.pixels = readJpeg(alphaFile, &alpha.width, &alpha.height);
    // Passes on the size for the alpha-only case. Both branches below replace the copied pixels
    // pointer; otherwise the two frees at the end would hit the same buffer.
    DecodedImage colour = alpha;
    if (colourFile) {
        colour.pixels = readJpeg(colourFile, &colour.width, &colour.height);
        if (alphaFile) requireSameSize(colourFile, colour, alphaFile, alpha);
    } else {
        // Without a colour file the texels are white and only the alpha image varies, unless
        // pixelFn recolours them.
        size_t bytes = (size_t)colour.width * colour.height * 3;
        colour.pixels = (unsigned char*)malloc(bytes);
        memset(colour.pixels, 255, bytes);
    }

    // Returns the size unchanged when npotTextures is 1; the padding is then empty and the scales
    // below reduce to the caller's.
    int paddedWidth = nextPowerOfTwo(colour.width);
    int paddedHeight = nextPowerOfTwo(colour.height);
    requireTextureFits(colourFile ? colourFile : alphaFile, colour.width, colour.height, paddedWidth,
                       paddedHeight);
    unsigned char* texels = composeTexels(colour, alpha.pixels, pixelFn, paddedWidth, paddedHeight);

    glGenTextures(1, &tex->name);
    // Of the caller's flags only RF_NOMIPMAP and RF_ENVMAP survive the mask.
    tex->flags = flags & textureFlagMask;
    tex->width = paddedWidth;
    tex->height = paddedHeight;
    tex->wScale = wScale;
    // Folds the padding into the caller's scale: 300 texels in 512 with uScale 2 give 0.5859 * 2 =
    // 1.1719, so the image repeats counted in padded widths, white margin included.
    tex->uScale = (float)colour.width / (float)paddedWidth * uScale;
    tex->vScale = (float)colour.height / (float)paddedHeight * vScale;
    uploadTexels(tex, texels);

    // OpenGL has taken its own copy by now. The decoded buffers are released with free, so
    // readJpeg has to return malloc memory; a null alpha is harmless here.
    free(colour.pixels);
    free(alpha.pixels);
    free(texels);
    return tex;
}

// Loads the whole sheet as one texture and only records the grid beside it; nothing here checks
// that the image divides evenly into framesAcross by rows.
SpriteSheet* loadSpriteSheet(const char* colourFile, const char* alphaFile, int framesAcross, int rows,
                             RenderFlags flags) {
    SpriteSheet* sheet = new SpriteSheet();
    sheet->texture = loadTexture(colourFile, alphaFile, nullptr, 1.0f, 1.0f, 1.0f, flags);
    sheet->framesAcross = framesAcross;
    sheet->rows = rows;
    return sheet;
}
