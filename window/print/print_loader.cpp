// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/error.h"
#include "window/print/print_module.h"
#include "window/print/report_document.h"

#include <dlfcn.h>
#include <string>

namespace window {

namespace {

PrintDocumentEntry loadEntry() {
    // By its installed path, or beside the program in the build.
    void* module = dlopen(TARVELIO_PRINT_MODULE, RTLD_NOW | RTLD_LOCAL);
    void* entry = module != nullptr ? dlsym(module, printDocumentEntryName) : nullptr;
    if (entry == nullptr) {
        const char* message = dlerror();
        throw drill::Error(
            std::string("Nothing was printed: printing is not installed completely (") +
            (message != nullptr ? message : TARVELIO_PRINT_MODULE) +
            "). Install the package libcups2, or save the results instead");
    }
    return reinterpret_cast<PrintDocumentEntry>(entry);
}

} // namespace

bool printLoaded(QWidget& window, const std::string& title, const LayOut& layOut) {
    // Kept for the whole run: libcups keeps state for the process.
    static const PrintDocumentEntry entry = loadEntry();
    return entry(window, title, layOut);
}

bool printReport(QWidget& window, const std::vector<std::string>& lines) {
    // The document has no title.
    return printLoaded(window, "", [&](const PrintPage& page) { return layReport(lines, page); });
}

} // namespace window
