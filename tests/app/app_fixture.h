// A scenario fixture for the whole program: a small knowledge base built from
// tests/app/kb into a fresh directory (the working directory while the test runs), a
// headless backend and a runtime over that directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "kb/kb_tool.h"
#include "platform/headless.h"
#include "platform/runtime.h"

namespace ql::testing {

class AppScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    oldDir_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("quelor-app-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    std::istringstream in;
    std::ostringstream out, err;
    int rc = kb::runKbTool(
        {"build", std::string(QUELOR_SOURCE_DIR) + "/tests/app/kb", dir_.string()}, in, out, err);
    ASSERT_EQ(rc, 0) << err.str();
    fs::current_path(dir_);
    rt_ = std::make_unique<Runtime>(backend_, ".");
  }
  void TearDown() override {
    rt_.reset();
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(dir_);
  }

  Runtime& rt() { return *rt_; }
  const Screen& screen() { return rt_->screen; }
  std::string row(int r, int left = 0, int right = kCols - 1) {
    return screenText(rt_->screen, r, left, r, right);
  }
  uint8_t attr(int r, int c) { return rt_->screen.at(r, c).attr; }

  HeadlessBackend backend_;
  std::unique_ptr<Runtime> rt_;
  std::filesystem::path dir_, oldDir_;
};

}  // namespace ql::testing
