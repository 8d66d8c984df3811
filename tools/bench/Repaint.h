#pragma once

namespace vzt::bench {

/// The baseline `repaint`, against which the cost of frames is measured: the seconds it takes to draw one screenful of
/// headline rows from scratch with `QPainter` at scale 2.
double repaintSeconds();

} // namespace vzt::bench
