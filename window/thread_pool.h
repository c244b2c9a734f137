// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Qt's global thread pool, which the raster engine splits larger fills among, holds one thread:
// the window's fills are small, and a thread for each core would cost more to start and hand work
// to than it saves.
void limitThreadPool();

} // namespace window
