// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/export.h"

#include "files/file_error.h"
#include "files/save_file.h"
#include "reading/polish.h"
#include "reading/sheets.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace reading {

namespace {

// A cell a spreadsheet would take for a formula is kept as the text it is.
std::string guarded(const std::string& text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) {
        return "'" + text;
    }
    return text;
}

std::string csvCell(const Cell& cell) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const {
            const std::string safe = guarded(text);
            if (safe.find_first_of(";\"\r\n") == std::string::npos) {
                return safe;
            }
            std::string quoted = "\"";
            for (const char c : safe) {
                quoted += c == '"' ? "\"\"" : std::string(1, c);
            }
            return quoted + "\"";
        }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(Share s) const { return polish::decimalComma(s.value * 100) + "%"; }
        std::string operator()(Points p) const { return polish::decimalComma(p.value); }
        std::string operator()(const Date& d) const { return isoDate(d); }
    };
    return std::visit(Visitor{}, cell);
}

class Workbook {
  public:
    // Rows are written in order and kept in the library's own unnamed temporary files, not in
    // memory: a school's year of lines is a million rows.
    explicit Workbook(const std::string& path)
        : options_{LXW_TRUE, nullptr, LXW_TRUE},
          workbook_(workbook_new_opt(path.c_str(), &options_)) {
        if (!workbook_) {
            throw files::FileError(errno != 0 ? errno : EIO);
        }
        bold_ = workbook_add_format(workbook_);
        format_set_bold(bold_);
        percent_ = workbook_add_format(workbook_);
        format_set_num_format(percent_, "0.0%");
        points_ = workbook_add_format(workbook_);
        format_set_num_format(points_, "+0.0;-0.0;0.0");
        date_ = workbook_add_format(workbook_);
        format_set_num_format(date_, "yyyy-mm-dd");
    }
    ~Workbook() {
        if (workbook_) {
            workbook_close(workbook_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void add(const Sheet& sheet) {
        add(sheet.name, sheet.rows.empty() ? Row{} : sheet.rows[0], [&sheet](const auto& each) {
            for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
                each(sheet.rows[r]);
            }
        });
    }

    // Rows past a sheet's last go on in sheets of their own ("Wiersze 2"), each under the same
    // heading, so that no row is lost.
    void add(const std::string& name, const Row& heading,
             const std::function<void(const std::function<void(const Row&)>&)>& rows) {
        int part = 0;
        lxw_worksheet* worksheet = nullptr;
        lxw_row_t next = 0;
        const auto begin = [&] {
            ++part;
            const std::string partName = part == 1 ? name : name + " " + std::to_string(part);
            worksheet = workbook_add_worksheet(workbook_, partName.c_str());
            if (!worksheet) {
                throw files::FileError(EIO);
            }
            worksheet_freeze_panes(worksheet, 1, 1);
            worksheet_set_column(worksheet, 0, 0, 24, nullptr);
            writeRow(worksheet, 0, heading, bold_);
            next = 1;
        };
        begin();
        rows([&](const Row& row) {
            if (next == LXW_ROW_MAX) {
                begin();
            }
            writeRow(worksheet, next++, row, nullptr);
        });
    }

    void close() {
        const lxw_error error = workbook_close(workbook_);
        workbook_ = nullptr;
        if (error != LXW_NO_ERROR) {
            throw files::FileError(EIO);
        }
    }

  private:
    void writeRow(lxw_worksheet* sheet, lxw_row_t row, const Row& cells, lxw_format* format) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            write(sheet, row, static_cast<lxw_col_t>(c), cells[c], format);
        }
    }

    void write(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Cell& cell,
               lxw_format* heading) {
        if (const auto* text = std::get_if<std::string>(&cell)) {
            // Written as a string, never as a formula, whatever it begins with.
            worksheet_write_string(sheet, row, column, text->c_str(), heading);
        } else if (const auto* n = std::get_if<std::int64_t>(&cell)) {
            worksheet_write_number(sheet, row, column, static_cast<double>(*n), heading);
        } else if (const auto* s = std::get_if<Share>(&cell)) {
            worksheet_write_number(sheet, row, column, s->value, percent_);
        } else if (const auto* p = std::get_if<Points>(&cell)) {
            worksheet_write_number(sheet, row, column, p->value, points_);
        } else if (const auto* d = std::get_if<Date>(&cell)) {
            lxw_datetime datetime{d->year, d->month, d->day, 0, 0, 0.0};
            worksheet_write_datetime(sheet, row, column, &datetime, date_);
        }
    }

    lxw_workbook_options options_;
    lxw_workbook* workbook_;
    lxw_format* bold_ = nullptr;
    lxw_format* percent_ = nullptr;
    lxw_format* points_ = nullptr;
    lxw_format* date_ = nullptr;
};

// The workbook's bytes, made in memory: the library writes only to a named file, and nothing
// but the export the user named is to appear on disk.
std::string xlsxBytes(const Reading& reading) {
    const int memory = memfd_create("tarvelio-wyniki.xlsx", MFD_CLOEXEC);
    if (memory < 0) {
        throw files::FileError(errno);
    }
    try {
        {
            Workbook workbook("/proc/self/fd/" + std::to_string(memory));
            workbook.add(classSheet(reading));
            for (const auto& sheet : gridSheets(reading)) {
                workbook.add(sheet);
            }
            workbook.add(linesSheetName, linesHeading(),
                         [&reading](const auto& each) { forEachLine(reading, each); });
            workbook.close();
        }
        std::string bytes;
        const off_t size = lseek(memory, 0, SEEK_END);
        if (size < 0) {
            throw files::FileError(errno);
        }
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t have = 0;
        while (have < bytes.size()) {
            const ssize_t got =
                pread(memory, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
            if (got <= 0) {
                throw files::FileError(got < 0 ? errno : EIO);
            }
            have += static_cast<std::size_t>(got);
        }
        close(memory);
        return bytes;
    } catch (...) {
        close(memory);
        throw;
    }
}

} // namespace

std::string csvText(const Reading& reading) {
    std::string text = "\xEF\xBB\xBF";
    for (const auto& row : classSheet(reading).rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                text += ';';
            }
            text += csvCell(row[c]);
        }
        text += "\r\n";
    }
    return text;
}

void exportCsv(const std::string& path, const Reading& reading) {
    files::saveFile(path, [&reading] { return csvText(reading); });
}

void exportXlsx(const std::string& path, const Reading& reading) {
    files::saveFile(path, [&reading] { return xlsxBytes(reading); });
}

} // namespace reading
