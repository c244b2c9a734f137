// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drill, toolkit-free: the window's controls as a model with their properties, the
// drill's six variables and the handlers that pose, take, judge, time and pause questions.
// The window (window/Unit1) draws this model and routes the user's clicks and keys to the
// handlers; the report (report/) reads the counters and the history from it.

#include "drill/control.h"
#include "drill/events.h"
#include "drill/memo.h"
#include "drill/random.h"
#include "drill/screen.h"
#include "drill/spinedit.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace drill {

// The three sets of enabled controls the handlers put the window in.
enum class Regime { Idle, Running, Paused };

class Drill {
    // Declared first: the history box asks it where its lines break.
    Screen& screen_;

  public:
    explicit Drill(Screen& screen);
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    // The controls, as the window is designed, in the order they are laid on it.
    TLabel Lop{"Lop", "op", false};
    TLabel Leq{"Leq", "=", false};
    TGauge wynik{"wynik", 1000};
    TLabel Label1{"Label1", "pytań", false};
    TLabel Label2{"Label2", "odpowiedzi", false};
    TLabel Label3{"Label3", "Czas", true};
    TButton B0{"B0", "0", false};
    TButton B1{"B1", "1", false};
    TButton B2{"B2", "2", false};
    TButton B3{"B3", "3", false};
    TButton B4{"B4", "4", false};
    TButton B5{"B5", "5", false};
    TButton B6{"B6", "6", false};
    TButton B7{"B7", "7", false};
    TButton B8{"B8", "8", false};
    TButton B9{"B9", "9", false};
    TButton BStart{"BStart", "Start", true};
    TEdit ECzas{"ECzas", "Czas", false, TEdit::Entry::ReadOnly};
    TEdit EA{"EA", "a", false};
    TEdit EB{"EB", "b", false};
    TEdit EC{"EC", "c", false};
    TButton BEnter{"BEnter", "=", false};
    TEdit Epyt{"Epyt", "Epyt", false};
    TEdit Eodpok{"Eodpok", "Eodpok", false};
    TButton Bksp{"Bksp", "<-", false};
    TCheckBox Cdo{"Cdo", "dodawanie", true};
    TCheckBox Cod{"Cod", "odejmowanie", true};
    TCheckBox Cmn{"Cmn", "mnożenie", true};
    TCheckBox Cdz{"Cdz", "dzielenie", true};
    TProgressBar czas{"czas", 2000};
    TMemo Memo1{"Memo1", "Memo1"};
    TButton Bpauza{"Bpauza", "Pauza", false};
    TButton BKoniec{"BKoniec", "Koniec", true};
    TButton Bdruk{"Bdruk", "Drukuj i koniec", true};
    TButton Bzapisz{"Bzapisz", "Zapisz i koniec", true};
    TSpinEdit CzasMax{"CzasMax", "20"};
    TTimer Timer{"Timer"};

    // Calls visit with each of the controls above but Timer, as its own type, in their order.
    template <class Visit> void forEachControl(Visit&& visit) { visitControls(*this, visit); }
    template <class Visit> void forEachControl(Visit&& visit) const { visitControls(*this, visit); }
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

    using EventListener = std::function<void(const Event&)>;
    // Tells listener of each event of the drill, after the controls show it.
    void listen(EventListener listener) { eventListeners_.push_back(std::move(listener)); }

  private:
    template <class Self, class Visit> static void visitControls(Self& self, Visit& visit) {
        const auto each = [&visit](auto&... controls) { (visit(controls), ...); };
        each(self.Lop, self.Leq, self.wynik, self.Label1, self.Label2, self.Label3, self.B0,
             self.B1, self.B2, self.B3, self.B4, self.B5, self.B6, self.B7, self.B8, self.B9,
             self.BStart, self.ECzas, self.EA, self.EB, self.EC, self.BEnter, self.Epyt,
             self.Eodpok, self.Bksp, self.Cdo, self.Cod, self.Cmn, self.Cdz, self.czas, self.Memo1,
             self.Bpauza, self.BKoniec, self.Bdruk, self.Bzapisz, self.CzasMax);
    }
    void typeDigit(char digit);
    void judge(bool timedOut);
    void showSeconds(std::optional<std::int32_t> seconds);
    void tell(const Event& event) const;
    bool isRight(char sign, std::int32_t answer) const;
    const TCheckBox& operationBox(std::int32_t operation) const;
    void showCounters();

    // A question is on screen, counted in pyt, and not yet judged or broken off.
    bool questionOpen_ = false;
    std::vector<Control*> controls_;
    std::optional<std::int32_t> secondsShown_;
    std::vector<EventListener> eventListeners_;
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
