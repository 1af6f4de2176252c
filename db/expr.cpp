#include "db/expr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/data_file.h"
#include "db/date_text.h"
#include "db/dbf_file.h"

namespace ql::db {

namespace {

constexpr int kMaxNesting = 64;
constexpr int kMaxTextWidth = 65535;

struct Ctx {
  const RecordView& self;
  const AliasResolver* aliases;
  Status status;
  void fail(Status s) {
    if (status.ok()) status = std::move(s);
  }
};

int clampWidth(double n) {
  if (!(n > 0)) return 0;
  return n > kMaxTextWidth ? kMaxTextWidth : static_cast<int>(n);
}

}  // namespace

struct Expr::Node {
  Type type = Type::Character;
  int width = 0;      // character results: the width the fields and literals fix
  int numWidth = 10;  // numeric results: width and decimals STR() uses by default
  int numDec = 0;
  virtual ~Node() = default;
  virtual void text(Ctx&, std::string&) const {}
  virtual double number(Ctx&) const { return 0; }
  virtual bool logical(Ctx&) const { return false; }
  virtual int32_t date(Ctx&) const { return 0; }
  // Numeric literals, for widths fixed at compile time; false otherwise.
  virtual bool constant(double&) const { return false; }
};

namespace {

using Node = Expr::Node;
using Type = Expr::Type;
using NodePtr = std::unique_ptr<Node>;

void setFieldType(Node& n, const FieldInfo& f) {
  switch (f.type) {
    case 'N':
      n.type = Type::Numeric;
      n.numWidth = f.width;
      n.numDec = f.decimals;
      break;
    case 'L':
      n.type = Type::Logical;
      break;
    case 'D':
      n.type = Type::Date;
      break;
    default:
      n.type = Type::Character;
      n.width = f.type == 'M' ? 0 : f.width;
      break;
  }
}

// Reads one field of a record through its stored text.
void fieldText(Ctx& c, const RecordView& r, int i, char type, std::string& out) {
  if (type == 'M') {
    std::string m;
    Status s = r.memoText(i, m);
    if (!s.ok()) c.fail(s);
    out += m;
  } else {
    out += r.rawField(i);
  }
}

class FieldNode : public Node {
 public:
  FieldNode(int index, const FieldInfo& f) : index_(index), info_(f) { setFieldType(*this, f); }
  void text(Ctx& c, std::string& out) const override {
    fieldText(c, c.self, index_, info_.type, out);
  }
  double number(Ctx& c) const override { return decodeField(info_, c.self.rawField(index_)).num(); }
  bool logical(Ctx& c) const override { return decodeField(info_, c.self.rawField(index_)).log(); }
  int32_t date(Ctx& c) const override {
    return decodeField(info_, c.self.rawField(index_)).date().julian;
  }

 private:
  int index_;
  FieldInfo info_;
};

// A field of another table, found by its alias at every evaluation: the table behind
// an alias may have been closed or replaced since the expression was compiled.
class AliasFieldNode : public Node {
 public:
  AliasFieldNode(std::string alias, const FieldInfo& f) : alias_(std::move(alias)), info_(f) {
    setFieldType(*this, f);
  }
  void text(Ctx& c, std::string& out) const override {
    int i;
    if (const RecordView* r = find(c, i)) fieldText(c, *r, i, info_.type, out);
  }
  double number(Ctx& c) const override {
    int i;
    const RecordView* r = find(c, i);
    return r ? decodeField(info_, r->rawField(i)).num() : 0;
  }
  bool logical(Ctx& c) const override {
    int i;
    const RecordView* r = find(c, i);
    return r && decodeField(info_, r->rawField(i)).log();
  }
  int32_t date(Ctx& c) const override {
    int i;
    const RecordView* r = find(c, i);
    return r ? decodeField(info_, r->rawField(i)).date().julian : 0;
  }

 private:
  const RecordView* find(Ctx& c, int& i) const {
    const RecordView* r = c.aliases ? c.aliases->resolveAlias(alias_) : nullptr;
    i = r ? r->fieldIndex(info_.name) : -1;
    if (i < 0 || r->fieldList()[static_cast<size_t>(i)].type != info_.type) {
      c.fail(Status::Invalid("alias " + alias_ + " has no field " + info_.name + " any more"));
      return nullptr;
    }
    return r;
  }
  std::string alias_;
  FieldInfo info_;
};

class TextLit : public Node {
 public:
  explicit TextLit(std::string s) : s_(std::move(s)) {
    width = clampWidth(static_cast<double>(s_.size()));
  }
  void text(Ctx&, std::string& out) const override { out += s_; }

