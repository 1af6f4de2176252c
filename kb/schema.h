// The names the program and its tools know the knowledge base by, each written once:
// every table's name and fields, a handle for each of its indexes, the help topics the
// screens name, the word index's key, and what tells the two catalogues apart.  The
// table definitions (tables.h) are written from these names, and an index's order in
// a work area comes from its place there; no other file spells a field, an index
// position or a topic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "toolkit/context_help.h"

namespace ql::kb {

// One index file of a table: its name without extension, upper case ("SDESC"), and
// its key expression as stored in its header ("upper(s_desc)").
struct IndexDef {
  std::string_view name;
  std::string_view keyExpr;
};

// An index by the table it belongs to.  Its order, what a work area's setOrder takes,
// is its place among the table's indexes in tables.cpp, counted from 1: the indexes
// are opened in that order.
struct IndexHandle {
  std::string_view table;  // the table's name, lower case ("symptoms")
  IndexDef index;
  // 0 (record order) for a handle no table definition has; the tests hold every
  // handle below to one.
  int order() const;
};

// CONFIG.DBF: one record of settings.
struct Config {
  static constexpr std::string_view kName = "config";
  static constexpr std::string_view kSound = "CFG_SOUND";  // "On " or "Off"
  // The ten element colours, in the order of the colour setup's menu, A) Background
  // to K) Help Box; each holds one colour pair.
  static constexpr int kColourCount = 10;
  static constexpr std::array<std::string_view, kColourCount> kColours = {
      "UTILECO", "UMENUCO1", "UMENUCO2", "UMENUCO3", "USYMCO1",
      "USYMCO2", "UAILCO1",  "UAILCO2",  "UMSGCO1",  "UHELPCO1"};
  // What a knowledge base is built with when its sources set nothing else, and what
  // the colour setup's L) Default Colors puts back.
  static constexpr std::string_view kDefaultSound = "On ";
  static constexpr std::array<ColourPair, kColourCount> kDefaultColours = {
      "BG/N"_pair, "B/BG"_pair, "W/B"_pair, "GR+"_pair, "BG+/B"_pair,
      "W+/R"_pair, "B/BG"_pair, "R/W"_pair, "B/W"_pair, "BG/N"_pair};
  // The field of the dialog colour (I) Dialog Box).
  static constexpr std::string_view kDialogColour = kColours[8];
};

// SYMPTOMS.DBF and AILMENTS.DBF, the two catalogues: a number and a description each.
struct Symptoms {
  static constexpr std::string_view kName = "symptoms";
  static constexpr std::string_view kNumber = "S_NO";
  static constexpr std::string_view kDesc = "S_DESC";
  static constexpr IndexHandle kByDesc{kName, {"SDESC", "upper(s_desc)"}};
  static constexpr IndexHandle kByNumber{kName, {"SNO", "s_no"}};
};

struct Ailments {
  static constexpr std::string_view kName = "ailments";
  static constexpr std::string_view kNumber = "A_NO";
  static constexpr std::string_view kDesc = "A_DESC";
  static constexpr IndexHandle kByDesc{kName, {"ADESC", "upper(a_desc)"}};
  static constexpr IndexHandle kByNumber{kName, {"ANO", "a_no"}};
};

// XREF.DBF, the links between them: an ailment's number, a symptom's number and the
// occurrence code ("1" almost always occurs, "2" may or may not, "3" sometimes).
struct Links {
  static constexpr std::string_view kName = "xref";
  static constexpr std::string_view kAilment = "A_NO";
  static constexpr std::string_view kSymptom = "S_NO";
  static constexpr std::string_view kOccurs = "OCCURS";
  static constexpr IndexHandle kByAilment{kName, {"XAO", "a_no+occurs"}};
  static constexpr IndexHandle kBySymptom{kName, {"XSO", "s_no+occurs"}};
};

// HELPTEXT.DBF with its memo file: one record per help topic, laid out as context help
// reads it (toolkit/context_help.h).
struct HelpText {
  static constexpr std::string_view kName = "helptext";
  static constexpr std::string_view kKey = help_table::kKey;
  static constexpr std::string_view kText = help_table::kText;
  static constexpr std::string_view kProcedure = help_table::kProcedure;
  static constexpr std::string_view kTitle = help_table::kTitle;
  static constexpr std::string_view kColour = help_table::kColour;
  static constexpr std::string_view kTop = help_table::kTop;
  static constexpr std::string_view kLeft = help_table::kLeft;
  static constexpr std::string_view kBottom = help_table::kBottom;
  static constexpr std::string_view kRight = help_table::kRight;
  static constexpr std::string_view kBorder = help_table::kBorder;
  static constexpr std::string_view kTone = help_table::kTone;
  static constexpr IndexHandle kByKey{kName, {"HELPTEXT", "upper(helpkey)"}};
};

// URGENT.DBF: one record per symptom that on its own means "see a veterinarian now".
struct Urgent {
  static constexpr std::string_view kName = "urgent";
  static constexpr std::string_view kSymptom = "S_NO";
  static constexpr IndexHandle kBySymptom{kName, {"URGENT", "s_no"}};
};

// WORDS.DBF: one record per word of every symptom and ailment description: the
// catalogue's kind, the word, the entry's number and its record in its table.
struct Words {
  static constexpr std::string_view kName = "words";
  static constexpr std::string_view kKind = "KIND";
  static constexpr std::string_view kWord = "WORD";
  static constexpr std::string_view kNumber = "NO";
  static constexpr std::string_view kRecord = "REC";
  static constexpr IndexHandle kByWord{kName, {"WORDS", "kind+word+str(rec,8)"}};
  // The widths of the word (longer words are cut) and of the record number in the key.
  static constexpr int kWordWidth = 12;
  static constexpr int kRecordWidth = 8;
};

// TIERS.DBF: how soon each sign (kind "S") and ailment (kind "A") needs a veterinarian,
// and how common each ailment is among the cats brought to one.
struct Tiers {
  static constexpr std::string_view kName = "tiers";
  static constexpr std::string_view kKind = "KIND";
  static constexpr std::string_view kNumber = "NO";
  static constexpr std::string_view kTier = "TIER";         // "now", "today", "soon", "watch"
  static constexpr std::string_view kHowCommon = "COMMON";  // an ailment's class; blank for a sign
  static constexpr std::string_view kPer10000 = "PER10K";   // cats per 10,000; blank when unknown
  static constexpr IndexHandle kByEntry{kName, {"TIERS", "kind+no"}};
  static constexpr char kSignKind = 'S';
  static constexpr char kAilmentKind = 'A';
};

// LEXICON.DBF: the owner lexicon, one record per entry: how owners say it (PHRASE) and
// the knowledge base's own words for it (TARGET), "-" for a word that carries no weight.
struct OwnerLexicon {
  static constexpr std::string_view kName = "lexicon";
  static constexpr std::string_view kPhrase = "PHRASE";
  static constexpr std::string_view kTarget = "TARGET";
  static constexpr IndexHandle kByPhrase{kName, {"LEXICON", "upper(phrase)"}};
};

// The word index's key: the kind, the word cut to its width, the record number
// right-aligned.  What a search seeks for `word` (a prefix of every key of a word that
// begins with it).
std::string wordKeyPrefix(char kind, std::string_view word);
// The record number at the end of a key; 0 when the key holds none.
uint32_t recordOfWordKey(std::string_view key);

// What tells the two catalogues apart, so that no screen asks which one it has by
// comparing addresses.
struct CatalogueSchema {
  std::string_view table;  // its table, lower case; the alias is the same in upper case
  std::string_view number;
  std::string_view desc;
  IndexHandle byDesc;
  IndexHandle byNumber;
  IndexHandle linksByThis;   // the links in the order of this catalogue's number
  std::string_view linkKey;  // the links' expression that finds an entry by its number
  char wordKind;             // its entries' kind in the word index
  bool hasMarks;             // its entries are signs: they are marked and flagged
};

inline constexpr CatalogueSchema kSymptomCatalogue{
    Symptoms::kName,     Symptoms::kNumber, Symptoms::kDesc, Symptoms::kByDesc,
    Symptoms::kByNumber, Links::kBySymptom, "s_no",          'S',
    /*hasMarks=*/true};
inline constexpr CatalogueSchema kAilmentCatalogue{
    Ailments::kName,     Ailments::kNumber, Ailments::kDesc, Ailments::kByDesc,
    Ailments::kByNumber, Links::kByAilment, "a_no",          'A',
    /*hasMarks=*/false};

// The help topics, by the keys the help table has them under.
namespace topic {
inline constexpr std::string_view kMainMenu = "MAIN";
inline constexpr std::string_view kProgramInfo = "ABOUT_2";
inline constexpr std::string_view kHousekeeping = "HOUSEKEEP";
inline constexpr std::string_view kColourSetup = "COLOR";
// The lists, and the linked views listing each catalogue one and two levels deep.
inline constexpr std::string_view kSymptomList = "SYMPTOM_1";
inline constexpr std::string_view kSymptomView = "SYMPTOM_2";
inline constexpr std::string_view kSymptomViewDeeper = "SYMPTOM_3";
inline constexpr std::string_view kAilmentList = "AILMENT_1";
inline constexpr std::string_view kAilmentView = "AILMENT_2";
inline constexpr std::string_view kAilmentViewDeeper = "AILMENT_3";
// The find prompt's entry field, whose name is its topic.
inline constexpr std::string_view kFindField = "FNDKEY";
inline constexpr std::string_view kWordSearch = "WORDFIND";
inline constexpr std::string_view kComparison = "COMPARE";
// "Describe the problem": its entry line (as the field's name) and its phrases window.
inline constexpr std::string_view kDescribe = "DESCRIBE";
// Offered by a key from the program information; a knowledge base may leave them out.
inline constexpr std::string_view kSources = "SOURCES";
inline constexpr std::string_view kFirstAid = "FIRSTAID";
inline constexpr std::string_view kFirstAidMore = "FIRSTAID_2";
inline constexpr std::string_view kZoonoses = "ZOONOSES";

// The topics a screen shows by itself: the checker wants every one of them.
inline constexpr std::array<std::string_view, 14> kRequired = {
    kMainMenu,    kProgramInfo,       kHousekeeping, kColourSetup, kSymptomList,
    kSymptomView, kSymptomViewDeeper, kAilmentList,  kAilmentView, kAilmentViewDeeper,
    kFindField,   kWordSearch,        kComparison,   kDescribe};
}  // namespace topic

// The procedures a help topic may run instead of showing a text (its HELPFUNC), as the
// knowledge base's data names them.
namespace procedure {
inline constexpr std::string_view kSymptomList = "SYMPTOMS";
inline constexpr std::string_view kAilmentList = "AILMENTS";
inline constexpr std::string_view kHousekeeping = "HOUSEKEEP";
inline constexpr std::string_view kColourSetup = "GETKOLOR";
inline constexpr std::string_view kHelp = "HELP";
}  // namespace procedure

// The colours of the scheme a help topic may name in its colour field instead of
// giving a colour setting.
namespace scheme_colour {
inline constexpr std::string_view kTile = "TILECO";
inline constexpr std::string_view kMenu = "MENUCO";
inline constexpr std::string_view kHotKeys = "HOTCO";
inline constexpr std::string_view kSymptoms = "SYMCO";
inline constexpr std::string_view kAilments = "AILCO";
inline constexpr std::string_view kDialog = "MSGCO";
inline constexpr std::string_view kHelp = "HELPCO";
inline constexpr std::array<std::string_view, 7> kAll = {kTile,     kMenu,   kHotKeys, kSymptoms,
                                                         kAilments, kDialog, kHelp};
}  // namespace scheme_colour

}  // namespace ql::kb
