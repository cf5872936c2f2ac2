#include "files/UserHome.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tess {

std::string UserHomeFolder() {
    if (const char *home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd *user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return {};
}

} // namespace tess
