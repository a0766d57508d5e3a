/*
 * Builds the data path from the environment, falling back to the account's home and then to the
 * current directory; it creates nothing on disk.
 */
#include "platform/store/user_data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tessera {
namespace {

std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    const std::filesystem::path path{value};
    // A relative path would shift with the working directory, so it counts as unset, as an empty
    // value does.
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path homeDirectory() {
    if (auto home = absoluteFromEnvironment("HOME"); !home.empty()) return home;
    const passwd* const account = getpwuid(getuid());
    if (account != nullptr && account->pw_dir != nullptr) return account->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path userDataDirectory() {
    if (auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) return dataHome / "tessera";
    return homeDirectory() / ".local" / "share" / "tessera";
}

}  // namespace tessera
