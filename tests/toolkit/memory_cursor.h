// A RecordCursor over records held in memory, moving as a work area of the table engine
// does: records numbered from 1 in the order given, listed in key order (equal keys in
// record order) when ordered, hidden deleted records passed over by every move but
// goTo, begin-of-file on the first record after a skip back past it, end-of-file one
// past the last record with blank fields and a blank key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "tests/toolkit/browse_tables.h"
#include "toolkit/record_cursor.h"

namespace ql::testing_support {

class MemoryCursor : public RecordCursor {
 public:
  MemoryCursor(std::vector<BrowseRow> rows, bool ordered, bool hideDeleted)
      : rows_(std::move(rows)), ordered_(ordered), hide_(hideDeleted) {
    for (const BrowseRow& r : rows_) keyLength_ = std::max(keyLength_, r.key.size());
    for (BrowseRow& r : rows_) r.key.resize(keyLength_, ' ');  // a fixed-width key field
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 1u);
    if (ordered_)
      std::stable_sort(order_.begin(), order_.end(),
                       [this](uint32_t a, uint32_t b) { return row(a).key < row(b).key; });
    firstVisible(false);
  }

  // The current record's line; "" at end-of-file.
  std::string line() const { return eof_ ? "" : row(order_[pos_]).line; }

  bool hasTable() const override { return true; }
  uint32_t recno() const override {
    return eof_ ? static_cast<uint32_t>(rows_.size() + 1) : order_[pos_];
  }
  bool eof() const override { return eof_; }
  bool bof() const override { return bof_; }
  bool deleted() const override { return !eof_ && row(order_[pos_]).deleted; }

  db::Status skip(long n) override {
    if (n == 0) return db::Status::Ok();
    bof_ = false;
    for (long i = 0; i < (n > 0 ? n : -n); ++i) {
      const bool moved = n > 0 ? stepForward() : stepBack();
      if (moved) continue;
      if (n > 0)
        placeEnd();
      else
        firstVisible(true);
      return db::Status::Ok();
    }
    return db::Status::Ok();
  }
  db::Status goTo(uint32_t rec) override {
    bof_ = false;
    if (rec < 1 || rec > rows_.size()) {
      placeEnd();
      return db::Status::Ok();
    }
    pos_ = static_cast<size_t>(std::find(order_.begin(), order_.end(), rec) - order_.begin());
    eof_ = false;
    return db::Status::Ok();
  }
  db::Status goTop() override {
    firstVisible(false);
    return db::Status::Ok();
  }
  db::Status goBottom() override {
    size_t i = order_.size();
    while (i > 0 && !visible(i - 1)) --i;
    if (i == 0) {
      placeEnd();
      bof_ = true;
      return db::Status::Ok();
    }
    pos_ = i - 1;
    eof_ = bof_ = false;
    return db::Status::Ok();
  }
  db::Status goEnd() override {
    placeEnd();
    bof_ = false;
    return db::Status::Ok();
  }
  db::Status seekAtLeast(const std::string& key) override {
    bof_ = false;
    if (!ordered_)
      return db::Status::Ok();  // the engine refuses a seek without an index, and stays
    const std::string wanted = key.substr(0, keyLength_);
    size_t i = 0;
    while (i < order_.size() && (row(order_[i]).key < wanted || !visible(i))) ++i;
    if (i == order_.size()) {
      placeEnd();
      return db::Status::Ok();
    }
    pos_ = i;
    eof_ = false;
    return db::Status::Ok();
  }
  std::string key() const override {
    if (!ordered_) return "";
    return eof_ ? std::string(keyLength_, ' ') : row(order_[pos_]).key;
  }
  bool ordered() const override { return ordered_; }
  bool skipsDeleted() const override { return hide_; }

 private:
  const BrowseRow& row(uint32_t rec) const { return rows_[rec - 1]; }
  bool visible(size_t i) const { return !hide_ || !row(order_[i]).deleted; }
  void placeEnd() {
    pos_ = order_.size();
    eof_ = true;
  }
  void firstVisible(bool bofFlag) {
    size_t i = 0;
    while (i < order_.size() && !visible(i)) ++i;
    pos_ = i;
    eof_ = i == order_.size();
    bof_ = bofFlag || eof_;
  }
  bool stepForward() {
    if (eof_) return false;
    size_t i = pos_ + 1;
    while (i < order_.size() && !visible(i)) ++i;
    if (i == order_.size()) return false;
    pos_ = i;
    return true;
  }
  bool stepBack() {
    size_t i = eof_ ? order_.size() : pos_;
    do {
      if (i == 0) return false;
      --i;
    } while (!visible(i));
    pos_ = i;
    eof_ = false;
    return true;
  }

  std::vector<BrowseRow> rows_;
  bool ordered_, hide_;
  size_t keyLength_ = 1;
  std::vector<uint32_t> order_;  // record numbers in list order
  size_t pos_ = 0;               // into order_; order_.size() at end-of-file
  bool eof_ = true, bof_ = false;
};

}  // namespace ql::testing_support
