// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/drill.h"

#include "drill/form/convert.h"
#include "drill/int32.h"
#include "drill/utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace drill {

namespace {

// Runs the arithmetic drill as a cycle: BStartClick poses a question and starts the countdown,
// TimerTimer counts it down, and BEnterClick judges the answer, logs it in Memo1 and calls
// BStartClick for the next. Running out of time ends in BEnterClick too, and BpauzaClick breaks
// the cycle. Throughout, pyt counts the questions posed, odpok the right answers, and
// questionOpen_ tells whether the current question can still score.
constexpr const char* signs = "+-*:";

// Pads on the left to two characters, counted as UTF-8 characters and not bytes, so that history
// lines align: "7" becomes " 7", and "100" stays as it is.
std::string padded(const std::string& text) {
    const std::size_t characters = utf8::characterCount(text);
    return characters >= 2 ? text : std::string(2 - characters, ' ') + text;
}

} // namespace

// For 7, '+', 12 and 19 the line starts " 7 + 12 = 19", then the verdict follows. An empty answer
// leaves two spaces in its place.
std::string historyLine(const std::string& first, char sign, const std::string& second,
                        const std::string& answer, const std::string& verdict) {
    return padded(first) + ' ' + sign + ' ' + padded(second) + " = " + padded(answer) + ' ' +
           verdict;
}

Drill::Drill(Screen& screen) : screen_(screen) {
    // Listed once here, so that enableAllBut, disableAll and regime all go over the same controls.
    forEachControl([this](Control& control) { controls_.push_back(&control); });
    CzasMax.OnChange = [this] { CzasMaxChange(); };
}

// The controls passed in keep their current state; they are not disabled.
void Drill::enableAllBut(std::initializer_list<const Control*> left) {
    for (auto* control : controls_) {
        if (std::find(left.begin(), left.end(), control) == left.end()) {
            control->setEnabled(true);
        }
    }
}

void Drill::disableAll() {
    for (auto* control : controls_) {
        control->setEnabled(false);
    }
}

// The regime is not stored but read back from the enabled flags, and a pattern must match on every
// control. A caller asking halfway through a switch, such as just after disableAll, gets nullopt.
std::optional<Regime> Drill::regime() const {
    const auto onlyThese = [this](std::initializer_list<const Control*> enabled) {
        return std::all_of(controls_.begin(), controls_.end(), [&](const Control* control) {
            const bool listed = std::find(enabled.begin(), enabled.end(), control) != enabled.end();
            return control->enabled() == listed;
        });
    };
    if (onlyThese(
            {&Label3, &BStart, &BKoniec, &Bdruk, &Bzapisz, &Cdo, &Cod, &Cmn, &Cdz, &CzasMax})) {
        return Regime::Idle;
    }
    if (onlyThese({&BStart, &BKoniec, &Cdo, &Cod, &Cmn, &Cdz, &Bdruk, &Memo1, &CzasMax})) {
        return Regime::Paused;
    }
    const auto running = std::count_if(controls_.begin(), controls_.end(),
                                       [](const Control* control) { return control->enabled(); });
    if (running == static_cast<std::ptrdiff_t>(controls_.size()) - 2 && !BStart.enabled() &&
        !CzasMax.enabled()) {
        return Regime::Running;
    }
    return std::nullopt;
}

const TCheckBox& Drill::operationBox(std::int32_t operation) const {
    // The order must match signs and the switch in BStartClick. The index is not checked, so the
    // operation has to be 0 to 3.
    const std::array<const TCheckBox*, 4> boxes{&Cdo, &Cod, &Cmn, &Cdz};
    return *boxes[static_cast<std::size_t>(operation)];
}

void Drill::tell(const Event& event) {
    events_.notify(event);
}

void Drill::showSeconds(std::optional<std::int32_t> seconds) {
    ECzas.setText(seconds ? IntToStr(*seconds) : "");
    if (seconds != std::exchange(secondsShown_, seconds)) {
        tell(SecondsShown{seconds, CzasMax.value()});
    }
}

