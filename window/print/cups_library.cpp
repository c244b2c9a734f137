// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/cups_library.h"

#include <dlfcn.h>
#include <optional>

namespace window {

namespace {

// Loads libcups at run time and fills a table of function pointers, all or nothing. The public
// function calls the loader until it succeeds once, then hands out the same table; the loader
// looks up each name through this template, which takes the pointer's type from the field it
// fills. The name and the field must therefore agree, as the cast would hide a mismatch from the
// compiler.
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<CupsLibrary> load(std::string& error) {
    // RTLD_NOW binds the library's undefined functions at once, so a missing dependency fails here
    // and not in the middle of a print; RTLD_LOCAL keeps its symbols from serving libraries loaded
    // later.
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    CupsLibrary cups{};
    // The chain stops at the first failure: a null handle never reaches dlsym, and the loader's
    // last error belongs to the name that was missing. A new field in the table needs a line here,
    // or its pointer stays null.
    const bool resolved = library != nullptr &&
                          resolve(library, "cupsCancelJob2", cups.cupsCancelJob2) &&
                          resolve(library, "cupsCreateJob", cups.cupsCreateJob) &&
                          resolve(library, "cupsDoRequest", cups.cupsDoRequest) &&
                          resolve(library, "cupsEncryption", cups.cupsEncryption) &&
                          resolve(library, "cupsFinishDocument", cups.cupsFinishDocument) &&
                          resolve(library, "cupsFreeDests", cups.cupsFreeDests) &&
                          resolve(library, "cupsGetNamedDest", cups.cupsGetNamedDest) &&
                          resolve(library, "cupsLastError", cups.cupsLastError) &&
                          resolve(library, "cupsLastErrorString", cups.cupsLastErrorString) &&
                          resolve(library, "cupsServer", cups.cupsServer) &&
                          resolve(library, "cupsStartDocument", cups.cupsStartDocument) &&
                          resolve(library, "cupsUser", cups.cupsUser) &&
                          resolve(library, "cupsWriteRequestData", cups.cupsWriteRequestData) &&
                          resolve(library, "httpAssembleURIf", cups.httpAssembleURIf) &&
                          resolve(library, "httpClose", cups.httpClose) &&
                          resolve(library, "httpConnect2", cups.httpConnect2) &&
                          resolve(library, "httpError", cups.httpError) &&
                          resolve(library, "httpGetFd", cups.httpGetFd) &&
                          resolve(library, "httpGetStatus", cups.httpGetStatus) &&
                          resolve(library, "httpReconnect2", cups.httpReconnect2) &&
                          resolve(library, "httpSetTimeout", cups.httpSetTimeout) &&
                          resolve(library, "ippAddInteger", cups.ippAddInteger) &&
                          resolve(library, "ippAddString", cups.ippAddString) &&
                          resolve(library, "ippDelete", cups.ippDelete) &&
                          resolve(library, "ippFindAttribute", cups.ippFindAttribute) &&
                          resolve(library, "ippGetInteger", cups.ippGetInteger) &&
                          resolve(library, "ippNewRequest", cups.ippNewRequest) &&
                          resolve(library, "ippPort", cups.ippPort);
    if (!resolved) {
        // Fetched and copied into error before dlclose, which may replace or free the loader's
        // message.
        const char* message = dlerror();
        error = message != nullptr ? message : "libcups.so.2 cannot be loaded";
        if (library != nullptr) {
            dlclose(library);
        }
        return std::nullopt;
    }
    // The handle is deliberately left open, since closing it could unmap the code these pointers
    // lead to.
    return cups;
}

} // namespace

const CupsLibrary* loadCupsLibrary(std::string& error) {
    // Kept for the whole run once loaded, as libcups keeps its own state for the process.
    static std::optional<CupsLibrary> library;
    // A failed load leaves the optional empty, so the next call tries again; after a success,
    // error is left untouched.
    if (!library) {
        library = load(error);
    }
    // Points into the static above: the caller must not delete it and may keep it between calls.
    return library ? &*library : nullptr;
}

} // namespace window
