// The asset table: builds every asset of the show in its fixed order, one step of the load bar
// after each row.
#pragma once
#include "render/show_assets.h"  // the globals the table fills

void prepareGl();  // after the window exists: sizes, checks, the solid textures, whiteTexture
// The table's rows in order, each with its steps of the load bar after it; start-up builds one
// row a turn.
extern const int assetRowCount;
void loadAssetRow(int row);
void loadAssets();  // every row at once
