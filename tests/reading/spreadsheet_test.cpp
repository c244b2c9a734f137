// SPDX-License-Identifier: GPL-3.0-or-later
// The exports as a teacher's spreadsheet opens them: LibreOffice Calc under the Polish locale,
// headless, with a profile of its own in the test's folder.
#include "reading/export.h"
#include "tests/reading/class_fixture.h"

#include <cstdlib>
#include <fstream>

using namespace reading;

namespace {

using SpreadsheetTest = ClassFolder;

bool haveLibreOffice() {
    return std::system("command -v soffice >/dev/null 2>&1") == 0;
}

bool mustNotSkip() {
    const char* noSkip = std::getenv("TARVELIO_NO_SKIP");
    return noSkip && std::string(noSkip) == "1";
}

// The cells of the first sheet of the file, as LibreOffice reads it, in its flat XML.
std::string asCalcReadsIt(const std::string& folder, const std::string& file,
                          const std::string& filter) {
    const std::string command =
        "cd '" + folder + "' && env HOME='" + folder + "' LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8 " +
        "timeout 240 soffice --headless --norestore -env:UserInstallation=file://" + folder +
        "/profile " + filter + " --convert-to fods --outdir '" + folder + "/calc' '" + file +
        "' >'" + folder + "/calc.log' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::string name = file.substr(0, file.rfind('.')) + ".fods";
    std::ifstream in(folder + "/calc/" + name);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first cell whose text is the given text's row neighbour: the cells of the row that begins
// with it, as "type value" strings.
std::vector<std::string> rowOf(const std::string& xml, const std::string& firstCell) {
    const std::size_t start = xml.find("<text:p>" + firstCell + "</text:p>");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = xml.find("</table:table-row>", start);
    const std::string row = xml.substr(start, end - start);
    // Each cell's tag: <table:table-cell office:value-type="T" ... office:[date-]value="V" ...>
    std::vector<std::string> cells;
    const std::string typeAttribute = "office:value-type=\"";
    for (std::size_t at = 0; (at = row.find(typeAttribute, at)) != std::string::npos;) {
        at += typeAttribute.size();
        const std::string type = row.substr(at, row.find('"', at) - at);
        const std::size_t tagEnd = row.find('>', at);
        std::string value;
        for (const std::string attribute : {" office:value=\"", " office:date-value=\""}) {
            const std::size_t found = row.find(attribute, at);
            if (found < tagEnd) {
                const std::size_t begin = found + attribute.size();
                value = row.substr(begin, row.find('"', begin) - begin);
            }
        }
        cells.push_back(type + " " + value);
    }
    return cells;
}

} // namespace

TEST_F(SpreadsheetTest, CalcTakesScoresAsNumbersAndDatesAsDates) {
    if (!haveLibreOffice()) {
        if (mustNotSkip()) {
            FAIL() << "LibreOffice (soffice) is not installed: packages/test.txt lists it";
        }
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    }
    const Reading reading = readPaths({folder});
    exportXlsx(folder + "/klasa.xlsx", reading);
    exportCsv(folder + "/klasa.csv", reading);

    const std::string xlsx = asCalcReadsIt(folder, "klasa.xlsx", "");
    const std::string csv = asCalcReadsIt(folder, "klasa.csv", "--infilter=CSV:59,34,76,1,,1045");

    for (const auto* xml : {&xlsx, &csv}) {
        const bool fromCsv = xml == &csv;
        const auto ania = rowOf(*xml, "Ania");
        ASSERT_GE(ania.size(), 8u) << (fromCsv ? "CSV" : "XLSX") << "\n" << xml->substr(0, 2000);
        EXPECT_EQ(ania[0], "float 2") << fromCsv;
        EXPECT_EQ(ania[1], "date 2026-03-09") << fromCsv;
        EXPECT_EQ(ania[2], "string ") << fromCsv; // where the date was taken from
        EXPECT_EQ(ania[3], "float 8") << fromCsv;
        EXPECT_EQ(ania[5], "percentage 0.5") << fromCsv;
        EXPECT_EQ(ania[6], "percentage 0.625") << fromCsv;
        EXPECT_EQ(ania[7], "float -25") << fromCsv;
        EXPECT_NE(xml->find("<text:p>Uczeń</text:p>"), std::string::npos) << fromCsv;
        EXPECT_NE(xml->find("<text:p>7 × 8, 13 − 5</text:p>"), std::string::npos) << fromCsv;
        // The child whose name looks like a formula stays text.
        EXPECT_EQ(xml->find("table:formula"), std::string::npos) << fromCsv;
        EXPECT_NE(xml->find("=2+3</text:p>"), std::string::npos) << fromCsv;
    }
    EXPECT_NE(xlsx.find("table:name=\"Mnożenie\""), std::string::npos);
    EXPECT_NE(xlsx.find("table:name=\"Wiersze\""), std::string::npos);
}