 private:
  std::string s_;
};

class NumLit : public Node {
 public:
  NumLit(double v, int decimals) : v_(v) {
    type = Type::Numeric;
    numDec = decimals;
  }
  double number(Ctx&) const override { return v_; }
  bool constant(double& v) const override {
    v = v_;
    return true;
  }

 private:
  double v_;
};

class ConcatNode : public Node {
 public:
  ConcatNode(NodePtr a, NodePtr b) : a_(std::move(a)), b_(std::move(b)) {
    width = std::min(kMaxTextWidth, a_->width + b_->width);
  }
  void text(Ctx& c, std::string& out) const override {
    a_->text(c, out);
    b_->text(c, out);
  }

 private:
  NodePtr a_, b_;
};

class ArithNode : public Node {
 public:
  ArithNode(NodePtr a, NodePtr b, bool minus) : a_(std::move(a)), b_(std::move(b)), minus_(minus) {
    type = Type::Numeric;
    numDec = std::max(a_->numDec, b_->numDec);
  }
  double number(Ctx& c) const override {
    double x = a_->number(c), y = b_->number(c);
    return minus_ ? x - y : x + y;
  }
  bool constant(double& v) const override {
    double x, y;
    if (!a_->constant(x) || !b_->constant(y)) return false;
    v = minus_ ? x - y : x + y;
    return true;
  }

 private:
  NodePtr a_, b_;
  bool minus_;
};

class NegNode : public Node {
 public:
  explicit NegNode(NodePtr a) : a_(std::move(a)) {
    type = Type::Numeric;
    numDec = a_->numDec;
  }
  double number(Ctx& c) const override { return -a_->number(c); }
  bool constant(double& v) const override {
    if (!a_->constant(v)) return false;
    v = -v;
    return true;
  }

 private:
  NodePtr a_;
};

enum class Fn {
  Upper,
  Lower,
  Trim,
  Ltrim,
  Alltrim,
  Str,
  Substr,
  Left,
  Right,
  Space,
  Dtos,
  Val,
  Len,
  Recno,
  Deleted
};

struct FnDef {
  const char* name;
  Fn fn;
  Type result;
  int minArgs, maxArgs;
  Type args[3];
};

const FnDef kFunctions[] = {
    {"UPPER", Fn::Upper, Type::Character, 1, 1, {Type::Character}},
    {"LOWER", Fn::Lower, Type::Character, 1, 1, {Type::Character}},
    {"TRIM", Fn::Trim, Type::Character, 1, 1, {Type::Character}},
    {"RTRIM", Fn::Trim, Type::Character, 1, 1, {Type::Character}},
    {"LTRIM", Fn::Ltrim, Type::Character, 1, 1, {Type::Character}},
    {"ALLTRIM", Fn::Alltrim, Type::Character, 1, 1, {Type::Character}},
    {"STR", Fn::Str, Type::Character, 1, 3, {Type::Numeric, Type::Numeric, Type::Numeric}},
    {"SUBSTR", Fn::Substr, Type::Character, 2, 3, {Type::Character, Type::Numeric, Type::Numeric}},
    {"LEFT", Fn::Left, Type::Character, 2, 2, {Type::Character, Type::Numeric}},
    {"RIGHT", Fn::Right, Type::Character, 2, 2, {Type::Character, Type::Numeric}},
    {"SPACE", Fn::Space, Type::Character, 1, 1, {Type::Numeric}},
    {"DTOS", Fn::Dtos, Type::Character, 1, 1, {Type::Date}},
    {"VAL", Fn::Val, Type::Numeric, 1, 1, {Type::Character}},
    {"LEN", Fn::Len, Type::Numeric, 1, 1, {Type::Character}},
    {"RECNO", Fn::Recno, Type::Numeric, 0, 0, {}},
    {"DELETED", Fn::Deleted, Type::Logical, 0, 0, {}},
};

std::string formatStr(double n, int width, int dec) {
  width = std::clamp(width, 0, 255);
  dec = std::clamp(dec, 0, std::max(0, width - 2));
  if (!std::isfinite(n)) return std::string(static_cast<size_t>(width), '*');
  char buf[512];
  int len = std::snprintf(buf, sizeof buf, "%*.*f", width, dec, n);
  if (len < 0 || len > width) return std::string(static_cast<size_t>(width), '*');
  return std::string(buf, static_cast<size_t>(len));
}

class FnNode : public Node {
 public:
  FnNode(const FnDef& def, std::vector<NodePtr> args) : def_(def), args_(std::move(args)) {
    type = def.result;
    double v;
    const int w0 = args_.empty() ? 0 : args_[0]->width;
    switch (def.fn) {
      case Fn::Upper:
      case Fn::Lower:
      case Fn::Trim:
      case Fn::Ltrim:
      case Fn::Alltrim:
        width = w0;
        break;
      case Fn::Str:
        width =
            args_.size() > 1 ? (args_[1]->constant(v) ? clampWidth(v) : 10) : args_[0]->numWidth;
        width = std::min(width, 255);
        break;
      case Fn::Substr:
        if (args_.size() > 2 && args_[2]->constant(v)) {
          width = clampWidth(v);
        } else if (args_[1]->constant(v)) {
          width = std::max(0, w0 - std::max(1, clampWidth(v)) + 1);
        } else {
          width = w0;
        }
        break;
      case Fn::Left:
      case Fn::Right:
        width = args_[1]->constant(v) ? std::min(clampWidth(v), w0) : w0;
        break;
      case Fn::Space:
        width = args_[0]->constant(v) ? clampWidth(v) : 0;
        break;
      case Fn::Dtos:
        width = 8;
        break;
      default:
        break;
    }
  }

