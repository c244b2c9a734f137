// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/form/listeners.h"

#include <cstdint>
#include <functional>
#include <string>

namespace drill {

// What about a control changed, so that a view redraws only that.
enum class Change { Text, Enabled, Checked, Range, LineAppended, Lines };

// A control of the window as the drill sees it: a name, an enabled state and properties
// that announce every change to whoever listens (the window, a test).
class Control {
  public:
    using Listener = std::function<void(Change)>;

    Control(std::string name, bool enabled) : name_(std::move(name)), enabled_(enabled) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Tells listener every change for as long as the connection is kept.
    [[nodiscard]] Connection listen(Listener listener) {
        return listeners_.add(std::move(listener));
    }

  protected:
    void notify(Change change) { listeners_.notify(change); }

  private:
    std::string name_;
    bool enabled_;
    Listeners<Change> listeners_;
};

// Labels, text boxes and push buttons: a Text (a label's or button's caption).
class TextControl : public Control {
  public:
    TextControl(std::string name, std::string text, bool enabled)
        : Control(std::move(name), enabled), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // Writing the text it already holds is no change.
    virtual void setText(std::string text);

  private:
    std::string text_;
};

class TLabel : public TextControl {
  public:
    using TextControl::TextControl;
};

class TButton : public TextControl {
  public:
    using TextControl::TextControl;
};

// A single-line text box; a read-only one shows its text but takes none typed.
class TEdit : public TextControl {
  public:
    enum class Entry { Typed, ReadOnly };

    TEdit(std::string name, std::string text, bool enabled, Entry entry = Entry::Typed)
        : TextControl(std::move(name), std::move(text), enabled), entry_(entry) {}

    bool readOnly() const { return entry_ == Entry::ReadOnly; }

  private:
    Entry entry_;
};

class TCheckBox : public TextControl {
  public:
    using TextControl::TextControl;

    bool checked() const { return checked_; }
    void setChecked(bool checked);

  private:
    bool checked_ = true;
};

// A value kept within 0 to a maximum that may not go below 0: the countdown bar and the gauge.
class RangeControl : public Control {
  protected:
    RangeControl(std::string name, std::string className, std::int32_t maximum)
        : Control(std::move(name), false), className_(std::move(className)), maximum_(maximum) {}

    std::int32_t maximum() const { return maximum_; }
    std::int32_t value() const { return value_; }
    // A maximum below 0 is refused with RangeError and nothing changes; the value follows a
    // lowered maximum.
    void setMaximum(std::int32_t maximum);
    void setValue(std::int32_t value);
    // The maximum, then the value, told as one change.
    void setRange(std::int32_t maximum, std::int32_t value);

  private:
    std::string className_;
    std::int32_t maximum_;
    std::int32_t value_ = 0;
};

// The countdown bar: Min stays 0, Position is kept within 0 to Max.
class TProgressBar : public RangeControl {
  public:
    TProgressBar(std::string name, std::int32_t max)
        : RangeControl(std::move(name), "TProgressBar", max) {}

    std::int32_t max() const { return maximum(); }
    std::int32_t position() const { return value(); }
    void setMax(std::int32_t max) { setMaximum(max); }
    void setPosition(std::int32_t position) { setValue(position); }
};

// The pie gauge of correct answers: MinValue stays 0, Progress always lies within 0 to MaxValue.
class TGauge : public RangeControl {
  public:
    TGauge(std::string name, std::int32_t maxValue)
        : RangeControl(std::move(name), "TGauge", maxValue) {}

    std::int32_t maxValue() const { return maximum(); }
    std::int32_t progress() const { return value(); }
    void setMaxValue(std::int32_t maxValue) { setMaximum(maxValue); }
    void setProgress(std::int32_t progress) { setValue(progress); }
    // MaxValue, then Progress: the gauge is never shown the old progress against the new
    // maximum, which would have it redraw more than the change.
    void setMaxValueAndProgress(std::int32_t maxValue, std::int32_t progress) {
        setRange(maxValue, progress);
    }
    // Progress x 100 / MaxValue, truncated; 0 when MaxValue is 0.
    std::int32_t percent() const;
};

// Not a control on the window, but the drill switches it like one.
class TTimer : public Control {
  public:
    explicit TTimer(std::string name) : Control(std::move(name), true) {}

    std::int32_t interval() const { return 10; }
};

} // namespace drill
