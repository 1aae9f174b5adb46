// A class-scope operator new of the converted code that takes the proxy
// second is still called in its usual form by code outside the conversion
// (and by the runtime).  Right after it a static overload with the usual
// signature forwards to it with the global proxy accessor "::__y()".

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"

using namespace clang;

std::string
Emitter::systemAllocationOverloadText(const FunctionDecl *fn,
                                      const std::string &indentation) {
  if (!fn || !isa<CXXRecordDecl>(fn->getLexicalDeclContext()) ||
      !isProxiedAllocationFunction(fn))
    return std::string();
  OverloadedOperatorKind op = fn->getOverloadedOperator();
  if (op != OO_New && op != OO_Array_New)
    return std::string();

  const PrintingPolicy &policy = context.getPrintingPolicy();
  unsigned n = fn->getNumParams();
  std::string params = "size_t __s";
  std::string args = "__s, ::__y()";
  for (unsigned i = 1; i < n; ++i) {
    QualType type = fn->getParamDecl(i)->getType();
    if (!isAlignValType(type) && !isNothrowTagType(type))
      return std::string();
    std::string number = std::to_string(i);
    params += ", " + type.getAsString(policy) + " __a" + number;
    args += ", __a" + number;
  }
  std::string name = op == OO_New ? "operator new" : "operator new[]";
  if (fn->getCanonicalDecl()->isDeleted())
    return indentation + "static void * " + name + "(" + params +
           ") = delete;\n";
  std::string nothrow =
      n >= 2 && isNothrowTagType(fn->getParamDecl(n - 1)->getType())
          ? " noexcept"
          : "";
  return indentation + "// for system code, which passes no proxy (" + name +
         " takes it second)\n" + indentation + "static void * " + name + "(" +
         params + ")" + nothrow + " { return " + name + "(" + args + "); }\n";
}

void PrintSystemAllocationOverload::operator()() const {
  *emitter.out << emitter.systemAllocationOverloadText(fn, indentation);
}
