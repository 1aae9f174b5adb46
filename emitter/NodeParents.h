// Parents of AST nodes for the printers' questions about what encloses an
// expression, and declaration names without printing options.
#pragma once

#include "clang/AST/ASTContext.h"
#include "clang/AST/DeclarationName.h"
#include "clang/AST/ParentMapContext.h"

#include <string>

// The node's parents.  The front end's parent map covers the whole
// translation unit, system headers and every template instantiation
// included; the printers only ask about code they print, which never lies
// in a system header.  The maps here cover the top-level declaration that
// holds the node, or every top-level declaration outside system headers,
// and give a node the parents that the front end's map gives; only a node
// that they do not know is looked up in the front end's map.
clang::DynTypedNodeList parentsOutsideSystemHeaders(clang::ASTContext &context,
                                                    const clang::DynTypedNode &node);

// The name as DeclarationName::getAsString spells it; identifiers are
// copied without building printing options.
inline std::string nameText(clang::DeclarationName name) {
  if (name.isIdentifier()) {
    const clang::IdentifierInfo *identifier = name.getAsIdentifierInfo();
    if (!identifier)
      return std::string();
    if (!identifier->isMangledOpenMPVariantName())
      return identifier->getName().str();
  }
  return name.getAsString();
}
