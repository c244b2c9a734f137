# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what Orca sent to speech during the drill orca_drill.py recorded: each question as
a sentence with its sign in words, once; the first question's line in flat review; a time
point during each; each verdict in words, short, before the next question; the numbers and
counters read whole when Tab reaches them; the save, the offered file name whole, the question
and the time left said again after every box closed, and the pause with the score; and
nothing Orca could not speak or would spell out. From speech-dispatcher's own log, as it
was asked to speak and to cancel: every question spoken whole before a cancel, and each of the
drill's questions spoken soon after it was on screen. Arguments: Orca's debug log, the drill's
JSON record, speech-dispatcher's log."""

import json
import re
import sys
import time

log_path, record_path, speech_log_path = sys.argv[1:4]
with open(log_path, encoding="utf-8", errors="replace") as log:
    log_text = log.read()
with open(record_path, encoding="utf-8") as record_file:
    record = json.load(record_file)
said = [m.group(1) for m in re.finditer(r"SPEECH OUTPUT: '(.*?)'\s*(?:[\[{].*)?$", log_text,
                                        re.MULTILINE)]
failures = []


def fail(message):
    failures.append(message)


def find(what, start, matches):
    """The first utterance from start on that matches, or None."""
    for index in range(start, len(said)):
        if matches(said[index]):
            return index
    fail("not heard after utterance %d: %s" % (start, what))
    return None


def seconds_phrase(seconds):
    if seconds == 1:
        return "została 1 sekunda"
    if 2 <= seconds % 10 <= 4 and seconds // 10 % 10 != 1:
        return "zostały %d sekundy" % seconds
    return "zostało %d sekund" % seconds


time_point = seconds_phrase(record["limit"] // 2)
position = 0
right = 0
for number, asked in enumerate(record["questions"], start=1):
    first, sign, second = asked["question"]
    sentence = "%d %s %d" % (first, sign, second)
    # The question ends what is said when it is posed, after the verdict before it.
    heard = find("question %d, %r" % (number, sentence), position,
                 lambda s: s.rstrip(".").endswith(sentence))
    if heard is None:
        break
    if number == 1:
        line = sentence + " równa się"
        reviewed = find("the top line reviewed flat, %r" % line, heard + 1, lambda s: s == line)
        if reviewed is not None:
            words = [w.strip() for w in said[reviewed + 1:reviewed + 4]]
            if words != line.split()[:3]:
                fail("the top line reviewed word by word as %r" % words)
    point = find("a time point in question %d" % number, heard + 1,
                 lambda s: s.rstrip(".") == time_point)
    if point is None:
        break
    asked_again = [s for s in said[heard + 1:point] if s.rstrip(".").endswith(sentence)]
    if asked_again:
        fail("question %d said again: %r" % (number, asked_again))
    if asked["answer"] == "right":
        right += 1
        verdict = "dobrze. "
    else:
        verdict = "%s, %d. " % ("czas minął" if asked["answer"] == "none" else "źle",
                                asked["correct"])
    position = find("the verdict on question %d, %r" % (number, verdict), point + 1,
                    lambda s: s.startswith(verdict))
    if position is None:
        break

# Each box reached by Tab is named, then read whole: "59", never "5".
# Tab passes a box on earlier rounds too: the visit that read it is among them.
for name, values in record["boxes"].items():
    visits = [i for i, s in enumerate(said) if s.startswith(name + " ")]
    if not visits:
        fail("the box %r never reached" % name)
        continue
    reads = [said[max(i - 1, 0):i + 2] for i in visits]
    if not any(set(values) & {s.rstrip(".").split(" ")[0] for s in read} for read in reads):
        fail("the box %r holding %r read as %r" % (name, values, reads))

if position is not None:
    # Once a dialog has closed, the question on screen and the time left.
    reminder = r"\d+ (plus|minus|razy|podzielić przez) \d+\. zosta(ło|ły|ła) \d+ sekund[ay]?\.?"
    saved = find("the report saved and the question said again", position,
                 lambda s: re.fullmatch("zapisano wyniki\\. " + reminder, s))
    if saved is not None:
        offered = find("the offered name whole", saved + 1, lambda s: "wyniki.txt" in s)
        if offered is not None:
            # A question that timed out as the window came back is said with its verdict.
            verdict = r"(?:(?:dobrze|źle|czas minął)(?:, -?\d+)?\. )?"
            again = [s for s in said[offered + 1:] if re.fullmatch(verdict + reminder, s)]
            if len(again) < record["boxes_closed"]:
                fail("the question said again %d times after %d boxes closed: %r"
                     % (len(again), record["boxes_closed"], again))
        # The questions that timed out while the boxes were visited count too.
        find("the pause with the score", saved + 1,
             lambda s: re.fullmatch(r"pauza\. %d z \d+ dobrze\.?" % right, s))

# speech-dispatcher's log, as it was asked: (time, text) for each message, (time, None) for
# each cancel.
QUESTION = re.compile(r"-?\d+ (?:plus|minus|razy|podzielić przez) -?\d+")
# Measured: espeak-ng's Polish voice, which speech-dispatcher speaks with, takes 110 ms a
# character ("czas minął. źle, poprawna odpowiedź 56. 3 z 24 dobrze. 2 razy 8." in 7.07 s).
SECONDS_PER_CHARACTER = 0.110
# From a question on screen to its sentence sent to speech: the window waits a second for the
# reader to take in a change of regime, and the test reads the screen every 50 ms.
LONGEST_DELAY = 2.0
with open(speech_log_path, encoding="utf-8", errors="replace") as speech_log:
    speech_text = speech_log.read()
asked_to = []
for stamp, usec, what in re.findall(
        r"^\[(\w+ \w+ +\d+ [\d:]+ \d+) : (\d+)\] speechd: +(New buf is now: \|.*|"
        r"Command caught: \"cancel\")", speech_text, re.MULTILINE):
    when = time.mktime(time.strptime(stamp, "%a %b %d %H:%M:%S %Y")) + int(usec) / 1e6
    text = None
    if what.startswith("New buf"):
        text = re.sub(r"<[^>]*>", "", what[len("New buf is now: |"):]).rstrip("|")
    asked_to.append((when, text))
cut = []
for index, (when, text) in enumerate(asked_to):
    # What the program said, not Orca's own review of the screen.
    match = text and text.rstrip(".") in record["said"] and QUESTION.search(text)
    if not match:
        continue
    needed = match.end() * SECONDS_PER_CHARACTER
    cancel = next((w for w, t in asked_to[index + 1:] if t is None), None)
    if cancel is not None and cancel - when < needed:
        cut.append("%r cancelled after %.2f s of %.2f s" % (text, cancel - when, needed))
if cut:
    fail("questions cut off: %s" % cut)
delays = []
for number, asked in enumerate(record["questions"], start=1):
    sentence = "%d %s %d" % tuple(asked["question"])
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
for word in ("powiadomienie", "procent", "<pauza>", "(OK)", "BŁĄD", "gwiazdka", "dwukropek",
             "nawias"):
    spoken = [s for s in said if word in s]
    if spoken:
        fail("%r spoken: %r" % (word, spoken[:3]))

if failures:
    print("Orca said:\n  " + "\n  ".join(said), file=sys.stderr)
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    sys.exit(1)
print("PASS: %d questions, their verdicts and time points, the save and the pause heard in %d "
      "utterances; %d sentences sent to speech, none of their questions cancelled; the drill's "
      "questions sent %.2f to %.2f s after they were on screen"
      % (len(record["questions"]), len(said), sum(1 for _, t in asked_to if t),
         min(delays, default=0), max(delays, default=0)))
