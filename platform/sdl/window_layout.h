#pragma once
// Where the window image goes inside a window that is larger than it (maximised): scaled by the
// largest whole factor that fits, centred, the rest black. Whole factors keep the pixel art sharp,
// and the display mode is never touched.
namespace orun {

struct ImagePlacement {
  int x = 0;  // top-left of the scaled image in the window
  int y = 0;
  int scale = 1;
};

constexpr ImagePlacement PlaceImage(int imageWidth, int imageHeight, int areaWidth, int areaHeight) {
  ImagePlacement placement;
  if (imageWidth <= 0 || imageHeight <= 0) return placement;
  const int byWidth = areaWidth / imageWidth;
  const int byHeight = areaHeight / imageHeight;
  placement.scale = byWidth < byHeight ? byWidth : byHeight;
  if (placement.scale < 1) placement.scale = 1;
  const int spareX = areaWidth - imageWidth * placement.scale;
  const int spareY = areaHeight - imageHeight * placement.scale;
  placement.x = spareX > 0 ? spareX / 2 : 0;
  placement.y = spareY > 0 ? spareY / 2 : 0;
  return placement;
}

// The window's scale at start: the largest whole factor (1 to 4) whose picture takes at most about
// four fifths (85 %) of the desktop's usable area each way, leaving room for the frame and the
// panels; 1 when even that does not fit.
constexpr int kMaxScale = 4;
constexpr int AutoScale(int imageWidth, int imageHeight, int areaWidth, int areaHeight) {
  int scale = 1;
  for (int s = 2; s <= kMaxScale; ++s) {
    if (imageWidth * s * 100 <= areaWidth * 85 && imageHeight * s * 100 <= areaHeight * 85) scale = s;
  }
  return scale;
}

// The largest factor whose window fits in the usable area at all (for the scale keys).
constexpr int MaxScaleFor(int imageWidth, int imageHeight, int areaWidth, int areaHeight) {
  int scale = 1;
  for (int s = 2; s <= kMaxScale; ++s) {
    if (imageWidth * s <= areaWidth && imageHeight * s <= areaHeight) scale = s;
  }
  return scale;
}

constexpr int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// A point of the window back in image pixels (outside the image when it lies on the black border).
constexpr void WindowToImage(const ImagePlacement& placement, int wx, int wy, int& ix, int& iy) {
  ix = FloorDiv(wx - placement.x, placement.scale);
  iy = FloorDiv(wy - placement.y, placement.scale);
}

}  // namespace orun
