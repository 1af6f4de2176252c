#include "views/linked_view.h"

#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/text.h"
#include "toolkit/browse_window.h"
#include "toolkit/restore_guards.h"
#include "toolkit/text_layout.h"
#include "views/emergency_banner.h"
#include "views/query_retry.h"
#include "views/sign_lines.h"

namespace ql {

namespace {

constexpr int kLegendRow = 23;
constexpr Rect kFirstLevelFrame{2, 2, 21, 77};
constexpr Rect kSecondLevelFrame{3, 3, 20, 76};

// The occurrence legend on row 23, in the help colour, while a first-level view is
// open; the row and the colour setting come back when it closes.
class OccursLegend {
 public:
  OccursLegend(Screen& screen, const ColourSetting& colour)
      : screen_(screen),
        row_(screen.save(kLegendRow, 0, kLegendRow, kCols - 1)),
        colour_(screen.colour()) {
    screen_.setColour(colour);
    screen_.say(kLegendRow, 2, centred(kOccursLegend, 76));
  }
  ~OccursLegend() {
    screen_.restore(kLegendRow, 0, kLegendRow, kCols - 1, row_);
    screen_.setColour(colour_);
  }
  OccursLegend(const OccursLegend&) = delete;
  OccursLegend& operator=(const OccursLegend&) = delete;

 private:
  Screen& screen_;
  std::string row_;
  ColourSetting colour_;
};

// Whether any sign the view shows needs a veterinarian now (`any`): the linked signs of
// an ailment, or the one sign whose ailments are listed.  The links stand on the first
// of the range and go back there.  Links that cannot be read are reported: a damaged
// table is no reason to say that no sign needs a veterinarian now.
db::Status showsAnEmergency(const ViewContext& view, const Catalogue& from, db::WorkArea& current,
                            db::WorkArea& links, const std::string& key, bool& any) {
  any = false;
  if (view.emergencies.size() == 0) return db::Status::Ok();
  if (from.signs()) {
    any = view.emergencies.contains(current.field(from.number).str());
    return db::Status::Ok();
  }
  const uint32_t first = links.recno();
  db::Status st;
  while (st.ok() && !any && !links.eof() && links.currentKey().compare(0, key.size(), key) == 0) {
    any = view.emergencies.contains(links.field(kb::Links::kSymptom).str());
    st = links.skip(1);
  }
  if (st.ok()) st = links.goTo(first);  // back to the range's first link
  return st;
}

}  // namespace

void openLinkedView(ViewContext& view, const Catalogue& from, int level) {
  const Catalogue& listed = otherSide(from);
  db::Database& db = view.tables;
  db::WorkArea* other = db.byAlias(listed.alias);
  db::WorkArea* links = db.byAlias(kLinksTable);
  db::WorkArea* current = db.byAlias(from.alias);
  if (other == nullptr || links == nullptr || current == nullptr) return;

  // Every table comes back as it was, whatever way the view is left.  They are put back
  // in the reverse order: the links' relations first, then the links' record (whose
  // move the catalogues follow again), then the two catalogues, the listed one last.
  RecordGuard keepOther(*other);
  RecordGuard keepCurrent(*current);
  RecordGuard keepLinks(*links);
  RelationGuard keepRelations(*links);

  other->setOrder(listed.table.byNumber.order());
  links->setOrder(from.table.linksByThis.order());
  links->clearRelations();
  // The relation is the catalogue's own number key: it always compiles.
  links->setRelation(listed.table.linkKey, listed.alias).ignoreError();

  // The range: every link whose key begins with the entry's number (the whole field).
  // Links that cannot be read go to the error prompt, never to an empty view.
  const std::string key = current->field(from.number).str();
  bool emergency = false;
  untilAnswered(view.console, view.tables, [&] {
    db::Status st = links->seek(key, false);
    if (st.ok()) st = showsAnEmergency(view, from, *current, *links, key, emergency);
    return st;
  });

  HelpContext::Topic topic(view.help, level == 1 ? listed.viewTopic1 : listed.viewTopic2);
  std::optional<OccursLegend> legend;
  if (level == 1) legend.emplace(view.console.screen, view.colours.scheme.help);
  EmergencyBanner banner(view.console.screen, view.colours.scheme, emergency);

  BrowseWindowOptions options;
  options.colour = view.colours.scheme.*(listed.colour);
  options.frame = Frame::DoubleTopBottom;
  options.animation = Animation::Fast;
  options.title = " " + std::string(withoutBlanksAround(listed.listTitle)) + " for \"" +
                  trimRight(current->field(from.desc).str()) + "\" ";
  options.heading = "Occurs  Description";
  options.hints = {"F1=Help"};
  if (level == 1) options.hints.push_back(listed.enterHint);
  options.range = {key, key};
  options.onKey = [&view, &listed, level](int k) {
    if (level == 1 && k == key::kEnter) openLinkedView(view, listed, 2);
    return BrowseAnswer::Resume;
  };
  const bool signs = listed.signs();
  // Signs show whether they are marked or need a veterinarian now.
  auto number = [&] { return other->field(listed.number).str(); };
  const BrowseLine line = [&, links, other] {
    std::string text =
        "  " + links->field(kOccursField).str() + "     " + other->field(listed.desc).str();
    if (signs) text += signSuffix(view, number());
    return text;
  };
  if (signs) {
    options.lineColour = [&] { return signColour(view, number()); };
  }
  // Links that cannot be read end the view; Y at the error prompt shows it again.
  untilAnswered(view.console, view.tables, [&] {
    return runBrowseWindow(view.console, db, *links,
                           level == 1 ? kFirstLevelFrame : kSecondLevelFrame, line, options);
  });
}

}  // namespace ql