void Drill::FormCreate() {
    showSeconds(std::nullopt);
    Timer.setEnabled(false);
    odpok = 0;
    pyt = 0;
    random.seed(highResolutionCounter());
    Memo1.clear();
}

void Drill::BStartClick() {
    if (BStart.enabled()) {
        tell(Started{});
    }
    // All but these two are enabled, then these two disabled: while a drill runs, posing the
    // next question so changes no control's enabled state.
    enableAllBut({&BStart, &CzasMax});
    BStart.setEnabled(false);
    CzasMax.setEnabled(false);
    if (!Cdo.checked() && !Cod.checked() && !Cmn.checked() && !Cdz.checked()) {
        return;
    }

    Timer.setEnabled(true);
    tik = limitTicks();
    showSeconds(CzasMax.value());
    czas.setPosition(0);
    do {
        op = random(4);
        if (!operationBox(op).checked()) {
            op = -1;
        }
    } while (op < 0);
    EC.setText("");
    Eodpok.setText(IntToStr(odpok));
    Epyt.setText(IntToStr(pyt));
    pyt = int32::add(pyt, 1);
    questionOpen_ = true;

    Lop.setText(std::string(1, signs[op]));
    switch (op) {
    case 0:
        a = random(99) + 1;
        EA.setText(IntToStr(a));
        b = random(99 - a) + 1;
        EB.setText(IntToStr(b));
        break;
    case 1:
        a = random(99) + 1;
        EA.setText(IntToStr(a));
        b = random(a) + 1;
        EB.setText(IntToStr(b));
        break;
    case 2:
        a = random(9) + 1;
        EA.setText(IntToStr(a));
        b = random(9) + 1;
        EB.setText(IntToStr(b));
        break;
    default: {
        const std::int32_t quotient = random(9) + 1;
        b = random(9) + 1;
        EB.setText(IntToStr(b));
        a = quotient * b;
        EA.setText(IntToStr(a));
    }
    }
    screen_.markForRepaint(EA);
    screen_.markForRepaint(EB);
    tell(QuestionPosed{a, signs[op], b});
}

// The answer is a number: a leading zero only ever stands alone.
void Drill::typeDigit(char digit) {
    screen_.focusWindow();
    const std::string& answer = EC.text();
    if (answer == "0") {
        EC.setText(std::string(1, digit));
    } else {
        EC.setText(answer + digit);
    }
}

void Drill::B0Click() {
    typeDigit('0');
}
void Drill::B1Click() {
    typeDigit('1');
}
void Drill::B2Click() {
    typeDigit('2');
}
void Drill::B3Click() {
    typeDigit('3');
}
void Drill::B4Click() {
    typeDigit('4');
}
void Drill::B5Click() {
    typeDigit('5');
}
void Drill::B6Click() {
    typeDigit('6');
}
void Drill::B7Click() {
    typeDigit('7');
}
void Drill::B8Click() {
    typeDigit('8');
}
void Drill::B9Click() {
    typeDigit('9');
}

void Drill::BkspClick() {
    std::string answer = EC.text();
    if (!answer.empty()) {
        answer.erase(utf8::lastCharacter(answer));
    }
    EC.setText(answer);
    screen_.focusWindow();
    tell(AnswerErased{EC.text()});
}

// Works in 64 bits, so the exact result is compared even where it would not fit in 32. For ':' an
// uneven division has no right integer answer: 7 : 2 is 3.5, and neither 3 nor 4 passes.
bool Drill::isRight(char sign, std::int32_t answer) const {
    switch (sign) {
    case '+':
        return answer == std::int64_t{a} + b;
    case '-':
        return answer == std::int64_t{a} - b;
    case '*':
        return answer == std::int64_t{a} * b;
    default: // ':' compares the quotient as a floating-point number
        return b != 0 && static_cast<long double>(answer) ==
                             static_cast<long double>(a) / static_cast<long double>(b);
    }
}

void Drill::BEnterClick() {
    judge(false);
}

