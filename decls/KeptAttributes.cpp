#include "decls/KeptAttributes.h"

#include "clang/AST/Attr.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

using namespace clang;

std::string keptAttributesText(Emitter &e, const Decl *d) {
  std::string text;
  if (!d || !d->hasAttrs())
    return text;
  for (const Attr *attr : d->attrs()) {
    if (attr->isImplicit() || attr->isInherited() ||
        !attr->isStandardAttributeSyntax())
      continue;
    if (!isa<DeprecatedAttr, WarnUnusedResultAttr, CXX11NoReturnAttr,
             UnusedAttr, NoUniqueAddressAttr>(attr))
      continue;
    // The special members written for a class copy and move each member
    // by name: a deprecated member would warn where the original's
    // implicit members do not.
    if (isa<DeprecatedAttr>(attr) && isa<FieldDecl>(d))
      continue;
    std::string one;
    llvm::raw_string_ostream stream(one);
    attr->printPretty(stream, e.context.getPrintingPolicy());
    // An attribute written without its optional message prints an empty
    // one.
    std::string::size_type empty = one.find("(\"\")");
    if (empty != std::string::npos)
      one.erase(empty, 4);
    llvm::StringRef trimmed = llvm::StringRef(one).trim();
    if (!trimmed.empty())
      text += trimmed.str() + " ";
  }
  return text;
}
