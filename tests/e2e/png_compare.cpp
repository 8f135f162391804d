// Compares a screenshot with its golden image:
//   png_compare ACTUAL.png GOLDEN.png [--tolerance N] [--max-fraction F] [--diff OUT.png]
// Two pixels match when no channel differs by more than N (default 8). The images match when
// they have the same size and at most F (default 0.002) of the pixels differ. Exit status 0 on a
// match, 1 on a mismatch, 2 on bad arguments or unreadable files. --diff writes the differing
// pixels in red over a faded copy of the golden image.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo reports a failed load through the status of a non-null error surface, so the status is
// checked instead of the pointer. On failure the reason goes to stderr and the caller gets an
// empty Surface; the error surface is released by its own unique_ptr.
Surface Load(const std::string& path) {
  Surface surface(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "png_compare: %s: %s\n", path.c_str(),
                 cairo_status_to_string(cairo_surface_status(surface.get())));
    return Surface(nullptr, &cairo_surface_destroy);
  }
  // Cairo asks for a flush before the pixel data is accessed directly, as Pixel does.
  cairo_surface_flush(surface.get());
  return surface;
}

std::uint32_t Pixel(cairo_surface_t* surface, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // The stride is in bytes, so the row offset is added before the cast and x then steps in whole
  // pixels. The caller keeps x and y inside the image.
  std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  // RGB24 leaves the top byte undefined; screenshots are opaque.
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) pixel |= 0xFF000000u;
  return pixel;
}

// Takes the largest of the four byte differences, alpha included, not their sum: 0xFF102030
// against 0xFF14202A differs by 4 in red and 6 in blue and gives 6.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Both bytes become int before the subtraction, since an unsigned difference would wrap around
    // instead of going negative.
    int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    if (d > largest) largest = d;
  }
  return largest;
}

struct Options {
  std::string actual;
  std::string golden;
  // Empty means that no diff image is wanted.
  std::string diff;
  int tolerance = 8;
  // A share, not a percentage: 0.002 is 0.2 % of the pixels.
  double maxFraction = 0.002;
};

// Flags may stand before, between or after the two file names. A third file name is refused, and
// so is a flag left without its value after both names.
bool ParseArguments(int argc, char** argv, Options& options) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--tolerance" && hasValue) {
      // The increment consumes the value, so the loop does not take it for a file name.
      options.tolerance = std::atoi(argv[++i]);
    } else if (arg == "--max-fraction" && hasValue) {
      options.maxFraction = std::atof(argv[++i]);
    } else if (arg == "--diff" && hasValue) {
      options.diff = argv[++i];
    } else if (positional == 0) {
      options.actual = arg;
      ++positional;
    } else if (positional == 1) {
      options.golden = arg;
      ++positional;
    } else {
      return false;
    }
  }
  return positional == 2;
}

// Both images must have the same size, because the actual one is read at the golden one's
// coordinates; main returns on a size mismatch before it gets here.
void WriteDiff(const Options& options, cairo_surface_t* actual, cairo_surface_t* golden) {
  int width = cairo_image_surface_get_width(golden);
  int height = cairo_image_surface_get_height(golden);
  Surface diff(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
               &cairo_surface_destroy);
  cairo_surface_flush(diff.get());
  unsigned char* data = cairo_image_surface_get_data(diff.get());
  int stride = cairo_image_surface_get_stride(diff.get());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t g = Pixel(golden, x, y);
      bool differs = LargestChannelDifference(Pixel(actual, x, y), g) > options.tolerance;
      // Quarters each channel and lifts it by 128, so 0 becomes 128 and 255 becomes 191. The mask
      // removes bits shifted in from the neighbouring channel, and no sum carries over. Green and
      // blue stay at 128 or more, so a faded pixel cannot be mistaken for the red mark.
      std::uint32_t faded = ((g >> 2) & 0x3F3F3F) + 0x808080;
      row[x] = differs ? 0xFF0000u : faded;
    }
  }
  // Tells cairo that the pixels were changed behind its back before it reads them for the PNG.
  cairo_surface_mark_dirty(diff.get());
  cairo_surface_write_to_png(diff.get(), options.diff.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: png_compare ACTUAL.png GOLDEN.png [--tolerance N] [--max-fraction F] "
                 "[--diff OUT.png]\n");
    return 2;
  }
  Surface actual = Load(options.actual);
  Surface golden = Load(options.golden);
  // Checked after both loads, so two unreadable files are both reported.
  if (!actual || !golden) return 2;
  int width = cairo_image_surface_get_width(golden.get());
  int height = cairo_image_surface_get_height(golden.get());
  if (cairo_image_surface_get_width(actual.get()) != width ||
      cairo_image_surface_get_height(actual.get()) != height) {
    std::fprintf(stderr, "png_compare: %s is %dx%d, the golden image %dx%d\n",
                 options.actual.c_str(), cairo_image_surface_get_width(actual.get()),
                 cairo_image_surface_get_height(actual.get()), width, height);
    return 1;
  }
  long differing = 0;
  int largest = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int d = LargestChannelDifference(Pixel(actual.get(), x, y), Pixel(golden.get(), x, y));
      // Tracked for pixels within the tolerance too, so a passing run still prints how close it
      // came.
      if (d > largest) largest = d;
      if (d > options.tolerance) ++differing;
    }
  }
  double fraction = static_cast<double>(differing) / (static_cast<double>(width) * height);
  // The limit itself passes: of 480000 pixels at the default 0.002, 960 may differ and 961 may
  // not.
  bool match = fraction <= options.maxFraction;
  std::printf(
      "png_compare: %ld of %d pixels differ by more than %d (%.4f%%, allowed %.4f%%); "
      "largest difference %d: %s\n",
      differing, width * height, options.tolerance, fraction * 100, options.maxFraction * 100,
      largest, match ? "match" : "MISMATCH");
  if (!match && !options.diff.empty()) WriteDiff(options, actual.get(), golden.get());
  return match ? 0 : 1;
}
