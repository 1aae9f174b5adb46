#include "decls/KeptAttributes.h"

#include "clang/AST/Attr.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

using namespace clang;

namespace {

// Whether an attribute in a GNU spelling means the same on the converted
// declaration.
bool gnuAttributeKeepsItsMeaning(Emitter &e, const Attr *attr, const Decl *d) {
  // Alignment of classes, members and variables is written by alignasText;
  // a function's has no other place.
  if (isa<AlignedAttr>(attr))
    return isa<FunctionDecl>(d);
  // Annotations steer the conversion and are not for the compiler.
  if (isa<AnnotateAttr>(attr))
    return false;
  // Pointer parameters and results become runtime classes, and a converted
  // function's parameter positions move by one for the proxy: nonnull,
  // returns_nonnull, malloc, alloc_size, alloc_align, format, format_arg and
  // sentinel would no longer compile or would name the wrong parameter.
  // enable_if and diagnose_if test those parameters.
  if (isa<NonNullAttr, ReturnsNonNullAttr, RestrictAttr, AllocSizeAttr,
          AllocAlignAttr, FormatAttr, FormatArgAttr, SentinelAttr,
          EnableIfAttr, DiagnoseIfAttr>(attr))
    return false;
  // alias, ifunc and weakref name a symbol by its mangled name, which the
  // proxy parameter changes; cleanup calls a function with the address of a
  // variable whose type the conversion changes.
  if (isa<AliasAttr, IFuncAttr, WeakRefAttr, CleanupAttr>(attr))
    return false;
  // The mode is already in the printed type; unions are lowered, so a
  // transparent union is no longer one.
  if (isa<ModeAttr, TransparentUnionAttr>(attr))
    return false;
  // The special members written for a class copy and move each member by
  // name: a deprecated or unavailable member would warn or fail where the
  // original's implicit members do not.
  if (isa<DeprecatedAttr, UnavailableAttr>(attr) && isa<FieldDecl>(d))
    return false;
  // Start-up and exit functions are called without arguments: they take no
  // proxy, and one that did could not keep the attribute.
  if (isa<ConstructorAttr, DestructorAttr>(attr))
    if (const auto *fn = dyn_cast<FunctionDecl>(d))
      return !e.takesProxy(fn);
  return true;
}

// An attribute as printed by the front end, without its surrounding blanks
// and without the empty message it prints for a form written without one.
std::string printedAttribute(Emitter &e, const Attr *attr) {
  std::string one;
  llvm::raw_string_ostream stream(one);
  attr->printPretty(stream, e.context.getPrintingPolicy());
  std::string::size_type empty = one.find("(\"\")");
  if (empty != std::string::npos)
    one.erase(empty, 4);
  return llvm::StringRef(one).trim().str();
}

bool writtenHere(const Attr *attr) {
  return !attr->isImplicit() && !attr->isInherited();
}

} // namespace

std::string keptAttributesText(Emitter &e, const Decl *d) {
  std::string text;
  if (!d || !d->hasAttrs())
    return text;
  for (const Attr *attr : d->attrs()) {
    if (!writtenHere(attr) || !attr->isStandardAttributeSyntax())
      continue;
    if (attr->isGNUScope()) {
      if (!gnuAttributeKeepsItsMeaning(e, attr, d))
        continue;
    } else {
      if (!isa<DeprecatedAttr, WarnUnusedResultAttr, CXX11NoReturnAttr,
               UnusedAttr, NoUniqueAddressAttr>(attr))
        continue;
      // The special members written for a class copy and move each member
      // by name: a deprecated member would warn where the original's
      // implicit members do not.
      if (isa<DeprecatedAttr>(attr) && isa<FieldDecl>(d))
        continue;
    }
    std::string one = printedAttribute(e, attr);
    if (!one.empty())
      text += e.applyNameSubstitutions(one) + " ";
  }
  return text;
}

std::string gnuAttributesText(Emitter &e, const Decl *d) {
  std::string text;
  if (!d || !d->hasAttrs())
    return text;
  for (const Attr *attr : d->attrs()) {
    if (!writtenHere(attr) ||
        !(attr->isGNUAttribute() || attr->isDeclspecAttribute()) ||
        !gnuAttributeKeepsItsMeaning(e, attr, d))
      continue;
    std::string one = printedAttribute(e, attr);
    if (!one.empty())
      text += e.applyNameSubstitutions(one) + " ";
  }
  return text;
}

bool isPackedField(const FieldDecl *field) {
  const RecordDecl *parent = field->getParent();
  return field->hasAttr<PackedAttr>() || parent->hasAttr<PackedAttr>() ||
         parent->hasAttr<MaxFieldAlignmentAttr>();
}

std::string ownPackedAttributeText(const FieldDecl *field) {
  if (field->hasAttr<PackedAttr>() ||
      !field->getParent()->hasAttr<PackedAttr>())
    return std::string();
  // Pointers and arrays of scalars become the runtime's classes, which copy
  // as their bytes.  A class of the program gets a copy constructor of its
  // own, to which g++ binds no packed member: it stays unpacked.
  QualType type = field->getType().getCanonicalType();
  while (const ArrayType *row = type->getAsArrayTypeUnsafe())
    type = row->getElementType().getCanonicalType();
  bool runtimeClass =
      (field->getType()->isArrayType() || type->isPointerType()) &&
      !type->isRecordType();
  return runtimeClass ? "__attribute__((packed)) " : std::string();
}
