// The names the knowledge base's queries (the word search, the comparison of signs, the
// emergency flags) read the tables by, in one place: aliases, fields and the orders
// their indexes open in.  The table definitions themselves are in kb/tables.h.
#pragma once

namespace ql::kb {

// The two catalogues.
enum class Side { Symptoms, Ailments };

struct CatalogueFields {
  const char* alias;   // "SYMPTOMS"
  const char* number;  // "S_NO"
  const char* desc;    // "S_DESC"
  char wordKind;       // the catalogue's kind in the word index: 'S' or 'A'
};

inline constexpr CatalogueFields kSymptomFields{"SYMPTOMS", "S_NO", "S_DESC", 'S'};
inline constexpr CatalogueFields kAilmentFields{"AILMENTS", "A_NO", "A_DESC", 'A'};

constexpr const CatalogueFields& fieldsOf(Side side) {
  return side == Side::Symptoms ? kSymptomFields : kAilmentFields;
}

// A catalogue's orders: its description index first, its number index second.
inline constexpr int kDescriptionOrder = 1;
inline constexpr int kNumberOrder = 2;

// The links between the catalogues, and their orders: by ailment, then by symptom.
inline constexpr const char* kLinksAlias = "XREF";
inline constexpr const char* kLinkSymptom = "S_NO";
inline constexpr const char* kLinkAilment = "A_NO";
inline constexpr const char* kLinkOccurs = "OCCURS";
inline constexpr int kLinksByAilment = 1;
inline constexpr int kLinksBySymptom = 2;

// The emergency flags: one sign number per record.
inline constexpr const char* kFlagSymptom = "S_NO";

// The word index, open in the program under this alias.
inline constexpr const char* kWordsAlias = "WORDS";

}  // namespace ql::kb
