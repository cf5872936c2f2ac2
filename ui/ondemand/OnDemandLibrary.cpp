#include "ui/ondemand/OnDemandLibrary.h"

#include <dlfcn.h>

namespace tess::ondemand {

bool TOnDemandLibrary::IsOpen() const {
    std::lock_guard lock(FMutex);
    return FHandle != nullptr;
}

void *TOnDemandLibrary::Find(const char *name, std::string &why) {
    std::lock_guard lock(FMutex);
    if (FHandle == nullptr) {
        // Global, as if linked: a library opened later (one that uses this
        // one) finds its functions.
        FHandle = dlopen(FSoname, RTLD_NOW | RTLD_GLOBAL);
        if (FHandle == nullptr) {
            const char *error = dlerror();
            why = std::string(FPurpose) + " needs the library " + FSoname + ", which could not be loaded" +
                  (error ? std::string(": ") + error : std::string()) + ". Install it (it is a dependency "
                  "of the tessarovinda package) and try again.";
            return nullptr;
        }
    }
    dlerror();
    void *address = dlsym(FHandle, name);
    if (address == nullptr) {
        const char *error = dlerror();
        why = std::string(FPurpose) + ": the library " + FSoname + " has no function " + name +
              (error ? std::string(" (") + error + ")" : std::string());
    }
    return address;
}

} // namespace tess::ondemand
