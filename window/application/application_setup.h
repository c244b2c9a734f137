// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program sets for itself once, around the application object, before the window.

namespace window {

// A write to a pipe without a reader or beyond the file-size limit then fails with its error
// instead of ending the program; Qt's own writes meet the same limits as the report.
void ignoreWriteSignals();

// Where the user's session has no bus (no address set, none at $XDG_RUNTIME_DIR/bus), libdbus
// would have dbus-launch start one for Qt's first D-Bus call: a daemon that outlives the program
// and files in the home. An address of no transport leaves that call failing at once instead.
// A bus dbus-launch registered on the display is the session's: libdbus is left to find it.
// Call before the application object.
void startNoSessionBus();

// The program keeps nothing between runs, but Qt's file dialog stores its folder history in the
// user's settings when it closes. Pointing the user's settings below /dev/null, where no folder
// can ever be made, leaves every such write with nowhere to go, and every read empty.
void keepNoSettings();

// Names the program as its desktop entry does, so that the menu, the task bar and the
// Wayland app id agree.
void useDesktopIdentity();

// Gives the program's windows the desktop's icon of the entry's name, or the built-in one where
// the desktop has none. Finding and decoding an icon takes longer than building the window:
// called once the first frame is painted, the window shows first and takes its icon after.
void giveWindowsTheIcon();

// Qt's own texts (the save dialog, the boxes' standard buttons) in the language of the user's
// locale, where Qt has a translation for it; the program's texts are Polish in any locale.
// Call once, after the application object exists.
void installQtTranslations();

// Qt's global thread pool, which the raster engine splits larger fills among, holds one thread:
// the window's fills are small, and a thread for each core would cost more to start and hand work
// to than it saves.
void limitThreadPool();

} // namespace window
