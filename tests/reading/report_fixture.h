// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// A folder of its own for each test, removed after it.
class ReportFolder : public ::testing::Test {
  protected:
    ReportFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvelio-reading-XXXXXX");
        folder = mkdtemp(pattern.data());
    }
    ~ReportFolder() override {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    reading::ReportFile only(const reading::Reading& reading) {
        EXPECT_EQ(reading.files.size(), 1u);
        return reading.files.at(0);
    }

    std::string folder;
};
