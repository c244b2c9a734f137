// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/design.h"

namespace window {

namespace {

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

const std::array<ControlDesign, 36> formDesign{{
    {"Lop", Kind::Label, {136, 16, 31, 29}, sans23Bold, -1, "działanie"},
    {"Leq", Kind::Label, {312, 16, 16, 29}, sans23Bold, -1, "równa się"},
    {"wynik", Kind::PieGauge, {312, 168, 166, 166}, serif64BoldItalic, -1, "wynik"},
    {"Label1", Kind::Label, {224, 256, 40, 20}, sans16, -1, "pytań"},
    {"Label2", Kind::Label, {216, 288, 83, 20}, sans16, -1, "odpowiedzi"},
    {"Label3", Kind::Label, {424, 120, 23, 13}, defaultFont, -1, "Czas"},
    {"B0", Kind::PushButton, {8, 192, 121, 41}, sans23Bold, 0, "0"},
    {"B1", Kind::PushButton, {8, 152, 41, 41}, sans23Bold, 1, "1"},
    {"B2", Kind::PushButton, {48, 152, 41, 41}, sans23Bold, 2, "2"},
    {"B3", Kind::PushButton, {88, 152, 41, 41}, sans23Bold, 3, "3"},
    {"B4", Kind::PushButton, {8, 112, 41, 41}, sans23Bold, 4, "4"},
    {"B5", Kind::PushButton, {48, 112, 41, 41}, sans23Bold, 5, "5"},
    {"B6", Kind::PushButton, {88, 112, 41, 41}, sans23Bold, 6, "6"},
    {"B7", Kind::PushButton, {8, 72, 41, 41}, sans23Bold, 7, "7"},
    {"B8", Kind::PushButton, {48, 72, 41, 41}, sans23Bold, 8, "8"},
    {"B9", Kind::PushButton, {88, 72, 41, 41}, sans23Bold, 9, "9"},
    {"BStart", Kind::PushButton, {208, 144, 57, 33}, defaultFont, 10, "Start"},
    {"ECzas", Kind::ReadOnlyTextBox, {408, 72, 65, 45}, sans32, 11, "pozostałe sekundy"},
    {"EA", Kind::TextBox, {8, 8, 121, 48}, mono35Bold, 12, "pierwsza liczba"},
    {"EB", Kind::TextBox, {184, 8, 121, 48}, mono35Bold, 13, "druga liczba"},
    {"EC", Kind::TextBox, {344, 8, 121, 48}, mono35Bold, 14, "odpowiedź"},
    {"BEnter", Kind::PushButton, {128, 112, 49, 121}, sans19Bold, 15, "sprawdź"},
    {"Epyt", Kind::TextBox, {128, 240, 81, 37}, sans23, 16, "pytań"},
    {"Eodpok", Kind::TextBox, {128, 280, 81, 37}, sans23, 17, "odpowiedzi"},
    {"Bksp", Kind::PushButton, {128, 72, 49, 41}, sans19Bold, 18, "usuń cyfrę"},
    {"Cdo", Kind::CheckBox, {24, 240, 97, 17}, defaultFont, 19, "dodawanie"},
    {"Cod", Kind::CheckBox, {24, 256, 97, 17}, defaultFont, 20, "odejmowanie"},
    {"Cmn", Kind::CheckBox, {24, 272, 97, 17}, defaultFont, 21, "mnożenie"},
    {"Cdz", Kind::CheckBox, {24, 288, 97, 17}, defaultFont, 22, "dzielenie"},
    {"czas", Kind::ProgressBar, {192, 72, 209, 41}, defaultFont, -1, "upływ czasu"},
    {"Memo1", Kind::Memo, {480, 8, 225, 401}, mono13, 24, "historia odpowiedzi"},
    {"Bpauza", Kind::PushButton, {272, 144, 57, 33}, defaultFont, 25, "Pauza"},
    {"BKoniec", Kind::PushButton, {328, 368, 120, 30}, sans13Bold, 26, "Koniec"},
    {"Bdruk", Kind::PushButton, {176, 368, 120, 30}, sans13Bold, 27, "Drukuj i koniec"},
    {"Bzapisz", Kind::PushButton, {24, 368, 120, 30}, sans13Bold, 28, "Zapisz i koniec"},
    {"CzasMax", Kind::SpinBox, {416, 136, 49, 25}, defaultFont, 29, "limit czasu w sekundach"},
}};

} // namespace window
