// The operator tables and the name under which a function is declared and
// called (operators that take the proxy go through a named wrapper).

#include "bodies/OperatorTable.h"

#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"

#include "clang/AST/DeclCXX.h"

#include <initializer_list>
#include <map>
#include <utility>

using namespace clang;

namespace {

using OperatorTable = std::map<OverloadedOperatorKind, OperatorInfo>;

// Entries are copied in because an initializer_list exposes its elements as const. insert keeps
// the first entry for a kind, so a later duplicate would be dropped silently.
OperatorTable buildTable(
    std::initializer_list<std::pair<OverloadedOperatorKind, OperatorInfo>>
        entries) {
  OperatorTable table;
  for (const auto &entry : entries)
    table.insert(entry);
  return table;
}

// Plus and minus share one operator kind between their unary and binary forms, hence the separate
// tables. OO_Star and OO_Amp are listed only here, so a unary lookup of either gives null.
const OperatorTable &binaryTable() {
  static const OperatorTable table = buildTable({
      {OO_Star, {"multiply", 14}},
      {OO_Slash, {"divide", 14}},
      {OO_Percent, {"modulo", 14}},
      {OO_Plus, {"plus", 13}},
      {OO_Minus, {"minus", 13}},
      {OO_LessLess, {"left_shift", 12}},
      {OO_GreaterGreater, {"right_shift", 12}},
      {OO_Less, {"less", 11}},
      {OO_LessEqual, {"less_equal", 11}},
      {OO_Greater, {"greater", 11}},
      {OO_GreaterEqual, {"greater_equal", 11}},
      {OO_EqualEqual, {"equal", 10}},
      {OO_ExclaimEqual, {"not_equal", 10}},
      {OO_Amp, {"bitand", 9}},
      {OO_Caret, {"bitxor", 8}},
      {OO_Pipe, {"bitor", 7}},
      {OO_AmpAmp, {"and", 6}},
      {OO_PipePipe, {"or", 5}},
      {OO_Equal, {"assign", 3}},
      {OO_PlusEqual, {"plus_assign", 3}},
      {OO_MinusEqual, {"minus_assign", 3}},
      {OO_StarEqual, {"multiply_assign", 3}},
      {OO_SlashEqual, {"divide_assign", 3}},
      {OO_PercentEqual, {"modulo_assign", 3}},
      {OO_LessLessEqual, {"left_shift_assign", 3}},
      {OO_GreaterGreaterEqual, {"right_shift_assign", 3}},
      {OO_AmpEqual, {"bitand_assign", 3}},
      {OO_CaretEqual, {"bitxor_assign", 3}},
      {OO_PipeEqual, {"bitor_assign", 3}},
      {OO_Subscript, {"subscript", 17}},
      {OO_Comma, {"comma", 1}},
      {OO_ArrowStar, {"member_pointer", 15}},
  });
  return table;
}

const OperatorTable &unaryTable() {
  static const OperatorTable table = buildTable({
      {OO_Plus, {"unary_plus", 16}},
      {OO_Minus, {"unary_minus", 16}},
      {OO_Tilde, {"bitnot", 16}},
      {OO_Exclaim, {"not", 16}},
      {OO_PlusPlus, {"increment", 16}},
      {OO_MinusMinus, {"decrement", 16}},
  });
  return table;
}

// The increment kinds appear here and in the unary table under different words, so a caller has to
// say which form it means.
const OperatorTable &postfixTable() {
  static const OperatorTable table = buildTable({
      {OO_PlusPlus, {"post_increment", 17}},
      {OO_MinusMinus, {"post_decrement", 17}},
  });
  return table;
}

} // namespace

const OperatorInfo *lookupOperatorInfo(OverloadedOperatorKind kind, bool unary,
                                       bool postfix) {
  // postfix is tested first, so unary has no effect when both are set.
  const OperatorTable &table =
      postfix ? postfixTable() : unary ? unaryTable() : binaryTable();
  auto found = table.find(kind);
  // The pointer refers into a function-local static map that is not modified once built, so
  // callers may keep it and must not free it.
  return found == table.end() ? nullptr : &found->second;
}

// The operand count separates forms that share a kind: a member operator-() has 0 parameters plus
// its object, 1 operand, and gives "unary_minus"; a free operator-(a, b) has 2 and gives "minus".
const OperatorInfo *operatorInfoOfDecl(const FunctionDecl *fn) {
  if (!fn)
    return nullptr;
  OverloadedOperatorKind kind = fn->getOverloadedOperator();
  if (kind == OO_None)
    return nullptr;
  // The object of a member operator is one operand.  An explicit object
  // parameter is already among the parameters and is not counted twice.
  unsigned operands = fn->getNumParams();
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
    if (method->isImplicitObjectMemberFunction())
      ++operands;
  // Postfix forms declare a dummy int parameter, so a member operator++(int) counts 1 + 1 = 2
  // operands. Without this test it would be looked up in the binary table, which has no increment
  // entry.
  bool postfix =
      operands == 2 && (kind == OO_PlusPlus || kind == OO_MinusMinus);
  return lookupOperatorInfo(kind, operands == 1, postfix);
}

// An operator that takes the proxy but has no table entry, such as operator(), falls through to
// its ordinary declared name.
std::string Emitter::calleeNameText(const FunctionDecl *fn) {
  if (!fn)
    return std::string();
  if (fn->getOverloadedOperator() != OO_None && takesProxy(fn))
    if (const OperatorInfo *info = operatorInfoOfDecl(fn))
      return operatorWrapperName(info->name);
  return nameText(fn->getDeclName());
}
