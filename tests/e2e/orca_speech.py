# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading what went to speech: Orca's debug log (what Orca said, in order) and
speech-dispatcher's own log (what it was asked to say and to cancel, with times). A sentence
may run over several lines of either log."""

import re
import time

# espeak-ng's Polish voice, which speech-dispatcher speaks with, takes 110 ms a character
# (measured with espeak-ng -w and soxi).
SECONDS_PER_CHARACTER = 0.110

_ORCA_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'[ \t]*(?:[\[{][^\n]*)?$", re.MULTILINE | re.DOTALL)


def orca_said(log_text):
    """Orca's utterances in order, each whole, its line breaks kept."""
    return [match.group(1) for match in _ORCA_SPEECH.finditer(log_text)]


_RECORD = re.compile(r"^\[(\w+ \w+ +\d+ [\d:]+ \d+) : (\d+)\] ", re.MULTILINE)


def speech_asked(log_text):
    """(time, text) for each message speech-dispatcher was given, (time, None) for each cancel;
    a message's markup is left out. The log's seconds come from the coarse clock and its
    microseconds from the fine one: just after a second begins, a time may be a second early."""
    asked = []
    starts = list(_RECORD.finditer(log_text))
    for index, start in enumerate(starts):
        end = starts[index + 1].start() if index + 1 < len(starts) else len(log_text)
        body = log_text[start.end():end]
        when = (time.mktime(time.strptime(start.group(1), "%a %b %d %H:%M:%S %Y"))
                + int(start.group(2)) / 1e6)
        message = re.match(r"speechd: +New buf is now: \|(.*)$", body, re.DOTALL)
        if message:
            text = message.group(1).rstrip()
            text = text[:-1] if text.endswith("|") else text
            asked.append((when, re.sub(r"<[^>]*>", "", text)))
        elif re.match(r'speechd: +Command caught: "cancel"', body):
            asked.append((when, None))
    return asked


_ORCA_TIMED = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (?:SPEECH DISPATCHER: Speaking '|"
                         r"DEFAULT: (Interrupting presentation))", re.MULTILINE)


def speech_timed(speech_log_text, orca_log_text):
    """speech_asked, each time replaced by the exact one of Orca's log: Orca hands each message
    and each cancel to speech-dispatcher as it logs it, in the same order. An Orca killed
    after its grace loses its log's tail: what speech-dispatcher got after that keeps its own
    time."""
    asked = speech_asked(speech_log_text)
    exact = [(int(h) * 3600 + int(m) * 60 + float(s), cancel != "")
             for h, m, s, cancel in _ORCA_TIMED.findall(orca_log_text)]
    if len(exact) > len(asked) or [cancel for _, cancel in exact] != [
            text is None for _, text in asked[:len(exact)]]:
        raise ValueError("Orca's log and speech-dispatcher's disagree on what was sent: "
                         "%d and %d messages" % (len(exact), len(asked)))
    timed = []
    for (coarse, text), (of_day, _) in zip(asked, exact):
        midnight = time.mktime(time.localtime(coarse)[:3] + (0, 0, 0, 0, 0, -1))
        # The day whose time of day lies within a second or two of the coarse time.
        when = min((midnight + day * 86400 + of_day for day in (-1, 0, 1)),
                   key=lambda candidate: abs(candidate - coarse))
        timed.append((when, text))
    return timed + asked[len(exact):]


class SpeechLog:
    """speech-dispatcher's log as it grows, for a test that listens before it acts."""

    def __init__(self, path):
        self.path = path

    def asked(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return speech_asked(log.read())
        except FileNotFoundError:
            return []

    def quiet_since(self, since):
        """When what was sent to speech after the time since has been said (by the voice's pace),
        or None while nothing has been sent since then."""
        # A second later than logged where the log may be a second early.
        spoken = [(when + (when % 1 < 0.1), text) for when, text in self.asked() if text]
        spoken = [(when, text) for when, text in spoken if when >= since]
        if not spoken:
            return None
        return max(when + len(text) * SECONDS_PER_CHARACTER for when, text in spoken)