void Drill::judge(bool timedOut) {
    screen_.focusWindow();
    Timer.setEnabled(false);
    std::string verdict = verdictRight;
    const char sign = Lop.text().empty() ? '\0' : Lop.text().front();
    // A caption that is no sign (the placeholder "op" before the first question) compares
    // nothing: a typed answer stands as right, and is not counted.
    if (EC.text().empty()) {
        verdict = verdictWrong;
    } else if (sign != '\0' && std::string_view(signs).find(sign) != std::string_view::npos) {
        if (!isRight(sign, StrToInt(EC.text()))) {
            verdict = verdictWrong;
        } else if (questionOpen_) {
            odpok = int32::add(odpok, 1);
        }
    }
    questionOpen_ = false;
    showCounters();
    Memo1.append(historyLine(EA.text(), signs[op], EB.text(), EC.text(), verdict));
    screen_.markWindowForRepaint();
    tell(AnswerJudged{a, Lop.text().size() == 1 ? sign : '\0', b, verdict == verdictRight,
                      timedOut});
    BStartClick();
}

void Drill::showCounters() {
    wynik.setMaxValueAndProgress(pyt, odpok);
    Epyt.setText(IntToStr(pyt));
    Eodpok.setText(IntToStr(odpok));
}

// From a limit of 2000, the first tick gives 1999, 20 seconds shown and position 1; the last gives
// 0, 1 second shown, position 2000 and time up. With a limit of 0 the count goes below zero, and
// time is up at -100, after 100 ticks.
CountdownTick countdownTick(std::int32_t tik, std::int32_t limitTicks) {
    const std::int32_t next = int32::sub(tik, 1);
    return {next, next / 100 + 1, int32::sub(limitTicks, next), next % 100 == 0 && next <= 0};
}

std::int32_t Drill::limitTicks() const {
    // The timer's interval is 10 ms, so a second is 100 ticks and 20 s make 2000.
    return int32::mul(CzasMax.value(), 100);
}

void Drill::TimerTimer() {
    const CountdownTick next = countdownTick(tik, limitTicks());
    tik = next.tik;
    showSeconds(next.seconds);
    czas.setPosition(next.position);
    if (next.timeUp) {
        showCounters();
        Timer.setEnabled(false);
        judge(true);
    }
}

void Drill::CzasMaxChange() {
    // The bar is measured in ticks, so the position from countdownTick reaches its end just as
    // time runs out. A negative limit makes setMax throw RangeError.
    czas.setMax(limitTicks());
}

void Drill::BpauzaClick() {
    disableAll();
    for (Control* control : std::initializer_list<Control*>{&BStart, &BKoniec, &Cdo, &Cod, &Cmn,
                                                            &Cdz, &Bdruk, &Memo1}) {
        control->setEnabled(true);
    }
    Timer.setEnabled(false);
    CzasMax.setEnabled(true);
    EA.setText("");
    EB.setText("");
    EC.setText("");
    showSeconds(std::nullopt);
    czas.setPosition(0);
    if (questionOpen_) {
        pyt = int32::sub(pyt, 1);
        questionOpen_ = false;
    }
    Memo1.append(pauseLine);
    tell(Paused{odpok, pyt});
}

void Drill::reportSaved() {
    tell(ReportSaved{});
}

// Returns whether the key was used: 8 is Backspace, 13 is Enter, and other keys that are not
// digits are left to the caller.
bool Drill::FormKeyPress(char32_t key) {
    switch (key) {
    case 8:
        BkspClick();
        return true;
    case 13:
        BEnterClick();
        return true;
    default:
        break;
    }
    if (key < U'0' || key > U'9') {
        return false;
    }
    // Indexed by the digit's value, so a typed digit takes the same path as a click on its button.
    static constexpr std::array<void (Drill::*)(), 10> digitClicks{
        &Drill::B0Click, &Drill::B1Click, &Drill::B2Click, &Drill::B3Click, &Drill::B4Click,
        &Drill::B5Click, &Drill::B6Click, &Drill::B7Click, &Drill::B8Click, &Drill::B9Click};
    (this->*digitClicks[key - U'0'])();
    return true;
}

} // namespace drill