  void text(Ctx& c, std::string& out) const override {
    const size_t start = out.size();
    switch (def_.fn) {
      case Fn::Upper:
        args_[0]->text(c, out);
        for (size_t i = start; i < out.size(); ++i) out[i] = upperByte(out[i]);
        return;
      case Fn::Lower:
        args_[0]->text(c, out);
        for (size_t i = start; i < out.size(); ++i) {
          if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
        }
        return;
      case Fn::Trim: {
        args_[0]->text(c, out);
        size_t end = out.size();
        while (end > start && out[end - 1] == ' ') --end;
        out.resize(end);
        return;
      }
      case Fn::Ltrim:
      case Fn::Alltrim: {
        std::string s;
        args_[0]->text(c, s);
        size_t b = s.find_first_not_of(' ');
        if (b == std::string::npos) return;
        size_t e = def_.fn == Fn::Alltrim ? s.find_last_not_of(' ') + 1 : s.size();
        out.append(s, b, e - b);
        return;
      }
      case Fn::Str: {
        const double n = args_[0]->number(c);
        int w = args_.size() > 1 ? clampWidth(args_[1]->number(c)) : args_[0]->numWidth;
        int d = args_.size() > 2 ? clampWidth(args_[2]->number(c))
                                 : (args_.size() > 1 ? 0 : args_[0]->numDec);
        out += formatStr(n, w, d);
        return;
      }
      case Fn::Substr:
      case Fn::Left:
      case Fn::Right: {
        std::string s;
        args_[0]->text(c, s);
        const double a = args_[1]->number(c);
        const long size = static_cast<long>(s.size());
        long from = 0, count = 0;
        if (def_.fn == Fn::Substr) {
          // 1-based; 0 means 1; a negative start counts back from the end.
          long st = std::isfinite(a) ? static_cast<long>(std::clamp(a, -1e9, 1e9)) : 0;
          from = st > 0 ? st - 1 : (st == 0 ? 0 : std::max(0L, size + st));
          count = args_.size() > 2 ? clampWidth(args_[2]->number(c)) : size;
        } else {
          count = clampWidth(a);
          from = def_.fn == Fn::Left ? 0 : std::max(0L, size - count);
        }
        if (from < size)
          out.append(s, static_cast<size_t>(from),
                     static_cast<size_t>(std::min(count, size - from)));
        return;
      }
      case Fn::Space:
        out.append(static_cast<size_t>(clampWidth(args_[0]->number(c))), ' ');
        return;
      case Fn::Dtos:
        out += dateToDtos(Date{args_[0]->date(c)});
        return;
      default:
        return;
    }
  }

  double number(Ctx& c) const override {
    switch (def_.fn) {
      case Fn::Val: {
        std::string s;
        args_[0]->text(c, s);
        size_t b = s.find_first_not_of(' ');
        if (b == std::string::npos) return 0;
        const char* p = s.data() + b;
        if (*p == '+') ++p;
        double v = 0;
        auto r = std::from_chars(p, s.data() + s.size(), v);
        return r.ec == std::errc() && std::isfinite(v) ? v : 0;
      }
      case Fn::Len: {
        std::string s;
        args_[0]->text(c, s);
        return static_cast<double>(s.size());
      }
      case Fn::Recno:
        return c.self.currentRecno();
      default:
        return 0;
    }
  }

