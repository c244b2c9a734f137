// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/error.h"
#include "window/print/print_module.h"

#include <dlfcn.h>
#include <string>

namespace window {

namespace {

PrintReportEntry loadEntry() {
    // Found through the program's own library path, beside it in the build and in the package's
    // private folder once installed. (AddressSanitizer calls dlopen from its own runtime, whose
    // path this is not: the sanitized build's tests name the module's folder themselves.)
    void* module = dlopen(TARVELIO_PRINT_MODULE, RTLD_NOW | RTLD_LOCAL);
    void* entry = module != nullptr ? dlsym(module, printReportEntryName) : nullptr;
    if (entry == nullptr) {
        const char* message = dlerror();
        throw drill::Error(std::string("Printing cannot be loaded: ") +
                           (message != nullptr ? message : TARVELIO_PRINT_MODULE));
    }
    return reinterpret_cast<PrintReportEntry>(entry);
}

} // namespace

bool printReport(QWidget& window, const std::vector<std::string>& lines) {
    // Kept for the whole run: Qt's print plugin and libcups keep state for the process.
    static const PrintReportEntry entry = loadEntry();
    return entry(window, lines);
}

} // namespace window
