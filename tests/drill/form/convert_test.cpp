// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/error.h"
#include "drill/form/convert.h"

#include <climits>
#include <gtest/gtest.h>

TEST(StrToInt, AcceptedForms) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"  7", 7},
        {"+5", 5},
        {"-12", -12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$1F", 31},
        {"x10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drill::StrToInt(c.text), c.value) << c.text;
    }
}

TEST(StrToInt, RejectedFormsNameTheText) {
    for (const char* text :
         {"", " ", "-", "+", "c", "c5", "5c", "12 ", "1.5", "2147483648", "-2147483649",
          "99999999999999999999", "$", "0x", "$100000000", "--1", "１"}) {
        EXPECT_FALSE(drill::tryStrToInt(text).has_value()) << text;
        try {
            drill::StrToInt(text);
            ADD_FAILURE() << text;
        } catch (const drill::ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, PlainDecimal) {
    EXPECT_EQ(drill::IntToStr(0), "0");
    EXPECT_EQ(drill::IntToStr(-17), "-17");
    EXPECT_EQ(drill::IntToStr(INT_MIN), "-2147483648");
}
