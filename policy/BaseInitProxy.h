// What the instantiations of a constructor say about the proxy of the
// constructor that builds one of its bases.
#pragma once

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"

enum class BaseInitProxy { Unknown, Proxy, NoProxy, Disagree };

// Whether the constructor that builds the base initialised by `init`, a
// base initialiser of a constructor of a class template whose arguments
// are dependent, takes the proxy: first whether the instantiations decide
// (they have one and agree), and the answer.
BaseInitProxy baseInitTakesProxyInInstantiations(
    Emitter &e, const clang::CXXConstructorDecl *ctor,
    const clang::CXXCtorInitializer *init);