  bool logical(Ctx& c) const override { return def_.fn == Fn::Deleted && c.self.currentDeleted(); }

 private:
  const FnDef& def_;
  std::vector<NodePtr> args_;
};

// ---------------------------------------------------------------- parser

const char* typeName(Type t) {
  switch (t) {
    case Type::Character:
      return "text";
    case Type::Numeric:
      return "a number";
    case Type::Logical:
      return "a logical";
    case Type::Date:
      return "a date";
  }
  return "?";
}

class Parser {
 public:
  Parser(std::string_view text, const RecordView& self, const AliasResolver* aliases)
      : s_(text), self_(self), aliases_(aliases) {}

  Status parse(NodePtr& out) {
    Status st = sum(out, 0);
    if (!st.ok()) return st;
    skipBlanks();
    if (pos_ < s_.size()) return error("unexpected \"" + std::string(1, s_[pos_]) + "\"");
    return Status::Ok();
  }

 private:
  Status error(const std::string& what) const {
    return Status::Invalid("expression \"" + std::string(s_) + "\": " + what + " at column " +
                           std::to_string(pos_ + 1));
  }
  void skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  bool eat(char c) {
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  static bool identStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  static bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9'); }

  Status sum(NodePtr& out, int depth) {
    Status st = unary(out, depth);
    if (!st.ok()) return st;
    while (true) {
      skipBlanks();
      if (pos_ >= s_.size() || (s_[pos_] != '+' && s_[pos_] != '-')) return Status::Ok();
      const char op = s_[pos_++];
      NodePtr rhs;
      st = unary(rhs, depth);
      if (!st.ok()) return st;
      if (op == '+' && out->type == Type::Character && rhs->type == Type::Character) {
        out = std::make_unique<ConcatNode>(std::move(out), std::move(rhs));
      } else if (out->type == Type::Numeric && rhs->type == Type::Numeric) {
        out = std::make_unique<ArithNode>(std::move(out), std::move(rhs), op == '-');
      } else {
        return error(std::string("\"") + op + "\" cannot combine " + typeName(out->type) + " and " +
                     typeName(rhs->type));
      }
    }
  }

  Status unary(NodePtr& out, int depth) {
    if (depth > kMaxNesting) return error("nesting too deep");
    if (eat('-')) {
      Status st = unary(out, depth + 1);
      if (!st.ok()) return st;
      if (out->type != Type::Numeric) return error("\"-\" needs a number");
      out = std::make_unique<NegNode>(std::move(out));
      return Status::Ok();
    }
    if (eat('+')) return unary(out, depth + 1);
    return primary(out, depth);
  }

  Status primary(NodePtr& out, int depth) {
    skipBlanks();
    if (pos_ >= s_.size()) return error("missing operand");
    const char c = s_[pos_];
    if (c == '\'' || c == '"') {
      size_t end = s_.find(c, pos_ + 1);
      if (end == std::string_view::npos) return error("text not closed");
      out = std::make_unique<TextLit>(std::string(s_.substr(pos_ + 1, end - pos_ - 1)));
      pos_ = end + 1;
      return Status::Ok();
    }
    if ((c >= '0' && c <= '9') || c == '.') return number(out);
    if (c == '(') {
      ++pos_;
      Status st = sum(out, depth + 1);
      if (!st.ok()) return st;
      if (!eat(')')) return error("\")\" expected");
      return Status::Ok();
    }
    if (!identStart(c)) return error("unexpected \"" + std::string(1, c) + "\"");
    const size_t start = pos_;
    while (pos_ < s_.size() && identChar(s_[pos_])) ++pos_;
    const std::string name = upperAscii(s_.substr(start, pos_ - start));
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == '(') {
      ++pos_;
      return call(name, out, depth);
    }
    if (pos_ + 1 < s_.size() && s_[pos_] == '-' && s_[pos_ + 1] == '>') {
      pos_ += 2;
      skipBlanks();
      const size_t fs = pos_;
      while (pos_ < s_.size() && identChar(s_[pos_])) ++pos_;
      if (fs == pos_ || !identStart(s_[fs])) return error("field name expected after \"->\"");
      return aliasField(name, upperAscii(s_.substr(fs, pos_ - fs)), out);
    }
    const int i = self_.fieldIndex(name);
    if (i < 0) return error("unknown field " + name);
    out = std::make_unique<FieldNode>(i, self_.fieldList()[static_cast<size_t>(i)]);
    return Status::Ok();
  }

