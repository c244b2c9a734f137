// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drill, toolkit-free: the window's controls as a model with their properties, the
// drill's six variables and the handlers that pose, take, judge, time and pause questions.
// The window (window/Unit1) draws this model and routes the user's clicks and keys to the
// handlers; the report (report/) reads the counters and the history from it.

#include "drill/events.h"
#include "drill/form/control.h"
#include "drill/form/memo.h"
#include "drill/form/spinedit.h"
#include "drill/random.h"
#include "drill/screen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The window's controls, in the order they are laid on it: each as its kind, its name and what
// its kind is made with besides the name (for labels, buttons, text and check boxes their text
// and whether they are enabled). Everything that goes through all the controls follows this one
// list.
#define DRILL_CONTROLS(X)                                                                          \
    X(TLabel, Lop, "op", false)                                                                    \
    X(TLabel, Leq, "=", false)                                                                     \
    X(TGauge, wynik, 1000)                                                                         \
    X(TLabel, Label1, "pytań", false)                                                              \
    X(TLabel, Label2, "odpowiedzi", false)                                                         \
    X(TLabel, Label3, "Czas", true)                                                                \
    X(TButton, B0, "0", false)                                                                     \
    X(TButton, B1, "1", false)                                                                     \
    X(TButton, B2, "2", false)                                                                     \
    X(TButton, B3, "3", false)                                                                     \
    X(TButton, B4, "4", false)                                                                     \
    X(TButton, B5, "5", false)                                                                     \
    X(TButton, B6, "6", false)                                                                     \
    X(TButton, B7, "7", false)                                                                     \
    X(TButton, B8, "8", false)                                                                     \
    X(TButton, B9, "9", false)                                                                     \
    X(TButton, BStart, "Start", true)                                                              \
    X(TEdit, ECzas, "Czas", false, TEdit::Entry::ReadOnly)                                         \
    X(TEdit, EA, "a", false)                                                                       \
    X(TEdit, EB, "b", false)                                                                       \
    X(TEdit, EC, "c", false)                                                                       \
    X(TButton, BEnter, "=", false)                                                                 \
    X(TEdit, Epyt, "Epyt", false)                                                                  \
    X(TEdit, Eodpok, "Eodpok", false)                                                              \
    X(TButton, Bksp, "<-", false)                                                                  \
    X(TCheckBox, Cdo, "dodawanie", true)                                                           \
    X(TCheckBox, Cod, "odejmowanie", true)                                                         \
    X(TCheckBox, Cmn, "mnożenie", true)                                                            \
    X(TCheckBox, Cdz, "dzielenie", true)                                                           \
    X(TProgressBar, czas, 2000)                                                                    \
    X(TMemo, Memo1, "Memo1")                                                                       \
    X(TButton, Bpauza, "Pauza", false)                                                             \
    X(TButton, BKoniec, "Koniec", true)                                                            \
    X(TButton, Bdruk, "Drukuj i koniec", true)                                                     \
    X(TButton, Bzapisz, "Zapisz i koniec", true)                                                   \
    X(TSpinEdit, CzasMax, "20")

// The controls' names, in the list's order.
#define DRILL_CONTROL_NAME(Kind, name, ...) std::string_view(#name),
inline constexpr std::array controlNames{DRILL_CONTROLS(DRILL_CONTROL_NAME)};
#undef DRILL_CONTROL_NAME

// The three sets of enabled controls the handlers put the window in.
enum class Regime { Idle, Running, Paused };

class Drill {
    Screen& screen_;

  public:
    explicit Drill(Screen& screen);
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    // The controls of the list above, and the timer, which the drill switches like one.
#define DRILL_DECLARE_CONTROL(Kind, name, ...) Kind name{#name, __VA_ARGS__};
    DRILL_CONTROLS(DRILL_DECLARE_CONTROL)
#undef DRILL_DECLARE_CONTROL
    TTimer Timer{"Timer"};

    // Calls visit with each control of the list, as its own type, in the list's order.
    template <class Visit> void forEachControl(Visit&& visit) {
#define DRILL_VISIT_CONTROL(Kind, name, ...) visit(name);
        DRILL_CONTROLS(DRILL_VISIT_CONTROL)
#undef DRILL_VISIT_CONTROL
    }
    const std::vector<Control*>& controls() const { return controls_; }
    // Enables every control but those left as they are.
    void enableAllBut(std::initializer_list<const Control*> left);
    void disableAll();
    std::optional<Regime> regime() const;

    // The drill's state, all 32-bit: the operands and the operation of the question on
    // screen, questions asked, answers judged right, countdown ticks left.
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t op = 0;
    std::int32_t pyt = 0;
    std::int32_t odpok = 0;
    std::int32_t tik = 0;
    Random random;

    // The limit in ticks: Value of CzasMax x 100.
    std::int32_t limitTicks() const;

    void FormCreate();
    void BStartClick();
    void B0Click();
    void B1Click();
    void B2Click();
    void B3Click();
    void B4Click();
    void B5Click();
    void B6Click();
    void B7Click();
    void B8Click();
    void B9Click();
    void BkspClick();
    void BEnterClick();
    void TimerTimer();
    void CzasMaxChange();
    void BpauzaClick();
    // A typed character: Backspace, Enter and the digits run their handlers. Returns
    // whether it was one of those.
    bool FormKeyPress(char32_t key);

    // The window saved the report.
    void reportSaved();

    // The seconds the countdown shows, none between questions.
    std::optional<std::int32_t> secondsShown() const { return secondsShown_; }

    // Tells listener of each event of the drill, after the controls show it.
    [[nodiscard]] Connection listen(std::function<void(const Event&)> listener) {
        return events_.add(std::move(listener));
    }

  private:
    void typeDigit(char digit);
    void judge(bool timedOut);
    void showSeconds(std::optional<std::int32_t> seconds);
    void tell(const Event& event);
    bool isRight(char sign, std::int32_t answer) const;
    const TCheckBox& operationBox(std::int32_t operation) const;
    void showCounters();

    // A question is on screen, counted in pyt, and not yet judged or broken off.
    bool questionOpen_ = false;
    std::vector<Control*> controls_;
    std::optional<std::int32_t> secondsShown_;
    Listeners<const Event&> events_;
};

// What one tick of the countdown makes of tik, with the limit in ticks: the new tik, the seconds
// shown, the bar's position and whether the time is up.
struct CountdownTick {
    std::int32_t tik;
    std::int32_t seconds;
    std::int32_t position;
    bool timeUp;
};
CountdownTick countdownTick(std::int32_t tik, std::int32_t limitTicks);

// One line of the history: the question as shown, the answer and the verdict.
std::string historyLine(const std::string& first, char sign, const std::string& second,
                        const std::string& answer, const std::string& verdict);

inline constexpr const char* verdictRight = "(OK)";
inline constexpr const char* verdictWrong = "(BŁĄD!!!)";
inline constexpr const char* pauseLine = "<pauza>";

} // namespace drill

#undef DRILL_CONTROLS
