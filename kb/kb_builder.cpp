#include "kb/kb_builder.h"

#include <stdlib.h>

#include <filesystem>

#include "db/data_file.h"
#include "db/table_writer.h"
#include "kb/file_names.h"
#include "kb/table_health.h"
#include "kb/tables.h"
#include "kb/word_index.h"
#include "title/title_maker.h"

namespace ql::kb {

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<Value>>;

// Where damaged settings are kept when a build replaces them.
constexpr char kDamagedSettings[] = "CONFIG.BAD";

}  // namespace

Rows tableRows(const TableDef& t, const KbSource& kb) {
  Rows rows;
  if (t.name == Config::kName) {
    std::vector<Value> row;
    for (const db::FieldInfo& f : t.fields) row.emplace_back(kb.config.at(f.name));
    rows.push_back(std::move(row));
  } else if (t.name == Symptoms::kName) {
    for (const auto& s : kb.symptoms) rows.push_back({Value(s.no), Value(s.desc)});
  } else if (t.name == Ailments::kName) {
    for (const auto& a : kb.ailments) rows.push_back({Value(a.no), Value(a.desc)});
  } else if (t.name == Links::kName) {
    for (const auto& l : kb.links)
      rows.push_back({Value(l.aNo), Value(l.sNo), Value(std::string(1, l.occurs))});
  } else if (t.name == Words::kName) {
    rows = wordRows(kb);
  } else if (t.name == Urgent::kName) {
    for (const auto& no : kb.urgent) rows.push_back({Value(no)});
  } else if (t.name == Tiers::kName) {
    for (const auto& sign : kb.signTiers)
      rows.push_back({Value(std::string(1, Tiers::kSignKind)), Value(sign.no),
                      Value(std::string(tierName(sign.tier))), Value(std::string()), Value()});
    for (const auto& ailment : kb.ailmentTiers)
      rows.push_back({Value(std::string(1, Tiers::kAilmentKind)), Value(ailment.no),
                      Value(std::string(tierName(ailment.tier))),
                      Value(std::string(howCommonName(ailment.howCommon))),
                      ailment.per10000 ? Value(*ailment.per10000) : Value()});
  } else if (t.name == OwnerLexicon::kName) {
    for (const LexiconText& e : kb.lexicon) rows.push_back({Value(e.phrase), Value(e.target)});
  } else if (t.name == HelpText::kName) {
    for (const auto& h : kb.help) {
      rows.push_back({Value(h.key), Value(h.text), Value(h.func), Value(h.title), Value(h.colour),
                      Value(h.top), Value(h.left), Value(h.bottom), Value(h.right), Value(h.border),
                      Value(h.tone)});
    }
  }
  return rows;
}

namespace {

// A directory that removes itself, with whatever is left in it.
class StagingDir {
 public:
  explicit StagingDir(const fs::path& parent) {
    std::string pattern = (parent / ".quelor-kb-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~StagingDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  StagingDir(const StagingDir&) = delete;
  StagingDir& operator=(const StagingDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

db::Status writeStage(const KbSource& kb, const fs::path& stage,
                      const std::vector<const TableDef*>& written, const BuildOptions& options) {
  for (const TableDef* t : written) {
    db::Status st =
        db::writeTable((stage / tableFileName(*t)).string(), t->fields, tableRows(*t, kb));
    if (!st.ok())
      return db::Status::IOError(tableFileName(*t) + ": cannot be written: " + st.message());
  }
  db::Database staged(stage.string());
  for (const TableDef* t : written) {
    if (t->indexes.empty()) continue;
    db::WorkArea* table = nullptr;
    db::Status st = staged.open(t->name, /*shared=*/false, table);
    for (const IndexDef& index : t->indexes) {
      if (st.ok()) st = staged.createIndex(*table, index.name, index.keyExpr);
    }
    if (table != nullptr) staged.close(*table);
    if (!st.ok())
      return db::Status::IOError(tableFileName(*t) +
                                 ": its indexes cannot be built: " + st.message());
  }
  std::error_code ec;
  if (!options.titleDir.empty() && fs::is_directory(options.titleDir, ec)) {
    db::Status st = title::writeTitleFiles(options.titleDir, stage.string());
    if (!st.ok()) return db::Status::IOError("title files cannot be made: " + st.message());
  }
  return db::Status::Ok();
}

}  // namespace

db::Status buildKnowledgeBase(const KbSource& kb, const std::string& dirName,
                              const BuildOptions& options, std::vector<std::string>* said) {
  const fs::path dir(dirName);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec))
    return db::Status::IOError(dirName + ": cannot create the directory");

  StagingDir stage(dir);
  if (stage.path().empty())
    return db::Status::IOError(dirName + ": cannot create a staging directory");

  db::Database current(dirName);
  std::vector<const TableDef*> written;
  for (const TableDef& t : tables()) {
    const std::string old = findNoCase(dirName, tableFileName(t));
    if (t.origin == TableOrigin::Settings && options.keepConfig && !old.empty()) {
      // Settings that cannot be read are no settings to keep: kept beside instead, and
      // replaced by those of the sources.
      const std::string fault = tableFault(current, t);
      if (fault.empty()) continue;
      fs::copy_file(old, stage.path() / kDamagedSettings, ec);
      if (ec)
        return db::Status::IOError(old + ": cannot be kept as " + kDamagedSettings + ": " +
                                   ec.message());
      if (said)
        said->push_back(tableFileName(t) + " was damaged (" + fault + "): it is kept as " +
                        kDamagedSettings + ", and a new one holds the settings of the sources");
    }
    written.push_back(&t);
  }
  written.push_back(&urgentTable());
  written.push_back(&wordsTable());
  written.push_back(&tiersTable());
  written.push_back(&lexiconTable());

  db::Status st = writeStage(kb, stage.path(), written, options);
  if (!st.ok()) return st;

  // Hold every table about to be replaced for exclusive use while the new files go in,
  // so a running copy of the program is never switched to new tables under its feet.
  // A hold reads nothing: a damaged table is held as well, and replaced.
  std::vector<std::unique_ptr<db::DataFile>> held;
  for (const TableDef* t : written) {
    held.emplace_back();
    if (current.holdTable(t->name, held.back()).isInUse()) {
      return db::Status::InUse(tableFileName(*t) +
                               " is in use by another copy of the program; close it and build "
                               "again");
    }
  }

  std::vector<fs::path> staged;
  for (const auto& e : fs::directory_iterator(stage.path(), ec)) staged.push_back(e.path());
  if (ec) return db::Status::IOError(stage.path().string() + ": cannot be read");
  for (const fs::path& from : staged) {
    const std::string name = from.filename().string();
    const std::vector<std::string> old = filesNamedNoCase(dirName, name);
    fs::rename(from, dir / name, ec);
    if (ec)
      return db::Status::IOError((dir / name).string() + ": cannot be replaced: " + ec.message());
    // A differently cased old copy would be found beside the new one.
    for (const std::string& o : old) {
      if (o != name) fs::remove(dir / o, ec);
    }
  }
  held.clear();
  current.closeAll();
  return db::Status::Ok();
}

}  // namespace ql::kb