  Status number(NodePtr& out) {
    const size_t start = pos_;
    while (pos_ < s_.size() && ((s_[pos_] >= '0' && s_[pos_] <= '9') || s_[pos_] == '.')) ++pos_;
    const std::string_view t = s_.substr(start, pos_ - start);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) {
      return error("bad number \"" + std::string(t) + "\"");
    }
    const size_t dot = t.find('.');
    const int dec = dot == std::string_view::npos ? 0 : static_cast<int>(t.size() - dot - 1);
    out = std::make_unique<NumLit>(v, dec);
    return Status::Ok();
  }

  Status aliasField(const std::string& alias, const std::string& field, NodePtr& out) {
    if (alias == "FIELD" || alias == "_FIELD") {
      const int i = self_.fieldIndex(field);
      if (i < 0) return error("unknown field " + field);
      out = std::make_unique<FieldNode>(i, self_.fieldList()[static_cast<size_t>(i)]);
      return Status::Ok();
    }
    const RecordView* r = aliases_ ? aliases_->resolveAlias(alias) : nullptr;
    if (!r) return error("unknown alias " + alias);
    const int i = r->fieldIndex(field);
    if (i < 0) return error("unknown field " + alias + "->" + field);
    out = std::make_unique<AliasFieldNode>(alias, r->fieldList()[static_cast<size_t>(i)]);
    return Status::Ok();
  }

  Status call(const std::string& name, NodePtr& out, int depth) {
    const FnDef* def = nullptr;
    for (const FnDef& f : kFunctions) {
      if (name == f.name) def = &f;
    }
    if (!def) return error("unknown function " + name + "()");
    std::vector<NodePtr> args;
    if (!eat(')')) {
      while (true) {
        NodePtr a;
        Status st = sum(a, depth + 1);
        if (!st.ok()) return st;
        args.push_back(std::move(a));
        if (eat(')')) break;
        if (!eat(',')) return error("\",\" or \")\" expected");
      }
    }
    if (static_cast<int>(args.size()) < def->minArgs ||
        static_cast<int>(args.size()) > def->maxArgs) {
      return error(name + "() takes " + std::to_string(def->minArgs) +
                   (def->maxArgs != def->minArgs ? " to " + std::to_string(def->maxArgs) : "") +
                   " arguments");
    }
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i]->type != def->args[i]) {
        return error(name + "() argument " + std::to_string(i + 1) + " must be " +
                     typeName(def->args[i]));
      }
    }
    out = std::make_unique<FnNode>(*def, std::move(args));
    return Status::Ok();
  }

  std::string_view s_;
  size_t pos_ = 0;
  const RecordView& self_;
  const AliasResolver* aliases_;
};

}  // namespace

Expr::~Expr() = default;

Status Expr::compile(std::string_view text, const RecordView& self, const AliasResolver* aliases,
                     std::unique_ptr<Expr>& out) {
  NodePtr root;
  Parser p(text, self, aliases);
  Status s = p.parse(root);
  if (!s.ok()) return s;
  auto e = std::unique_ptr<Expr>(new Expr());
  e->text_ = std::string(text);
  e->root_ = std::move(root);
  out = std::move(e);
  return Status::Ok();
}

Expr::Type Expr::type() const { return root_->type; }
int Expr::width() const { return root_->width; }

Status Expr::eval(const RecordView& self, const AliasResolver* aliases, Value& out) const {
  Ctx c{self, aliases, Status::Ok()};
  switch (root_->type) {
    case Type::Character: {
      std::string s;
      root_->text(c, s);
      out = Value(std::move(s));
      break;
    }
    case Type::Numeric:
      out = Value(root_->number(c));
      break;
    case Type::Logical:
      out = Value(root_->logical(c));
      break;
    case Type::Date:
      out = Value(Date{root_->date(c)});
      break;
  }
  return c.status;
}

Status Expr::evalText(const RecordView& self, const AliasResolver* aliases,
                      std::string& out) const {
  if (root_->type != Type::Character) {
    return Status::Invalid("expression \"" + text_ + "\" does not give text");
  }
  Ctx c{self, aliases, Status::Ok()};
  root_->text(c, out);
  return c.status;
}

}  // namespace ql::db
