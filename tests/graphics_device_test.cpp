/*
 * Checks how the contents of a device folder decide between accelerated and software drawing. The
 * tests pass in temporary folders in place of the real one, so the result does not depend on the
 * machine they run on. A missing folder, or a path that is no folder, has to end in software
 * drawing and not in an error.
 */
#include "platform/render/graphics_device.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

struct DriCase {
    const char* what;
    std::vector<std::string> entries;  // made in the folder; a trailing '/' makes a folder
    GraphicsDevice expected;
};

TEST(GraphicsDevice, AGraphicsNodeMeansAcceleratedAndNothingElseDoes) {
    const DriCase cases[] = {
        {"an empty folder", {}, GraphicsDevice::software},
        {"a card", {"card0"}, GraphicsDevice::accelerated},
        {"a render node alone", {"renderD128"}, GraphicsDevice::accelerated},
        {"a usual machine", {"by-path/", "card1", "renderD128"}, GraphicsDevice::accelerated},
        {"only the by-path folder", {"by-path/"}, GraphicsDevice::software},
        {"names that only look alike", {"scard0", "my-renderD128"}, GraphicsDevice::software},
    };
    for (const DriCase& c : cases) {
        // A new folder for each case, so entries from one case cannot decide the next.
        const testing_support::TempDir dri;
        for (const std::string& entry : c.entries) {
            if (entry.ends_with('/')) {
                // The slash only marks a folder in the table and is cut off here: "by-path/"
                // becomes "by-path".
                std::filesystem::create_directory(dri.path() / entry.substr(0, entry.size() - 1));
            } else {
                // An ordinary file is enough, since the choice goes by the start of the name:
                // "card0" counts and "scard0" does not. The temporary stream closes at the end of
                // the statement, so the file is in place before the choice is made.
                std::ofstream(dri.path() / entry).put('\n');
            }
        }
        EXPECT_EQ(chooseGraphicsDevice(dri.path()), c.expected) << c.what;
    }
}

TEST(GraphicsDevice, NoDriFolderMeansSoftware) {
    const testing_support::TempDir parent;
    EXPECT_EQ(chooseGraphicsDevice(parent.path() / "dri"), GraphicsDevice::software);
    std::ofstream(parent.path() / "file").put('\n');
    EXPECT_EQ(chooseGraphicsDevice(parent.path() / "file"), GraphicsDevice::software);
}

}  // namespace
}  // namespace tessera
