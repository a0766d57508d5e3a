#pragma once

#include "platform/library.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessera::testing_support {

// A disc filling a 100 x 100 picture, transparent in its corners.
constexpr const char* kDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <circle cx="50" cy="50" r="50" fill="#204080"/></svg>)";

// A folder of pictures and a library of one symbol whose looks show them.
class SvgPictures : public ::testing::Test {
protected:
    SvgPictures() { std::filesystem::create_directories(assets() / "art"); }

    const std::filesystem::path& assets() const { return dir_.path(); }
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(assets() / relative, std::ios::binary) << text;
    }
    LibraryLoad load(const std::string& looks) const {
        LibraryLoad load;
        load.library.setAssetsRoot(assets());
        loadLibraryText(R"({"symbols": {"Plant": {"size": [100, 100], "looks": [)" + looks + "]}}}", "room1.json",
                        load);
        return load;
    }
    const Look& onlyLook(const LibraryLoad& loaded) const { return loaded.library.find("Plant")->looks.front(); }

private:
    TempDir dir_;
};

}  // namespace tessera::testing_support
