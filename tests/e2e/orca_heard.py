# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what Orca sent to speech during the drill orca_drill.py recorded: each question as
a sentence with its sign in words, once; the time points; each verdict in words, short, before
the next question, with the answer the table gives where it gives one; the question's line in
flat review, and what where am I and say all read; the numbers and counters read whole when
Tab reaches them; the save, the question whether to replace the file, the error box, the
question and the time left said again after every box closed, and the pause with the score;
and nothing Orca could not speak or would spell out. From speech-dispatcher's own log, as it
was asked to speak and to cancel: every question spoken whole before a cancel, and each of
the drill's questions sent to speech soon after it was on screen. Arguments: Orca's debug
log, the drill's JSON record, speech-dispatcher's log."""

import json
import re
import sys

from orca_facts import SECONDS_LEFT
from orca_speech import SECONDS_PER_CHARACTER, orca_said, speech_timed

log_path, record_path, speech_log_path = sys.argv[1:4]
with open(log_path, encoding="utf-8", errors="replace") as log:
    log_text = log.read()
with open(record_path, encoding="utf-8") as record_file:
    record = json.load(record_file)
with open(speech_log_path, encoding="utf-8", errors="replace") as speech_log:
    asked_to = speech_timed(speech_log.read(), log_text)
said = orca_said(log_text)
# What Orca sent after its log was cut off, if it was killed, as speech-dispatcher got it.
sent_by_orca = len(re.findall(r"SPEECH DISPATCHER: Speaking '", log_text))
said += [text for _, text in [a for a in asked_to if a[1] is not None][sent_by_orca:]]
failures = []
# Found wanting, and told, but not failed on: the lead decides when they fail the test.
not_met = []


def fail(message):
    failures.append(message)


def find(what, start, matches):
    """The first utterance from start on that matches, or None."""
    for index in range(start, len(said)):
        if matches(said[index]):
            return index
    fail("not heard after utterance %d: %s" % (start, what))
    return None


def bare(sentence):
    return sentence.strip().rstrip(".")


HALF = SECONDS_LEFT[record["limit"] // 2]
LAST = SECONDS_LEFT[5]
position = 0
right = 0
# Where each question was heard.
heard_at = {}
for number, asked in enumerate(record["questions"], start=1):
    sentence = " ".join(asked["question"])
    # The question ends what is said when it is posed, after the verdict before it.
    heard = find("question %d, %r" % (number, sentence), position,
                 lambda s: bare(s).endswith(sentence))
    if heard is None:
        break
    heard_at[number] = heard
    points = [HALF, LAST] if asked["answer"] == "none" else [HALF]
    point = heard
    for time_point in points:
        point = find("%r in question %d" % (time_point, number), point + 1,
                     lambda s: bare(s) == time_point)
        if point is None:
            break
    if point is None:
        break
    asked_again = [s for s in said[heard + 1:point] if bare(s).endswith(sentence)]
    if asked_again:
        fail("question %d said again: %r" % (number, asked_again))
    correct = r"\d+" if asked["correct"] is None else str(asked["correct"])
    verdict = {"right": "dobrze", "wrong": "źle, " + correct,
               "none": "czas minął, " + correct}[asked["answer"]]
    right += asked["answer"] == "right"
    position = find("the verdict on question %d, %r" % (number, verdict), point + 1,
                    lambda s: re.match(verdict + r"\. ", s))
    if position is None:
        break
if right == 0:
    fail("no question was answered right")

# The limit box, emptied and entered again, is named without a number.
if not record["limit_emptied"]:
    fail("the emptied limit box was filled again when it was left")
elif not any(bare(s) == "limit czasu w sekundach wejście liczbowe" for s in said):
    fail("the emptied limit box entered again not read as %r: %r"
         % ("limit czasu w sekundach wejście liczbowe.",
            [s for s in said if s.startswith("limit czasu")]))

# Backspace in the answer: its key's name, then what is left, then that the box is empty.
ERASED = ("1", "pusty")
if "erased" not in record:
    not_met.append("the answer's Backspace was not tried: its question timed out")
elif record["erased"] in heard_at:
    index = heard_at[record["erased"]]
    for left in ERASED:
        echoed = find("Backspace before %r" % left, index, lambda s: bare(s) == "Backspace")
        if echoed is None:
            break
        index = echoed + 1
        if index >= len(said) or bare(said[index]) != left:
            fail("Backspace followed by %r, not %r" % (said[index:index + 2], left + "."))
            break

# The reading commands, in the order the drill pressed them on each question: the line of the
# question in flat review, word by word; then where am I and say all, each echoed by its key's
# name before Orca reads. What those two read is told.
lines = [i for i, s in enumerate(said) if s.endswith(" równa się")]
if len(lines) < len(record["reviews"]):
    fail("%d lines reviewed flat of %d: %r" % (len(lines), len(record["reviews"]),
                                                [said[i] for i in lines]))
for review, index in zip(record["reviews"], lines):
    question = " ".join(review["question"])
    line = question + " równa się"
    if said[index] != line:
        if review is record["reviews"][0]:
            fail("the question's line reviewed flat as %r, not %r" % (said[index], line))
        else:
            # The question's line cut to the length of the one before it.
            not_met.append("after the question changed, its line was reviewed flat as %r, "
                           "not %r" % (said[index], line))
    else:
        # The program's own sentences may come between the words.
        words = [w.strip() for w in said[index + 1:index + 8] if bare(w) not in record["said"]]
        # Where the review starts in the line depends on where the last review left it.
        line_words = line.split()
        if not any(words[:3] == line_words[i:i + 3] for i in range(len(line_words) - 2)):
            fail("the line %r reviewed word by word as %r" % (line, words[:3]))
    for what, echo in (("where am I", "Return "), ("say all", "plus ")):
        echoed = next((i for i in range(index, min(index + 12, len(said) - 1))
                       if said[i] == echo), None)
        if echoed is None:
            fail("%s not pressed on %r" % (what, question))
        elif question not in said[echoed + 1]:
            not_met.append("%s on %r read %r, not the question" % (what, question,
                                                                   said[echoed + 1]))

# Each box reached by Tab is named, then read whole: "59", never "5".
# Tab passes a box on earlier rounds too: the visit that read it is among them.
for name, values in record["boxes"].items():
    visits = [i for i, s in enumerate(said) if s.startswith(name + " ")]
    if not visits:
        fail("the box %r never reached" % name)
        continue
    reads = [said[max(i - 1, 0):i + 2] for i in visits]
    if not any(set(values) & {bare(s).split(" ")[0] for s in read} for read in reads):
        fail("the box %r holding %r read as %r" % (name, values, reads))

SECONDS = "(?:%s)" % "|".join(SECONDS_LEFT.values())
# Once a box has closed, the question on screen and the time left.
REMINDER = r"\d+ (?:plus|minus|razy|podzielić przez) \d+\. " + SECONDS + r"\.?"
# A question that timed out as the window came back is said with its verdict.
VERDICT = r"(?:(?:dobrze|źle, \d+|czas minął, \d+|czas minął, dobrze)\. )?"
if position is not None:
    saved = find("the report saved and the question said again", position,
                 lambda s: re.fullmatch("zapisano wyniki\\. " + VERDICT + REMINDER, s))
    replace = None
    if saved is not None:
        # Qt's question, in the desktop's language, its two lines read whole.
        replace = find("the question whether to replace the file", saved + 1,
                       lambda s: re.search(r"wyniki\.txt już istnieje\.\s+Czy chcesz go "
                                           r"zastąpić\?", s))
    if replace is not None:
        saved = find("the report saved again", replace + 1,
                     lambda s: re.fullmatch("zapisano wyniki\\. " + VERDICT + REMINDER, s))
    if saved is not None:
        error = find("the error box's message", saved + 1,
                     lambda s: "Invalid filename." in s)
        if error is not None:
            again = [s for s in said[saved:] if re.fullmatch(VERDICT + REMINDER, s)]
            # The saves are told with "zapisano wyniki"; the error box, the print question
            # and the end confirmation are followed by the question alone.
            if len(again) < record["boxes_closed"] - 2:
                fail("the question said again %d times after %d boxes closed: %r"
                     % (len(again), record["boxes_closed"], again))
        # The questions that timed out while the boxes were visited count too.
        paused = find("the pause with the score", saved + 1,
                      lambda s: re.fullmatch(r"pauza\. %d z \d+ dobrze\.?" % right, s))
        if paused is not None:
            # The paused window's lines in flat review: the time bar and the gauge by their
            # names, the history in words.
            rows = said[paused + 1:]
            for what, pattern in (
                    ("the time bar", r".*\bupływ czasu\b.*"),
                    ("the gauge", r"wynik, \d+%"),
                    ("the history", r".*\d+ (?:plus|minus|razy|podzielić przez) \d+ równa się"
                                    r"(?: \d+)?, (?:dobrze|błąd)")):
                if not any(re.fullmatch(pattern, bare(row.strip())) for row in rows):
                    fail("%s not read in flat review: %r" % (what, rows))

# speech-dispatcher's log, as it was asked: every question the program said spoken whole
# (its characters up to the question's end at the voice's pace) before the next cancel.
QUESTION = re.compile(r"\d+ (?:plus|minus|razy|podzielić przez) \d+")
# From a question on screen to its sentence sent to speech: the window waits a second for the
# reader to take in a change of regime, and the test reads the screen every 50 ms.
LONGEST_DELAY = 2.0
cut = []
margins = []
for index, (when, text) in enumerate(asked_to):
    # What the program said, not Orca's own review of the screen.
    match = text and bare(text) in record["said"] and QUESTION.search(text)
    if not match:
        continue
    needed = match.end() * SECONDS_PER_CHARACTER
    cancel = next((w for w, t in asked_to[index + 1:] if t is None), None)
    if cancel is not None:
        margins.append(cancel - when - needed)
        if cancel - when < needed:
            cut.append("%r cancelled after %.2f s of %.2f s" % (text, cancel - when, needed))
if cut:
    fail("questions cut off: %s" % cut)
delays = []
for number, asked in enumerate(record["questions"], start=1):
    if asked["shown"] is None:
        continue
    sentence = " ".join(asked["question"])
    spoken = next((w for w, t in asked_to if t and sentence in t and w > asked["shown"] - 1.5),
                  None)
    if spoken is None:
        fail("question %d, %r, never sent to speech" % (number, sentence))
        continue
    delays.append(spoken - asked["shown"])
    if spoken - asked["shown"] > LONGEST_DELAY:
        fail("question %d, %r, sent to speech %.2f s after it was on screen"
             % (number, sentence, spoken - asked["shown"]))

if "bad content" in log_text:
    fail("Orca was sent bad content: %s" % re.findall(r".*bad content.*", log_text)[:3])
# What Orca says, and the words speech-dispatcher makes of symbols in it.
spoken_texts = said + [t for _, t in asked_to if t]
for word in ("powiadomienie", "procent", "<pauza>", "(OK)", "BŁĄD", "gwiazdka", "dwukropek",
             "nawias"):
    spoken = [s for s in spoken_texts if word in s]
    if spoken:
        fail("%r spoken: %r" % (word, spoken[:3]))

if failures:
    print("Orca said:\n  " + "\n  ".join(said), file=sys.stderr)
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    sys.exit(1)
for finding in not_met:
    print("NOT MET: " + finding)
print("PASS: %d questions, their verdicts and time points, the saves, the question whether to "
      "replace the file, the error box and the pause heard in %d utterances; %d sentences sent "
      "to speech, none of their questions cancelled (the closest cancel %.2f s after the "
      "question was said whole); the drill's questions sent %.2f to %.2f s after they were on "
      "screen (bound %.1f s)"
      % (len(record["questions"]), len(said), sum(1 for _, t in asked_to if t),
         min(margins, default=float("nan")), min(delays, default=0), max(delays, default=0),
         LONGEST_DELAY))
