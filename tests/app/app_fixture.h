// A scenario fixture for the whole program: a small knowledge base built from
// tests/app/kb into a fresh directory (the working directory while the test runs), a
// headless backend, a console on it and the tables of that directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "db/database.h"
#include "kb/kb_tool.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "tests/support/temp_dir.h"

namespace ql::testing {

class AppScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    oldDir_ = fs::current_path();
    scratch_ = std::make_unique<testing_support::TempDir>();
    dir_ = scratch_->path() / "kb";
    std::istringstream in;
    std::ostringstream out, err;
    int rc = kb::runKbTool(
        {"build", std::string(QUELOR_SOURCE_DIR) + "/tests/app/kb", dir_.string()}, in, out, err);
    ASSERT_EQ(rc, 0) << err.str();
    fs::current_path(dir_);
    // By its whole name, as the program opens it.
    tables_ = std::make_unique<db::Database>(dir_.string());
  }
  void TearDown() override {
    tables_.reset();
    std::filesystem::current_path(oldDir_);
    scratch_.reset();
  }

  db::Database& tables() { return *tables_; }
  const Screen& screen() { return console_.screen; }
  std::string row(int r, int left = 0, int right = kCols - 1) {
    return screenText(console_.screen, r, left, r, right);
  }
  uint8_t attr(int r, int c) { return console_.screen.at(r, c).attr; }

  HeadlessBackend backend_;
  Console console_{backend_};
  std::unique_ptr<db::Database> tables_;
  std::unique_ptr<testing_support::TempDir> scratch_;
  std::filesystem::path dir_, oldDir_;
};

}  // namespace ql::testing
