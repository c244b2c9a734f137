// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/print.h"

#include "drill/error.h"
#include "window/print/print_module.h"
#include "window/print/report_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <string>

namespace window {

namespace {

PrintDocumentEntry loadEntry() {
    // By its installed path, in the package's folder beside the program's; a program of the
    // build, with none there, finds it where it is built through its run path.
    const QString installed =
        QCoreApplication::applicationDirPath() +
        QStringLiteral("/" TARVELIO_PRINT_MODULE_DIR "/" TARVELIO_PRINT_MODULE);
    void* module = dlopen(QFile::encodeName(installed).constData(), RTLD_NOW | RTLD_LOCAL);
    std::string message = module != nullptr ? "" : dlerror();
    if (module == nullptr && !QFileInfo::exists(installed)) {
        module = dlopen(TARVELIO_PRINT_MODULE, RTLD_NOW | RTLD_LOCAL);
    }
    void* entry = module != nullptr ? dlsym(module, printDocumentEntryName) : nullptr;
    if (entry == nullptr) {
        if (module != nullptr) {
            message = dlerror();
        }
        throw drill::Error("Nothing was printed: printing is not installed completely (" + message +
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
