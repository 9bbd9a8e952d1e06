#include "pascal/symbols.h"

#include <string_view>

#include "support/text.h"

namespace scrivane {

namespace {

bool IsNameChar(char c, bool first) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (!first && c >= '0' && c <= '9');
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

// The name a directive's argument begins with, in upper case ("X" of
// "{$DEFINE X := 1}"); the empty text when it begins with none.
std::string FirstName(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && IsNameChar(text[end], end == 0)) ++end;
  return UpperText(text.substr(0, end));
}

Reach SymbolReach(const TSymbols& symbols, const std::string& name) {
  if (name.empty()) return Reach::kMaybe;
  auto known = symbols.find(name);
  return known == symbols.end() ? Reach::kMaybe : known->second;
}

// A small reader of {$IF} expressions: names (upper case), parentheses, and
// every other character as a token of its own. Anything it cannot read makes
// the whole condition unknown.
class Expression {
 public:
  Expression(std::string_view text, const TSymbols& symbols) : text_(text), symbols_(symbols) {
    Next();
  }
  Reach Value() {
    Reach r = Either(0);
    return failed_ || !token_.empty() ? Reach::kMaybe : r;
  }

 private:
  // Expressions nest in real code two or three deep; deeper ones are not
  // read, so that hostile input cannot exhaust the stack.
  static constexpr int kMaxDepth = 32;

  void Next() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    size_t start = pos_;
    if (pos_ < text_.size() && IsNameChar(text_[pos_], true)) {
      while (pos_ < text_.size() && IsNameChar(text_[pos_], false)) ++pos_;
    } else if (pos_ < text_.size()) {
      ++pos_;
    }
    token_ = UpperText(text_.substr(start, pos_ - start));
  }
  Reach Either(int depth) {
    Reach r = Both(depth);
    while (!failed_ && token_ == "OR") {
      Next();
      r = Or(r, Both(depth));
    }
    return r;
  }
  Reach Both(int depth) {
    Reach r = Factor(depth);
    while (!failed_ && token_ == "AND") {
      Next();
      r = And(r, Factor(depth));
    }
    return r;
  }
  Reach Factor(int depth) {
    if (depth > kMaxDepth) return Fail();
    if (token_ == "NOT") {
      Next();
      return Not(Factor(depth + 1));
    }
    if (token_ == "(") {
      Next();
      Reach r = Either(depth + 1);
      if (token_ != ")") return Fail();
      Next();
      return r;
    }
    if (token_ == "DEFINED" || token_ == "UNDEFINED") {
      bool defined = token_ == "DEFINED";
      Next();
      bool paren = token_ == "(";
      if (paren) Next();
      std::string name = token_;
      if (name.empty() || !IsNameChar(name[0], true)) return Fail();
      Next();
      if (paren) {
        if (token_ != ")") return Fail();
        Next();
      }
      Reach r = SymbolReach(symbols_, name);
      return defined ? r : Not(r);
    }
    return Fail();
  }
  Reach Fail() {
    failed_ = true;
    return Reach::kMaybe;
  }

  std::string_view text_;
  const TSymbols& symbols_;
  size_t pos_ = 0;
  std::string token_;
  bool failed_ = false;
};

}  // namespace

Reach Not(Reach a) {
  if (a == Reach::kYes) return Reach::kNo;
  if (a == Reach::kNo) return Reach::kYes;
  return Reach::kMaybe;
}

Reach And(Reach a, Reach b) {
  if (a == Reach::kNo || b == Reach::kNo) return Reach::kNo;
  if (a == Reach::kYes && b == Reach::kYes) return Reach::kYes;
  return Reach::kMaybe;
}

Reach Or(Reach a, Reach b) {
  return Not(And(Not(a), Not(b)));
}

Reach TDirectiveWalk::Here() const {
  return open.empty() ? Reach::kYes : And(open.back().around, open.back().branch);
}

bool TDirectiveWalk::Take(const TDirective& d, Reach& closed) {
  const std::string& n = d.Name;
  if (n == "IFDEF" || n == "IFNDEF" || n == "IF" || n == "IFOPT") {
    Reach holds = ConditionHolds(d, symbols);
    open.push_back({Here(), holds, holds});
    return false;
  }
  if ((n == "ELSE" || n == "ELSEIF") && !open.empty()) {
    Open& o = open.back();
    closed = o.branch;
    Reach holds = n == "ELSE" ? Reach::kYes : ConditionHolds(d, symbols);
    o.branch = And(Not(o.taken), holds);
    o.taken = Or(o.taken, holds);
    return true;
  }
  if ((n == "ENDIF" || n == "IFEND") && !open.empty()) {
    closed = open.back().branch;
    open.pop_back();
    return true;
  }
  ApplySetting(d, Here(), symbols);
  return false;
}

TSymbols OwnSymbols(const std::vector<TDirective>& directives) {
  // A walk that knows only what the settings before each point tell.
  TDirectiveWalk walk;
  TSymbols own;
  Reach closed;
  for (const TDirective& d : directives) {
    if ((d.Name == "DEFINE" || d.Name == "UNDEF") && walk.Here() == Reach::kYes) {
      std::string name = FirstName(d.Argument);
      if (!name.empty()) own.emplace(name, Reach::kNo);
    }
    walk.Take(d, closed);
  }
  return own;
}

Reach ConditionHolds(const TDirective& d, const TSymbols& symbols) {
  if (d.Name == "IFDEF") return SymbolReach(symbols, FirstName(d.Argument));
  if (d.Name == "IFNDEF") return Not(SymbolReach(symbols, FirstName(d.Argument)));
  if (d.Name == "IF" || d.Name == "ELSEIF") return Expression(d.Argument, symbols).Value();
  return Reach::kMaybe;
}

void ApplySetting(const TDirective& d, Reach reach, TSymbols& symbols) {
  if ((d.Name != "DEFINE" && d.Name != "UNDEF") || reach == Reach::kNo) return;
  std::string name = FirstName(d.Argument);
  if (name.empty()) return;
  Reach set = d.Name == "DEFINE" ? Reach::kYes : Reach::kNo;
  Reach& state = symbols[name];
  // Where the text may or may not be read, the symbol is known only when it
  // is so already.
  if (reach == Reach::kYes || state == set)
    state = set;
  else
    state = Reach::kMaybe;
}

}  // namespace scrivane
