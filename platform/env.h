// The variable environment and the registry of named procedures.
//
// Variables are dynamically scoped: a procedure opens a Frame for its private
// variables (and its named parameters); a lookup searches the frames from the
// innermost outwards and then the public variables.  Names are matched without
// regard to letter case.  Procedures are registered by name and called by name;
// nothing outside this registry can be reached by a name read at run time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace ql {

class Runtime;
using Args = std::vector<Value>;
using Procedure = std::function<Value(Runtime&, const Args&)>;

class Env {
 public:
  // --- public variables: visible everywhere until the program ends
  void setPublic(std::string_view name, Value v);
  // Declares a public (created as logical false, as the language does) unless it exists.
  void declarePublic(std::string_view name);
  bool hasPublic(std::string_view name) const;
  // The public variable of that name only (privates are not consulted); Undefined if none.
  Value publicValue(std::string_view name) const;
  // Removes every public variable whose name begins with `prefix` ("RELEASE ALL LIKE PCX*").
  void releasePublicsLike(std::string_view prefix);

  // --- private variables: one frame per running procedure
  class Frame {
   public:
    explicit Frame(Env& env);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

   private:
    Env& env_;
  };
  // Creates or overwrites a private variable in the innermost frame (a public when no frame).
  void setPrivate(std::string_view name, Value v);

  // The variable visible under `name`: innermost private first, then public.
  // Undefined when no such variable exists.
  Value lookup(std::string_view name) const;
  bool exists(std::string_view name) const;
  // Assigns to the visible variable of that name; creates a private when none is visible.
  void assign(std::string_view name, Value v);
  // Direct reference to the visible variable, or nullptr.
  Value* find(std::string_view name);

  // --- procedures
  void defineProc(std::string_view name, Procedure p);
  bool hasProc(std::string_view name) const;
  // Calls the procedure registered under `name` (trailing blanks ignored).  An unknown
  // name returns Undefined and calls nothing.
  Value call(Runtime& rt, std::string_view name, const Args& args = {}) const;

  static std::string key(std::string_view name);  // upper case, trailing blanks trimmed

 private:
  std::map<std::string, Value> publics_;
  std::vector<std::map<std::string, Value>> frames_;
  std::map<std::string, Procedure> procs_;
};

}  // namespace ql
