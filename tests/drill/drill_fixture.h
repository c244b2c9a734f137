// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "tests/drill/recording_screen.h"
#include "tests/support/known_answers.h"

#include <gtest/gtest.h>

// A freshly created drill with a known generator state.
class DrillTest : public ::testing::Test {
  protected:
    DrillTest() {
        drill.FormCreate();
        drill.random.seed(1);
    }

    void only(drill::TCheckBox& box) {
        for (auto* each : {&drill.Cdo, &drill.Cod, &drill.Cmn, &drill.Cdz}) {
            each->setChecked(each == &box);
        }
    }
    void type(const std::string& keys) {
        for (char key : keys) {
            drill.FormKeyPress(static_cast<char32_t>(key));
        }
    }
    void tick(int times) {
        for (int i = 0; i < times; ++i) {
            drill.TimerTimer();
        }
    }
    // Types the right answer to the question on screen.
    void answerRight() { drill.EC.setText(support::knownAnswer(drill)); }
    std::string lastHistoryLine() const { return drill.Memo1.paragraphs().back(); }

    RecordingScreen screen;
    drill::Drill drill{screen};
};
