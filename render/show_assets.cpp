#include "render/show_assets.h"

AssetRegistry showAssets = {};

int showStarted = 0;
