// The font's glyph grid: 64 characters in 8 x 8 cells, in the order the show's font expects.
#pragma once

const int GLYPH_GRID_SIZE = 1024;
const int GLYPH_CELL = GLYPH_GRID_SIZE / 8;

// The characters of the grid, row by row, as UTF-8 (the show addresses them as Latin-1 bytes).
extern const char* const glyphCharacters[64];
// The Latin-1 code of each character.
extern const unsigned char glyphCodes[64];
