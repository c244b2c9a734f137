// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// Gives the test process a home and a settings folder of its own, removed again at exit, so
// that nothing a test does reaches the user's settings (Qt's file dialog remembers its last
// folder there). Create it before the application object.
class OwnHome {
  public:
    OwnHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarvelio-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("no temporary home");
        }
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / ".config");
        setenv("HOME", folder_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / ".config").c_str(), 1);
    }
    ~OwnHome() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

  private:
    std::filesystem::path folder_;
};
