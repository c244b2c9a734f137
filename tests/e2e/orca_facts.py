# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Orca drill knows without asking the program, written out rather than worked out,
so that the test cannot share a fault with it: the multiplication table, whose rows answer
the products and quotients the drill may pose, and the Polish words for the seconds left."""

TIMES_TABLE = """
1  2  3  4  5  6  7  8  9
2  4  6  8 10 12 14 16 18
3  6  9 12 15 18 21 24 27
4  8 12 16 20 24 28 32 36
5 10 15 20 25 30 35 40 45
6 12 18 24 30 36 42 48 54
7 14 21 28 35 42 49 56 63
8 16 24 32 40 48 56 64 72
9 18 27 36 45 54 63 72 81
"""
ROWS = [[int(cell) for cell in row.split()] for row in TIMES_TABLE.split("\n") if row]

# An answer no question has: sums reach 100 at most.
NEVER_RIGHT = 999


def table_answer(first, sign, second):
    """The answer the table gives to a product or a quotient of its numbers, or None."""
    if sign == "razy" and 1 <= first <= 9 and 1 <= second <= 9:
        return ROWS[first - 1][second - 1]
    if sign == "podzielić przez" and 1 <= second <= 9:
        column = [row[second - 1] for row in ROWS]
        if first in column:
            return column.index(first) + 1
    return None


SECONDS_LEFT = {
    1: "została 1 sekunda", 2: "zostały 2 sekundy", 3: "zostały 3 sekundy",
    4: "zostały 4 sekundy", 5: "zostało 5 sekund", 6: "zostało 6 sekund",
    7: "zostało 7 sekund", 8: "zostało 8 sekund", 9: "zostało 9 sekund",
    10: "zostało 10 sekund", 11: "zostało 11 sekund", 12: "zostało 12 sekund",
    13: "zostało 13 sekund", 14: "zostało 14 sekund", 15: "zostało 15 sekund",
    16: "zostało 16 sekund", 17: "zostało 17 sekund", 18: "zostało 18 sekund",
    19: "zostało 19 sekund", 20: "zostało 20 sekund",
}
