#pragma once
// Illustrations by subject: what a manifest line's art= option names (the bride's bust, a lipstick, the
// mandap's pillars...). Drawn with cairo in one friendly style: soft brown outlines, warm fills, gradients.
#include <cairo.h>

#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace artkit {

// Paints the subject of assetSpec.attrs["art"] filling a w x h box at cairo's origin; false for an unknown
// subject. The picture's number (the last one in its name) picks the design and colour of a family.
bool paintSubject(cairo_t* cr, const AssetSpec& assetSpec, double w, double h);

const std::vector<std::string>& artSubjects();

}  // namespace artkit
