// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/design.h"

namespace window {

namespace {

// Holds the window's layout as a constant table, together with the checks that tie it to the real
// controls. The rows of formDesign share the font constants defined before it. checkDesign
// compares a table with a list of control names in both directions, using designOf for the lookup
// from control to row, and the first mismatch ends it with a DesignError.
constexpr FontDesign defaultFont{};
constexpr FontDesign sans13Bold{"MS Sans Serif", 13, true};
constexpr FontDesign sans16{"MS Sans Serif", 16};
constexpr FontDesign sans19Bold{"MS Sans Serif", 19, true};
constexpr FontDesign sans23{"MS Sans Serif", 23};
constexpr FontDesign sans23Bold{"MS Sans Serif", 23, true};
constexpr FontDesign sans32{"MS Sans Serif", 32};
constexpr FontDesign mono13{"Courier New", 13};
constexpr FontDesign mono35Bold{"Courier New", 35, true};
constexpr FontDesign serif64BoldItalic{"Times New Roman", 64, true, true};

} // namespace

constexpr std::array<ControlDesign, drill::controlNames.size()> formDesign{{
    {"Lop", {136, 16, 31, 29}, sans23Bold, -1, "działanie"},
    {"Leq", {312, 16, 16, 29}, sans23Bold, -1, "równa się"},
    {"wynik", {312, 168, 166, 166}, serif64BoldItalic, -1, "wynik"},
    {"Label1", {224, 256, 40, 20}, sans16, -1, "pytań"},
    {"Label2", {216, 288, 83, 20}, sans16, -1, "odpowiedzi"},
    {"Label3", {424, 120, 23, 13}, defaultFont, -1, "Czas"},
    {"B0", {8, 192, 121, 41}, sans23Bold, 0, "0"},
    {"B1", {8, 152, 41, 41}, sans23Bold, 1, "1"},
    {"B2", {48, 152, 41, 41}, sans23Bold, 2, "2"},
    {"B3", {88, 152, 41, 41}, sans23Bold, 3, "3"},
    {"B4", {8, 112, 41, 41}, sans23Bold, 4, "4"},
    {"B5", {48, 112, 41, 41}, sans23Bold, 5, "5"},
    {"B6", {88, 112, 41, 41}, sans23Bold, 6, "6"},
    {"B7", {8, 72, 41, 41}, sans23Bold, 7, "7"},
    {"B8", {48, 72, 41, 41}, sans23Bold, 8, "8"},
    {"B9", {88, 72, 41, 41}, sans23Bold, 9, "9"},
    {"BStart", {208, 144, 57, 33}, defaultFont, 10, "Start"},
    {"ECzas", {408, 72, 65, 45}, sans32, 11, "pozostałe sekundy"},
    {"EA", {8, 8, 121, 48}, mono35Bold, 12, "pierwsza liczba"},
    {"EB", {184, 8, 121, 48}, mono35Bold, 13, "druga liczba"},
    {"EC", {344, 8, 121, 48}, mono35Bold, 14, "odpowiedź"},
    {"BEnter", {128, 112, 49, 121}, sans19Bold, 15, "sprawdź"},
    {"Epyt", {128, 240, 81, 37}, sans23, 16, "pytań"},
    {"Eodpok", {128, 280, 81, 37}, sans23, 17, "odpowiedzi"},
    {"Bksp", {128, 72, 49, 41}, sans19Bold, 18, "usuń cyfrę"},
    {"Cdo", {24, 240, 97, 17}, defaultFont, 19, "dodawanie"},
    {"Cod", {24, 256, 97, 17}, defaultFont, 20, "odejmowanie"},
    {"Cmn", {24, 272, 97, 17}, defaultFont, 21, "mnożenie"},
    {"Cdz", {24, 288, 97, 17}, defaultFont, 22, "dzielenie"},
    {"czas", {192, 72, 209, 41}, defaultFont, -1, "upływ czasu"},
    {"Memo1", {480, 8, 225, 401}, mono13, 24, "historia odpowiedzi"},
    {"Bpauza", {272, 144, 57, 33}, defaultFont, 25, "Pauza"},
    {"BKoniec", {328, 368, 120, 30}, sans13Bold, 26, "Koniec"},
    {"Bdruk", {176, 368, 120, 30}, sans13Bold, 27, "Drukuj i koniec"},
    {"Bzapisz", {24, 368, 120, 30}, sans13Bold, 28, "Zapisz i koniec"},
    {"CzasMax", {416, 136, 49, 25}, defaultFont, 29, "limit czasu w sekundach"},
}};

static_assert(rowsFollow(formDesign, drill::controlNames),
              "each control of the drill has its row of the design, in the drill's order");

} // namespace window
