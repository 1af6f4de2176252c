#include "kb/sign_finder.h"

#include "kb/schema.h"

namespace ql::kb {

db::Status SignFinder::find(std::string_view phrase, size_t most, std::vector<SignCandidate>& out) {
  out.clear();
  if (most == 0) return db::Status::Ok();
  WordSearchAnswer answer;
  const db::Status st = search_.find(kSymptomCatalogue, phrase, answer);
  if (!st.ok()) return st;
  for (const WordMatch& m : answer.matches) {
    if (out.size() >= most) break;
    out.push_back({m.record, m.number, m.description, m.share});
  }
  return db::Status::Ok();
}

}  // namespace ql::kb
