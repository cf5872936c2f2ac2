// A shared library the program opens the first time one of its functions is
// called, not at start: the window starts without loading what only some
// commands use (geographic coordinates, workbook export). Each wrapped
// function has the library's own name and declaration, so the code that
// calls it is unchanged; the first call opens the library and looks the
// function up.
#pragma once

#include <mutex>
#include <stdexcept>
#include <string>

namespace tess::ondemand {

// The library could not be opened or lacks a function; what() names both
// and says why (the dynamic loader's message).
class TLibraryMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TOnDemandLibrary {
public:
    // soname: the name the loader searches for ("libproj.so.25"); purpose:
    // what the program needs it for, for the message when it is missing.
    TOnDemandLibrary(const char *soname, const char *purpose) : FSoname(soname), FPurpose(purpose) {}
    TOnDemandLibrary(const TOnDemandLibrary &) = delete;
    TOnDemandLibrary &operator=(const TOnDemandLibrary &) = delete;

    // The address of function name, opening the library on first use.
    // Throws Error (TLibraryMissing unless given) when either fails.
    template <typename Error = TLibraryMissing> void *Symbol(const char *name) {
        std::string why;
        if (void *address = Find(name, why))
            return address;
        throw Error(why);
    }
    // Whether the library is open (tests and diagnostics).
    bool IsOpen() const;

private:
    void *Find(const char *name, std::string &why);

    const char *FSoname;
    const char *FPurpose;
    mutable std::mutex FMutex;
    void *FHandle = nullptr;
};

} // namespace tess::ondemand

// Defines function name of the library returned by library() with its
// declared return type and parameters; call passes the parameters on. The
// address is looked up once.
#define TESS_ON_DEMAND(library, error, ret, name, params, call)                                          \
    extern "C" ret name params {                                                                            \
        static const auto real = reinterpret_cast<decltype(&::name)>(library().Symbol<error>(#name));       \
        return real call;                                                                                   \
    }
