#include "platform/env.h"

#include <cctype>

namespace ql {

std::string Env::key(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  std::string k(name);
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

void Env::setPublic(std::string_view name, Value v) { publics_[key(name)] = std::move(v); }

void Env::declarePublic(std::string_view name) {
  auto k = key(name);
  if (!publics_.count(k)) publics_[k] = Value(false);
}

bool Env::hasPublic(std::string_view name) const { return publics_.count(key(name)) > 0; }

Value Env::publicValue(std::string_view name) const {
  auto it = publics_.find(key(name));
  return it == publics_.end() ? Value() : it->second;
}

void Env::releasePublicsLike(std::string_view prefix) {
  auto p = key(prefix);
  for (auto it = publics_.begin(); it != publics_.end();) {
    if (it->first.compare(0, p.size(), p) == 0)
      it = publics_.erase(it);
    else
      ++it;
  }
}

Env::Frame::Frame(Env& env) : env_(env) { env_.frames_.emplace_back(); }
Env::Frame::~Frame() { env_.frames_.pop_back(); }

void Env::setPrivate(std::string_view name, Value v) {
  if (frames_.empty()) {
    setPublic(name, std::move(v));
    return;
  }
  frames_.back()[key(name)] = std::move(v);
}

Value* Env::find(std::string_view name) {
  auto k = key(name);
  for (auto f = frames_.rbegin(); f != frames_.rend(); ++f) {
    auto it = f->find(k);
    if (it != f->end()) return &it->second;
  }
  auto it = publics_.find(k);
  return it == publics_.end() ? nullptr : &it->second;
}

Value Env::lookup(std::string_view name) const {
  auto* self = const_cast<Env*>(this);
  Value* v = self->find(name);
  return v ? *v : Value();
}

bool Env::exists(std::string_view name) const {
  return const_cast<Env*>(this)->find(name) != nullptr;
}

void Env::assign(std::string_view name, Value v) {
  if (Value* p = find(name)) {
    *p = std::move(v);
    return;
  }
  setPrivate(name, std::move(v));
}

void Env::defineProc(std::string_view name, Procedure p) { procs_[key(name)] = std::move(p); }

bool Env::hasProc(std::string_view name) const { return procs_.count(key(name)) > 0; }

Value Env::call(Runtime& rt, std::string_view name, const Args& args) const {
  auto it = procs_.find(key(name));
  if (it == procs_.end()) return Value();
  return it->second(rt, args);
}

}  // namespace ql
