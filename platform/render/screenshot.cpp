/*
 * Draws a list into an off-screen surface in memory and turns that surface into a PNG on disk.
 * saveScreenshot checks the size and that SDL is open, then runs two steps that share the surface:
 * renderInto fills it, writeWhole stores it. The second step runs only if the first succeeds, and
 * whichever step fails leaves its reason in the same error string.
 */
#include "platform/render/screenshot.h"

#include "platform/render/sdl_handles.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace tessera {
namespace {

namespace fs = std::filesystem;

constexpr int largestSide = 16384;

// The name stays in the target's folder so that the later rename does not cross file systems. For
// shots/a.png and a random 77 it gives shots/.a.png.77.part.
fs::path temporaryBeside(const fs::path& target) {
    std::random_device entropy;
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(entropy()) + ".part");
}

bool renderInto(SDL_Surface* surface, const DrawList& list, const RenderOptions& options, std::string& error) {
    const RendererHandle renderer(sdl().CreateSoftwareRenderer(surface));
    if (!renderer) {
        error = std::string("cannot start the software renderer: ") + sdl().GetError();
        return false;
    }
    {
        DrawListRenderer drawer(renderer.get(), options);
        drawer.draw(list, surface->w, surface->h);
        // SDL may hold drawing commands in a batch, so they are flushed into the surface before
        // its pixels are read.
        sdl().RenderFlush(renderer.get());
    }
    return true;
}

bool writeWhole(SDL_Surface* surface, const fs::path& target, std::string& error) {
    // A bare file name has an empty parent, which stands for the current folder.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code status;
    if (!fs::is_directory(folder, status)) {
        error = "cannot write " + target.string() + ": no folder " + folder.string();
        return false;
    }
    const fs::path temporary = temporaryBeside(target);
    const ImageFunctions* const image = imageLibrary();
    if (!image) {
        error = "cannot write " + target.string() + ": SDL_image cannot be loaded";
        return false;
    }
    if (image->savePng(surface, temporary.c_str()) != 0) {
        error = "cannot write " + target.string() + ": " + sdl().GetError();
        fs::remove(temporary, status);
        return false;
    }
    fs::rename(temporary, target, status);
    if (status) {
        // The message is read before the removal, which overwrites status.
        error = "cannot write " + target.string() + ": " + status.message();
        fs::remove(temporary, status);
        return false;
    }
    return true;
}

}  // namespace

bool saveScreenshot(const DrawList& list, int width, int height, const std::string& pngPath, std::string& error,
                    const RenderOptions& options) {
    if (width < 1 || height < 1 || width > largestSide || height > largestSide) {
        error = "screenshot size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return false;
    }
    // Asked first because sdl() dereferences the library pointer without a check.
    if (!sdlLibrary()) {
        error = "SDL cannot be loaded to draw it";
        return false;
    }
    const SurfaceHandle surface(sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                " picture: " + sdl().GetError();
        return false;
    }
    return renderInto(surface.get(), list, options, error) && writeWhole(surface.get(), pngPath, error);
}

}  // namespace tessera
