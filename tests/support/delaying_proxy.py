#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A TCP proxy in front of a print server's socket that slows or stalls its replies, as a slow
network or a printer gone to sleep would: each connection is forwarded to the server's socket,
and what the server sends back can be cut into small pieces each held a while, paused between a
reply's header and its body, or held back (for a time or for good) from the moment the client
asks for a chosen IPP operation, on the first connection that asks it. Prints the port it listens on, then runs
until it is killed."""

import argparse
import re
import socket
import threading
import time

IPP_HEADER = re.compile(rb"Content-Type: application/ipp\r\n(?:.*?\r\n)*?\r\n", re.S | re.I)


def operations(data):
    """The IPP operations of the requests whose headers lie in data, and where the last ended."""
    found, end = [], 0
    for match in IPP_HEADER.finditer(data):
        body = match.end()
        if b"chunked" in match.group(0).lower():
            line = data.find(b"\r\n", body)
            if line < 0:
                break
            body = line + 2
        if len(data) < body + 4:
            break
        found.append(int.from_bytes(data[body + 2:body + 4], "big"))
        end = body + 4
    return found, end


class Connection:
    stalled_one = threading.Lock()

    def __init__(self, client, options):
        self.client = client
        self.options = options
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.connect(options.to)
        self.stalled_until = None

    def run(self):
        threading.Thread(target=self.requests, daemon=True).start()
        threading.Thread(target=self.replies, daemon=True).start()

    def requests(self):
        seen = b""
        try:
            while data := self.client.recv(65536):
                seen += data
                found, end = operations(seen)
                seen = seen[end:][-4096:]
                if self.options.stall in found and self.stalled_until is None:
                    if Connection.stalled_one.acquire(blocking=False):
                        self.stalled_until = time.monotonic() + self.options.stall_seconds
                self.server.sendall(data)
        except OSError:
            pass
        finally:
            try:
                self.server.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    def wait_while_stalled(self):
        while self.stalled_until is not None and time.monotonic() < self.stalled_until:
            time.sleep(0.05)

    def send(self, data):
        self.wait_while_stalled()
        size = self.options.read_bytes or len(data)
        for start in range(0, len(data), size):
            if self.options.read_delay:
                time.sleep(self.options.read_delay)
            self.wait_while_stalled()
            self.client.sendall(data[start:start + size])

    def replies(self):
        try:
            while data := self.server.recv(65536):
                if self.options.header_pause and data.startswith(b"HTTP/"):
                    header = data.find(b"\r\n\r\n")
                    if 0 <= header < len(data) - 4:
                        self.send(data[:header + 4])
                        time.sleep(self.options.header_pause)
                        data = data[header + 4:]
                self.send(data)
        except OSError:
            pass
        finally:
            try:
                self.client.shutdown(socket.SHUT_WR)
            except OSError:
                pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--to", required=True, help="the print server's socket")
    parser.add_argument("--read-delay", type=float, default=0, help="seconds each piece is held")
    parser.add_argument("--read-bytes", type=int, default=0, help="the pieces' size")
    parser.add_argument("--header-pause", type=float, default=0,
                        help="seconds between a reply's header and its body")
    parser.add_argument("--stall", type=lambda text: int(text, 0),
                        help="the IPP operation whose asking holds the replies back")
    parser.add_argument("--stall-seconds", type=float, default=1e9)
    options = parser.parse_args()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)
    while True:
        client, _ = listener.accept()
        Connection(client, options).run()


if __name__ == "__main__":
    main()
