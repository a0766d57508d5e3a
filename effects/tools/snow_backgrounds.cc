// Writes the snow effect's background pictures: soft winter skies over
// snowy hills, 800 x 480, smooth enough to stay small as PNG.
//
// Not part of the CMake build (the .cc suffix keeps it out of the source glob).
// Build and run from the repository root:
//   g++ -std=c++20 -O2 effects/tools/snow_backgrounds.cc -lpng -o /tmp/snow_backgrounds
//   /tmp/snow_backgrounds assets/pictures/snow
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Glow positions and hill lines are given in pixels of this size, so a new size needs new values
// there; only the sky gradient follows kHeight.
constexpr int kWidth = 800;
constexpr int kHeight = 480;

// Channels run from 0 to 1 and become bytes only in byteOf().
struct Rgb {
    double r, g, b;
};

// Gives a at t = 0 and b at t = 1; t is not clamped here.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// An S-shaped ramp from 0 at edge0 to 1 at edge1, flat at both ends so that no band shows where it
// starts. A quarter of the way gives 0.0625 * 2.5, about 0.16. The edges must differ, as their
// distance is the divisor.
double smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// One picture: a sky from top to horizon, a glow (sun or moon) and two rolling hills.
struct Scene {
    const char* file;
    Rgb skyTop;
    Rgb skyHorizon;
    Rgb glow;
    // In pixels, with y growing downwards.
    double glowX, glowY, glowRadius;
    Rgb farHill;
    Rgb nearHill;
};

constexpr std::array kScenes = {
    Scene{"dawn.png",
          {0.36, 0.45, 0.66},
          {0.96, 0.80, 0.74},
          {1.0, 0.93, 0.80},
          560,
          300,
          220,
          {0.70, 0.74, 0.86},
          {0.90, 0.92, 0.97}},
    Scene{"dusk.png",
          {0.20, 0.22, 0.42},
          {0.78, 0.56, 0.62},
          {0.98, 0.76, 0.66},
          220,
          320,
          260,
          {0.52, 0.52, 0.70},
          {0.78, 0.80, 0.90}},
    Scene{"night.png",
          {0.03, 0.05, 0.14},
          {0.16, 0.24, 0.40},
          {0.80, 0.86, 0.96},
          600,
          110,
          120,
          {0.22, 0.28, 0.42},
          {0.46, 0.52, 0.66}},
};

// Returns the y of the ridge at x. The second, shorter wave adds up to 0.4 of the amplitude, so
// the ridge stays within 1.4 amplitudes of base: 360 plus or minus 30.8 for the far hill. The
// wavelength is per radian, so 140 repeats after about 880 pixels.
double hillLine(double x, double base, double amplitude, double wavelength, double phase) {
    return base - amplitude * std::sin(x / wavelength + phase) -
           amplitude * 0.4 * std::sin(x / (wavelength * 0.45) + phase * 2);
}

// Paints back to front, each mix covering the last, so the hills hide the glow and the near hill
// hides the far one.
Rgb pixelAt(const Scene& s, int x, int y) {
    // The blend is half done at y = 180 and complete from y = 360 down.
    const double horizonT = smooth(0, kHeight * 0.75, y);
    Rgb colour = mix(s.skyTop, s.skyHorizon, horizonT);
    // A bell curve: the glow's share is 0.8 at its centre, about 0.29 at one radius and 0.015 at
    // two.
    const double glowT = std::exp(-std::pow(std::hypot(x - s.glowX, y - s.glowY) / s.glowRadius, 2));
    colour = mix(colour, s.glow, 0.8 * glowT);
    const double farTop = hillLine(x, 360, 22, 140, 0.7);
    // The ramp of 3 pixels softens the ridge, which would otherwise show steps.
    colour = mix(colour, s.farHill, smooth(farTop - 1.5, farTop + 1.5, y));
    const double nearTop = hillLine(x, 415, 30, 190, 2.1);
    colour = mix(colour, s.nearHill, smooth(nearTop - 1.5, nearTop + 1.5, y));
    return colour;
}

// Clamping comes first because a value beyond 255 would wrap in the cast. 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t byteOf(double unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255)); }

bool writePng(const std::filesystem::path& path, const Scene& scene) {
    FILE* const file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to setjmp, which then returns non-zero, so this
    // branch serves both a failed setup and a later failed write.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_byte> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = pixelAt(scene, x, y);
            row[x * 3] = byteOf(c.r);
            row[x * 3 + 1] = byteOf(c.g);
            row[x * 3 + 2] = byteOf(c.b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a full disk can first show here.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error is not looked at: if the folder is missing, opening the first picture fails and is
    // reported below.
    std::filesystem::create_directories(folder, error);
    for (const Scene& scene : kScenes) {
        // The first failure ends the run; pictures already written stay.
        if (!writePng(folder / scene.file, scene)) {
            std::fprintf(stderr, "could not write %s\n", (folder / scene.file).c_str());
            return 1;
        }
    }
    return 0;
}
