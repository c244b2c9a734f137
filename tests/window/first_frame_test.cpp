// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application/step_times.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

// Notes its paints among the calls the test watches.
class PaintedWidget : public QWidget {
  public:
    explicit PaintedWidget(std::string& log) : log_(log) { resize(100, 80); }

  protected:
    void paintEvent(QPaintEvent*) override { log_ += "paint "; }

  private:
    // Refers to the test's own string, so paints and callbacks land in one sequence; the string
    // has to outlive the widget.
    std::string& log_;
};

TEST(FirstFrameTest, CallsBackOnceEachAroundTheFirstPaint) {
    std::string log;
    PaintedWidget widget(log);
    widget.show();
    window::afterFirstFrame(
        widget, [&log] { log += "exposed "; }, [&log] { log += "painted "; });
    ASSERT_TRUE(QTest::qWaitFor([&log] { return log.find("painted") != std::string::npos; }));
    widget.hide();
    widget.show();
    widget.update();
    // Shown again and painted again; a call queued meanwhile would come with the next events.
    ASSERT_TRUE(QTest::qWaitFor(
        [&log] { return log.find("paint ", log.find("painted")) != std::string::npos; }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log.substr(0, log.find("painted") + 7), "exposed paint painted");
    EXPECT_EQ(log.find("exposed", 1), std::string::npos);
    EXPECT_EQ(log.find("painted", log.find("painted") + 1), std::string::npos);
}

} // namespace
