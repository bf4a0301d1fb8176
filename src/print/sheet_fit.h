#pragma once
// No printed value is cut at its cell or runs off the page. Every text of a band is fitted into its
// room when the sheet is laid out, whichever sheet built it:
//   1. a text that fits prints as designed;
//   2. one that does not prints smaller, but not below a readable size;
//   3. one still too long at that size wraps inside its room (at words where it can);
//   4. a room too low for the wrapped lines grows downwards: what lies below it in the band moves down,
//      frames and rules around it stretch, and the band grows.
// Texts of one run (a label and its values side by side) shrink and wrap together, each keeping its
// own item.

#include "print/sheet.h"

namespace sheet {

// The smallest size a text designed at `designPoints` is shrunk to before it wraps.
qreal readablePoints(qreal designPoints);

// The band with every text fitted as above.
Band fitted(const Band &band);

// Whether a text item prints inside its rectangle: its lines, as the renderer breaks them, no wider
// and no taller than the rectangle. Texts that print nothing fit.
bool textFits(const Item &item);

} // namespace sheet
