// The Emitter prints one translation unit as converted C++.
//
// One Emitter is built per translation unit, after the front end has parsed
// the whole file; it is driven through the capture pass and the printing
// phases by emitTranslationUnit and destroyed before the next file.  Every
// printer, policy question and pre-pass is a member, so this header is also
// the map of the converter: each block of member functions names the file
// that implements it.
#pragma once

#include "driver/IncludeTracker.h"

#include "clang/AST/ASTContext.h"
#include "clang/AST/Decl.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/Mangle.h"
#include "clang/Basic/SourceLocation.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clang {
class Preprocessor;
}
struct AnswerCaches;

class Emitter {
public:
  Emitter(clang::ASTContext &context, llvm::raw_ostream &out,
          clang::Preprocessor *preprocessor,
          const std::set<std::string> *convertedFiles,
          const std::set<std::string> *boundaryHeaders,
          const std::vector<IncludeRecord> *includeRecords);
  ~Emitter();
  Emitter(const Emitter &) = delete;
  Emitter &operator=(const Emitter &) = delete;

private:
  // Answers that depend on the AST alone (emitter/AnswerCaches.h), made at
  // first use.
  friend AnswerCaches &answerCachesOf(const Emitter &emitter);
  mutable AnswerCaches *answerCaches = nullptr;

public:
  // ---------------------------------------------------------------------
  // Lifetime (emitter/Emitter.cpp)
  // ---------------------------------------------------------------------

  // Empties the once-only tables after the capture pass, so that the real
  // printing starts from scratch while keeping what the capture learnt.
  void resetPassState();

  // ---------------------------------------------------------------------
  // Top-level pass and framing (emitter/TranslationUnit.cpp,
  // emitter/IncludeBlock.cpp)
  // ---------------------------------------------------------------------

  // Banner, include block, helpers, pre-passes, capture pass, then the
  // "prelude", "tu" and "main-prelude" phases.
  void emitTranslationUnit();
  void emitTranslationUnitText(std::string &text);
  // The #include lines through which converted files reach headers that are
  // not converted.
  void emitIncludeBlock();
  void collectInlineNamespaces();

  // ---------------------------------------------------------------------
  // Location filter, switches and shared helpers (emitter/LocationFilter.cpp,
  // emitter/Switches.cpp, emitter/SharedHelpers.cpp)
  // ---------------------------------------------------------------------

  // True when the location does not lie in converted code.
  bool isOutsideConvertedCode(clang::SourceLocation loc) const;
  // Process-wide switches; each answers true when its feature is OFF.
  static bool flatteningDisabled();
  static bool instantiationsDisabled();
  // Whether the forward-declaration block is written.
  static bool forwardDeclarationBlockEnabled();

  // #line directives (emitter/LineDirectives.cpp).
  // Writes "\n#line N \"file\"\n" for the spelling location, or nothing.
  void emitLineDirective(clang::SourceLocation loc);
  // While a translation unit
  // is printed, each statement is preceded by a mark of its source line;
  // the finished text keeps a #line directive from a mark only where the
  // printed line has drifted from that source line.
  void markStatementLine(const clang::Stmt *s);
  // The text is consumed: it is cleaned in place rather than copied.
  static void writeKeepingBodyLines(std::string &text, llvm::raw_ostream &os);
  // One "[emit] " line on stderr when VULTIX_DEBUG_ORDER is set.
  void traceEmit(const char *tag, const clang::Decl *d) const;
  // Whether the body being printed stays raw.
  bool hasRawBody();
  // The text after "vultix::pointer=" on the declaration (or its
  // redeclarations, pattern or origin), empty when there is none.
  std::string pointerAnnotationValue(const clang::Decl *d) const;
  // The type as the front end spells it under the context's policy.
  std::function<std::string(clang::QualType)> policyTypeTextFn() const;

  static const clang::Expr *skipExprWrappers(const clang::Expr *e);
  // The type under every reference and pointer level, sugar kept.
  static clang::QualType stripPointersAndReferences(clang::QualType type);
  static std::string stripAnonymousPrefixes(std::string text);
  bool isExpandedFromMacro(clang::SourceLocation loc,
                           llvm::StringRef macroName) const;
  const clang::CXXRecordDecl *currentMethodRecord() const;
  const clang::Expr *pointerArithmeticOperand(const clang::Expr *e) const;
  bool isZeroInitializer(const clang::Expr *e) const;
  bool isRawVariable(const clang::VarDecl *v) const;
  std::string uniqueParamName(const clang::ParmVarDecl *p) const;
  bool usesUnprintedRecord(const clang::FunctionDecl *fd);

  // ---------------------------------------------------------------------
  // Namespace stack (emitter/Namespaces.cpp)
  // ---------------------------------------------------------------------

  std::vector<std::string> namespacePathOf(const clang::Decl *d) const;
  bool isInlineNamespacePrefix(const std::vector<std::string> &path,
                               size_t i) const;
  void openNamespace(const std::vector<std::string> &path, size_t i);
  void openNamespacePath(const std::vector<std::string> &path);
  void closeNamespaces();
  // closeNamespaces, then the declaration's namespaces unless locked.
  void switchToNamespacesOf(const clang::Decl *d);

  // ---------------------------------------------------------------------
  // Declaration dispatch (decls/Dispatch.cpp)
  // ---------------------------------------------------------------------

  void printDecl(const clang::Decl *d);
  void printDeclByKind(const clang::Decl *d);
  void printLinkageSpec(const clang::LinkageSpecDecl *d);

  // ---------------------------------------------------------------------
  // Conversion policy (policy/)
  // ---------------------------------------------------------------------

  // Treatment annotations and raw decisions (policy/RawDecisions.cpp).
  // 1 when the first annotation text applies, -1 when the second does,
  // 0 when neither.
  int lookupAnnotationPair(const clang::FunctionDecl *fn, const char *first,
                           const char *second) const;
  bool isRawDecl(const clang::Decl *d) const;
  // The part of isRawDecl that annotations and namespaces decide.
  bool annotatedRaw(const clang::Decl *d) const;
  bool isRawCallback(const clang::FunctionDecl *fn) const;
  bool isRawRecord(const clang::CXXRecordDecl *record);
  static bool isStdAtomic(const clang::NamedDecl *d);
  bool isRawFunctionOrClass(const clang::FunctionDecl *fn);
  bool isRawClassTemplate(const clang::ClassTemplateDecl *tmpl);
  bool isConstantEvaluated(const clang::FunctionDecl *fn) const;
  bool isConvertedPointerType(clang::QualType type);
  // A class of the converted code: its constructors take the proxy.
  bool isConvertedClassType(clang::QualType type);
  bool isFunctionPointerType(clang::QualType type) const;
  bool isBuiltinRecordPointee(clang::QualType type) const;
  bool namesFunctionPointerType(clang::QualType type) const;
  bool templateArgsHoldConvertedPointer(
      const clang::TemplateSpecializationType *type, int depth);

  // Proxy decision, parameters and allocation functions
  // (policy/ProxyDecision.cpp).
  bool takesProxy(const clang::FunctionDecl *fn);
  // The decision itself, which takesProxy remembers.
  bool decideTakesProxy(const clang::FunctionDecl *fn);
  bool omitsProxyPrologue(const clang::FunctionDecl *fn);
  bool isSystemCalledClosure(const clang::CXXRecordDecl *record) const;
  bool isProxiedAllocationFunction(const clang::FunctionDecl *fn);
  static bool isAlignValType(clang::QualType type);
  static bool isNothrowTagType(clang::QualType type);
  bool isConvertedParam(const clang::FunctionDecl *fn, unsigned index);
  bool canKeepConstexprConstructor(const clang::CXXConstructorDecl *ctor);
  bool isEmptyConvertedRecord(const clang::CXXRecordDecl *record);
  bool isDefaultedEmptyClassConstructor(const clang::FunctionDecl *fn);
  bool constructionTakesProxy(const clang::CXXConstructExpr *construct);
  bool valueInitTakesProxy(const clang::CXXRecordDecl *record);
  std::string proxyBraceInitText(clang::QualType type);
  static const clang::FunctionDecl *namedFunctionOf(const clang::Expr *e);
  bool autoVarBindsProxyFunction(const clang::DeclRefExpr *ref);
  // The two lines that open a converted body, each after `indentation`;
  // empty when the function omits them.
  std::string proxyPrologueText(const clang::FunctionDecl *fn,
                                const std::string &indentation);
  // The name a function is declared and called under: the wrapper name
  // "__operator_<word>" for an operator that takes the proxy
  // (bodies/OperatorTable.cpp).
  std::string calleeNameText(const clang::FunctionDecl *fn);

  // The "/* vultix: ... */" comment of the decisions no annotation fixed;
  // empty when there is none (policy/DecisionComment.cpp).
  std::string decisionCommentText(const clang::FunctionDecl *fn);

  // Record and declaration queries (policy/RecordQueries.cpp).
  static bool isRecordMember(const clang::Decl *d);
  // The innermost non-lambda class around `d` that sits in a function.
  static const clang::CXXRecordDecl *enclosingLocalRecord(const clang::Decl *d);
  static bool isOutsideLambdaClass(const clang::FunctionDecl *fn);
  static bool hasIntegerType(const clang::Expr *e);
  static bool declaresDeletedCopyAssignment(const clang::CXXRecordDecl *record);
  static bool isDeclaredInline(const clang::FunctionDecl *fn);
  const clang::CXXRecordDecl *arrayElementRecord(clang::QualType type) const;
  static bool isPlainScalarRecord(const clang::CXXRecordDecl *record);
  static bool isScalarType(clang::QualType type);
  // A returned type whose declarator would wrap the function's name (a
  // pointer or reference to a function or to an array, a pointer to a
  // member function): such heads name it after the parameters.
  static bool returnsDeclaratorType(clang::QualType type);
  // A free function that some declaration in the unit declares `extern`:
  // the header that every file of a program includes decides, so each
  // file treats the function alike, whichever declaration it holds.
  static bool isDeclaredExtern(const clang::FunctionDecl *fn);
  // A variable that the unit's declarations leave as an array of unknown
  // bound (`extern int table[];`, or, with no such declaration in sight,
  // `int table[] = {...}` whose bound comes from its initialiser): files
  // that see only such a declaration cannot print the bound, so every file
  // prints a C array of converted elements.
  static bool hasUnboundedRedeclaration(const clang::VarDecl *var);
  // Whether an array of `count` elements of this type is value-initialised
  // as a whole rather than element by element: large arrays whose elements
  // need no proxy to start out zero.
  bool valueInitialisesInBulk(clang::QualType element, uint64_t count) const;
  // The head of a function declaration, "R name(params)tail", or
  // "auto name(params)tail -> R" where the returned type needs it.
  static std::string functionHeadText(clang::QualType returnType,
                                      const std::string &returnText,
                                      const std::string &nameAndParams,
                                      const std::string &tail);
  static bool
  hasBaseWithDeletedCopyConstructor(const clang::CXXRecordDecl *record);
  // "explicit " for an explicit constructor or conversion declared in its
  // class, else empty.
  static std::string explicitSpecifierText(const clang::FunctionDecl *fn);
  static bool isDelegatingInitializer(const clang::CXXCtorInitializer *init,
                                      const clang::CXXRecordDecl *record);
  // The exception specification printed on a destructor, and whether the
  // one the output gives a class is noexcept.
  std::string destructorExceptionSpecText(const clang::CXXDestructorDecl *dtor,
                                          int depth = 0);
  // The return type a method is printed with: a covariant override of a
  // method returning a pointer returns what the overridden method returns.
  clang::QualType printedReturnType(const clang::FunctionDecl *fn);
  bool destructorPrintedNoexcept(const clang::CXXRecordDecl *record,
                                 int depth = 0);
  bool implicitDestructorMayThrow(const clang::CXXRecordDecl *record,
                                  int depth);
  bool overridesNoexceptDestructor(const clang::CXXRecordDecl *record,
                                   int depth);
  bool needsNoexceptDestructor(const clang::CXXRecordDecl *record);
  bool specializationUsesLateType(const clang::FunctionDecl *fn) const;
  // Whether the class is printed deriving from ::boost::shared_node_base.
  bool needsSharedNodeBase(const clang::CXXRecordDecl *record, int depth);
  bool isSharedNodeRoot(const clang::CXXRecordDecl *record, int depth);
  bool hasSharedNodeRootBase(const clang::CXXRecordDecl *record, int depth);
  bool hasDeletedCopyAssignmentInMembers(
      const clang::CXXRecordDecl *record,
      llvm::SmallPtrSetImpl<const clang::CXXRecordDecl *> &visited);
  bool hasDeletedDefaultConstructorInHierarchy(
      const clang::CXXRecordDecl *record,
      llvm::SmallPtrSetImpl<const clang::CXXRecordDecl *> &visited);
  bool hasDeletedCopyInHierarchy(
      const clang::CXXRecordDecl *record, int depth,
      llvm::SmallPtrSetImpl<const clang::CXXRecordDecl *> &visited);
  bool hasFieldWithIncompleteTemplateArg(
      const clang::CXXRecordDecl *record, int depth,
      llvm::SmallPtrSetImpl<const clang::CXXRecordDecl *> &visited);
  static bool templateArgsHaveIncompleteClass(
      const clang::ClassTemplateSpecializationDecl *spec, int depth);
  void forwardDeclareMethodCallees(const clang::CXXRecordDecl *record);

  // Smart-pointer template names (policy/PointerTemplates.cpp): the
  // template for one declaration's pointers, and for the pointers printed
  // now.
  const std::string &pointerTemplateFor(const clang::Decl *d);
  const std::string &currentPointerTemplate();
  std::string inheritedPointerAnnotation(const clang::Decl *d);
  // One walk over the unit's own declarations (policy/UserCodePrepass.cpp)
  // finds the functions constant expressions need kept constexpr, closed
  // over what they call (policy/SeedPrepass.cpp), and the bound expressions
  // array declarators wrote (policy/ArrayBoundPrepass.cpp).
  void runUserCodePrepass();
  void closeConstantEvaluatedSet(
      const std::vector<const clang::FunctionDecl *> &seeds);
  // What code outside the conversion calls back or writes through: fills
  // rawCallbacks, rawVariables, systemCalledClosures and rawParameters
  // (policy/RawCallbackPrepass.cpp).
  void runRawCallbackPrepass();
  // Whether some expression below the statement is a sizeof/alignof-style
  // operator (policy/ArrayBoundPrepass.cpp).
  static bool containsSizeofOrAlignof(const clang::Stmt *s);

  // Walks over statements and types (policy/StatementWalks.cpp).
  bool typeUsesUnprintedClosure(clang::QualType type) const;
  bool statementUsesType(const clang::Stmt *s,
                         const std::function<bool(clang::QualType)> &test) const;
  // Whether one of the words stands in the text as a whole identifier.
  static bool containsWholeWord(const std::set<std::string> &words,
                                const std::string &text);
  static bool containsCallOrConstruction(const clang::Stmt *s);
  // Whether the statement names a specialisation of a member function
  // template of the class.
  static bool refersToMemberTemplateOf(const clang::Stmt *s,
                                       const clang::CXXRecordDecl *record);
  static bool refersToMethodOf(const clang::CXXRecordDecl *record,
                               const clang::Stmt *s);
  // Whether every type argument can be named at this point of the output.
  bool typeArgsAreEmittable(const clang::TemplateArgumentList *args) const;
  bool isEmittableType(clang::QualType type) const;
  // Calls `callback(userData, spec)` for every implicit instantiation and
  // explicit specialisation of the class's member function templates
  // (constructor and destructor templates left out).
  static void forEachMemberTemplateSpecialization(
      const clang::CXXRecordDecl *record,
      void (*callback)(void *, const clang::FunctionDecl *), void *userData);
  // Calls `visit` with each class type a statement uses as an object
  // (members named on it, its constructors and methods called, casts to
  // it), through one pointer or reference.
  void forEachClassUsedAsObject(
      const clang::Stmt *s, llvm::function_ref<void(clang::QualType)> visit) const;
  // A class of the converted code, not yet defined in the output, that the
  // function's body or initialisers use as an object; null when none.
  const clang::CXXRecordDecl *
  undefinedClassUsedBy(const clang::FunctionDecl *fn) const;
  // The class template specialisations a body uses as objects that are not
  // printed yet (other than `printing`).
  void collectUsedSpecializationTypes(
      const clang::Stmt *s, const clang::ClassTemplateSpecializationDecl *printing,
      llvm::SmallVectorImpl<clang::QualType> &types) const;
  // The free function templates taking the proxy that a body calls and that
  // are not declared yet.
  void collectUnprintedCalledTemplates(
      const clang::Stmt *s,
      llvm::SmallVectorImpl<const clang::FunctionTemplateDecl *> &templates);

  // Converted-pointer values: whether the expression's value is a smart
  // pointer (or runtime array) in the output.
  bool yieldsConvertedPointer(const clang::Expr *e);
  // Instantiation analyses: what the instantiations of the current function
  // template do at the same source location.
  bool returnsConvertingConstructionInInstantiations(
      const clang::ReturnStmt *ret);
  clang::QualType
  assignedConstructionTypeInInstantiations(const clang::BinaryOperator *assign);
  std::pair<clang::QualType, clang::QualType>
  operandConversionsInInstantiations(const clang::CXXOperatorCallExpr *call);
  // The pointer types of the operands that every instantiation hands raw to
  // a library operator (`std::string + t.name()`); null where they differ.
  std::pair<clang::QualType, clang::QualType>
  rawOperandTypesInInstantiations(clang::SourceLocation operatorLoc);
  // An operand of a dependent operator in that raw form.
  std::string rawOperandText(const clang::Expr *operand, clang::QualType raw);
  const clang::FunctionDecl *
  proxyOperatorCalleeInInstantiations(const clang::CXXOperatorCallExpr *call);
  const clang::FunctionDecl *
  proxyOperatorCalleeInInstantiations(clang::SourceLocation loc);
  // Whether some instantiation applies the operator at `loc` as a built-in
  // or through an operator that does not take the proxy.
  bool plainOperatorInInstantiations(clang::SourceLocation loc);
  // Whether every instantiation builds, with the braced list written at
  // the list's place, an aggregate of converted code whose members the list
  // gives one by one (the call argument `push({k, nullptr})`).
  bool listBuildsConvertedAggregateInInstantiations(
      const clang::InitListExpr *list);

  // ---------------------------------------------------------------------
  // Names and types (types/)
  // ---------------------------------------------------------------------

  // Template-parameter renaming (types/TemplateParamNames.cpp).  Written
  // parameter names map to positional names "__TTP_<depth>_<index>".
  static std::string positionalParamName(unsigned depth, unsigned index);
  void registerTemplateParams(const clang::TemplateParameterList *params);
  void registerEnclosingTemplateParams(
      const clang::RedeclarableTemplateDecl *tmpl);
  // Rewrites finished text: parameter names, the front end's invented
  // parameter spellings and the class-rename pair.  Literals and member
  // names after "." or "->" are left alone.
  std::string applyNameSubstitutions(const std::string &text) const;
  std::string
  templateTemplateParamText(const clang::TemplateTemplateParmDecl *param) const;
  // The type as the front end spells it, then renamed.
  std::function<std::string(clang::QualType)> asWrittenTypeTextFn() const;

  // Declaration names and flattening (types/DeclNames.cpp).
  std::string declName(const clang::NamedDecl *d);
  std::string flattenedName(const clang::RecordDecl *record);
  std::string namespacePrefixText(const clang::Decl *d) const;
  std::string recordPathText(const clang::RecordDecl *record);
  std::string contextQualifierText(const clang::DeclContext *dc);
  std::string flattenedTemplateArgsText(const clang::Decl *d);
  std::string recordBraceInitText(clang::QualType type);
  static llvm::StringRef proxyInvokeResultName(clang::TemplateName name);
  // "__operator_" + the operator's table word.
  static std::string operatorWrapperName(const char *suffix);

  // Template-argument text (types/TemplateArgs.cpp).
  std::string templateArgText(const clang::TemplateArgument &arg,
                              bool convertTypes);
  // "<" + every argument of a specialisation through templateArgText,
  // the elements of packs one by one, + ">".
  std::string templateArgListText(const clang::TemplateArgumentList &args,
                                  bool converted);
  void printTemplateArgList(llvm::raw_ostream &os,
                            const clang::TemplateArgumentList &args);
  static void printTemplateArgument(const clang::TemplateArgument &arg,
                                    const clang::PrintingPolicy &policy,
                                    llvm::raw_ostream &os);
  std::string recordTypeText(clang::QualType type);
  std::string qualifiedFunctionName(const clang::FunctionDecl *fn);

  // Plain type spelling (types/PlainTypes.cpp, types/SpecializationTypes.cpp):
  // the type as written, requalified for the output, nothing converted.
  std::string plainTypeText(clang::QualType type);
  std::string spellType(clang::QualType type);
  std::string specializationTypeText(
      const clang::TemplateSpecializationType *spec);
  std::string plainFunctionTypeText(clang::QualType type,
                                    llvm::StringRef name);
  std::function<std::string(clang::QualType)> plainTypeTextFn();
  // " noexcept" for a function type that throws nothing unconditionally.
  static const char *noexceptText(const clang::FunctionProtoType *proto);
  // " const", " volatile", " &" or " &&" of a member function type.
  static std::string protoQualifiersText(const clang::FunctionProtoType *proto);
  // Language defaults, tag keywords suppressed.
  clang::PrintingPolicy plainPolicy() const;
  // Language defaults, tag keywords kept, fully qualified names.
  clang::PrintingPolicy convertedTypePolicy() const;

  // Converted type text (types/ConvertedTypes.cpp).
  std::string typeText(clang::QualType type, bool keepArrayQualifiers = false);
  // The text with "struct ", "union " or "enum " in front when the type
  // names a class or enumeration hidden by a function or variable.
  std::string hiddenTagKeywordText(clang::QualType type,
                                   const std::string &text);
  // Unions of the converted code are printed as structs that hold a union
  // wrapper, so every text that names one says "struct": the keyword of a
  // tag, and the keyword the front end prints where the source wrote
  // "union X" (the text with those keywords replaced).
  bool isLoweredUnion(const clang::TagDecl *tag) const;
  std::string tagKeywordText(const clang::TagDecl *tag) const;
  std::string loweredUnionKeywordsText(clang::QualType type,
                                       std::string text) const;
  std::string rewriteType(clang::QualType type, bool keepArrayQualifiers);
  std::string proxyFunctionPointerText(clang::QualType type,
                                       llvm::StringRef name);
  std::string declaratorText(clang::QualType type, const std::string &name);
  std::string typedefDeclaratorText(clang::QualType type,
                                    const std::string &name);
  std::string autoTypeText(const clang::DeclaratorDecl *d);

  // Pointer, array and declarator text (types/Declarators.cpp).
  std::string pointerTypeText(clang::QualType type);
  std::string arrayTypeText(clang::QualType type);
  std::string nestedSpecMemberTypeText(clang::QualType type);
  std::string allocatedTypeText(clang::QualType type);
  bool arrayDimensionsText(
      clang::QualType type, std::string &element, std::string &dimensions,
      const std::function<std::string(clang::QualType)> &elementText);
  std::string valueDeclaratorText(clang::QualType type, llvm::StringRef name);
  std::string memberTypeText(clang::QualType type);
  std::string memberTypeTextWithoutUnion(clang::QualType type);

  // ---------------------------------------------------------------------
  // Declarations and ordering (decls/)
  // ---------------------------------------------------------------------

  void printVar(const clang::VarDecl *var, bool localScope,
                bool omitTerminator);
  void printField(const clang::FieldDecl *field);
  void printEnum(const clang::EnumDecl *e);
  void printTypedef(const clang::TypedefNameDecl *td);
  std::string staticAssertText(const clang::StaticAssertDecl *d);
  void printUsingDirective(const clang::UsingDirectiveDecl *d);
  // Where a declaration's #line directive points: its start, or, when a
  // macro wrote that start, the place where its name was spelled (for a
  // macro argument, the macro's invocation) (decls/SimpleDecls.cpp).
  static clang::SourceLocation declLineLoc(const clang::Decl *d,
                                           clang::SourceLocation start);
  // Small printers and specifier texts (decls/SimpleDecls.cpp).
  static std::string usingDeclText(const clang::NamedDecl *d,
                                   clang::ASTContext &context);
  void printUnionWrapperDestroyCall(const clang::FunctionDecl *dtor);
  void printFriends(const clang::CXXRecordDecl *record);
  std::string constexprSpecifierText(const clang::FunctionDecl *fn);
  static std::string methodQualifiersText(const clang::FunctionDecl *fn);
  // After a conversion operator to a converted pointer: the operator to the
  // raw pointer type, forwarding to the converted one.
  void printConversionForwarder(const std::string &rawText,
                                const std::string &indentation,
                                const clang::FunctionDecl *conversion,
                                const std::string &convertedText);
  // Emission on demand (decls/Demand.cpp): a converted class's definition,
  // what a type needs before it is spelled, class template forward
  // declarations, and the namespace-scope variables and free functions a
  // statement uses.
  void demandRecord(const clang::CXXRecordDecl *record);
  void demandType(clang::QualType type);
  void printClassTemplateForwardDecl(const clang::ClassTemplateDecl *tmpl);
  // Callback of forEachMemberTemplateSpecialization; `emitter` is the
  // Emitter.
  static void demandSignatureTypes(void *emitter, const clang::FunctionDecl *fn);
  void forwardDeclareUsedVars(const clang::Stmt *s,
                              const clang::DeclContext *functionContext);
  // Whether the output declares the namespace-scope variable at this point
  // of the pass: forward-declared, or printed with its initialiser.
  bool isVarDeclaredInOutput(const clang::VarDecl *var) const;
  // Deferred queues and flush (decls/DeferredQueues.cpp).
  // False when the declaration is no method (the caller prints it itself).
  bool queueMemberDefinition(const clang::FunctionDecl *fd);
  bool refersToUnprintedGlobal(const clang::Stmt *s);
  // `last`: the end of the unit, where nothing waits any longer.
  void flushDeferred(bool last = false);
  void printDeferredCtor(const clang::CXXConstructorDecl *ctor,
                         const clang::CXXRecordDecl *record);
  // Out-of-class definitions of queued methods (decls/DeferredMethods.cpp).
  void printDeferredMethod(const clang::CXXMethodDecl *method);
  // Forward declarations of classes (decls/ForwardDeclarations.cpp).
  void printForwardDeclarations();
  void printRecordForwardDecl(const clang::CXXRecordDecl *record);
  // The class template whose pattern (or implicit specialisation) holds
  // the named class directly: under flattening the class is hoisted out of
  // it as a template over the same parameters.
  const clang::ClassTemplateDecl *enclosingClassTemplateOf(
      const clang::CXXRecordDecl *record,
      const clang::ClassTemplateSpecializationDecl **specOut);
  std::string classTemplateHeadText(const clang::CXXRecordDecl *record);
  // Early declarations gathered by the capture pass for the prelude
  // (decls/EarlyDeclarations.cpp).
  void collectEarlyDeclsForCall(const clang::CallExpr *call);
  void addEarlyFunctionDecl(const clang::CallExpr *call,
                            const clang::FunctionDecl *fn);
  void addEarlyClassTemplateDecl(clang::QualType type);
  void addEarlyFunctionTemplateDecl(const clang::FunctionTemplateDecl *tmpl);
  void addEarlyTagDecl(clang::QualType type);
  void markRecordUsed(clang::QualType type);
  void addEarlyFunctionTemplateDeclFn(const clang::Stmt *s);

  // ---------------------------------------------------------------------
  // Function bodies (bodies/)
  // ---------------------------------------------------------------------

  // Function printer and body framing (bodies/FunctionPrinter.cpp).  With
  // declarationOnly set a definition is printed as a declaration.
  void printFunction(const clang::FunctionDecl *fd, bool declarationOnly);
  // printFunction into a buffer; `prefix` goes first unless the method was
  // skipped as a duplicate.
  void printFunctionPrefixed(const std::string &prefix,
                             const clang::FunctionDecl *fd,
                             bool declarationOnly);
  // The once-only key of a method within its class.
  std::string signatureKeyText(const clang::FunctionDecl *fn);
  // " noexcept" or " noexcept(...)" as the function was declared; empty
  // when nothing was written.
  std::string writtenExceptionSpecText(const clang::FunctionDecl *fn);

  // Parameter lists (bodies/ParameterLists.cpp); `flags` is a set of
  // ParamListFlags (bodies/ParamListFlags.h).
  void printParameterList(const clang::FunctionDecl *fn, bool addProxy,
                          unsigned flags);

  // Statements (bodies/Statements.cpp).
  void printStmt(const clang::Stmt *s);
  void printCompoundStmt(const clang::CompoundStmt *block, bool omitPrologue);
  void printDeclStmt(const clang::DeclStmt *s);
  void printReturnStmt(const clang::ReturnStmt *s);
  void printIfStmt(const clang::IfStmt *s);
  void printWhileStmt(const clang::WhileStmt *s);
  void printForStmt(const clang::ForStmt *s);
  void printRangeForStmt(const clang::CXXForRangeStmt *s);
  void printTryStmt(const clang::CXXTryStmt *s);
  // What goes between the parentheses of "catch (...)".
  std::string catchDeclText(const clang::CXXCatchStmt *handler);
  void printOtherStmt(const clang::Stmt *s);
  std::string conditionVarText(const clang::VarDecl *var);
  std::string declGroupText(const clang::Stmt *init);

  // Expression rewriting core (bodies/ExpressionCore.cpp): every expression
  // goes through rewriteExpr; exprText renames template parameters after.
  std::string exprText(const clang::Expr *e);
  std::string rewriteExpr(const clang::Expr *e);
  // The front end's own text of an expression, unconverted.
  std::string prettyExprText(const clang::Expr *e);
  // A raw pointer arm of ?: that meets a smart-pointer arm is wrapped into
  // the smart pointer, so that both arms have one type.
  void wrapRawPointerOperand(const std::string &pointeeText,
                             const clang::Expr *a, std::string &aText,
                             const clang::Expr *b);

  // Names, member access and unary operators (bodies/NamesAndMembers.cpp).
  std::string rewriteDeclRefExpr(const clang::DeclRefExpr *e);
  std::string rewriteMemberExpr(const clang::MemberExpr *e);
  std::string rewriteUnaryOperator(const clang::UnaryOperator *e);
  std::string rewriteUnresolvedMember(const clang::UnresolvedMemberExpr *e);
  std::string rewriteUnresolvedLookup(const clang::UnresolvedLookupExpr *e);
  std::string
  rewriteDependentScopeDeclRef(const clang::DependentScopeDeclRefExpr *e);
  std::string
  rewriteDependentMember(const clang::CXXDependentScopeMemberExpr *e);
  const clang::FieldDecl *
  dependentMemberField(const clang::CXXDependentScopeMemberExpr *e);

  // Operators and precedence (bodies/Operators.cpp).  Precedence: 17
  // postfix, 16 prefix and C casts, 15 down to 5 binary, 4 ?:, 3
  // assignments, 1 comma, 100 everything else.
  int exprPrecedence(const clang::Expr *e);
  std::string rewriteBinaryOperator(const clang::BinaryOperator *bo);
  std::string rewriteBuiltinBinary(const clang::BinaryOperator *bo);
  std::string rewriteOperatorCall(const clang::CXXOperatorCallExpr *call);
  // An operator on operands of dependent type that instantiations apply
  // through a proxy-taking overload; empty when none does.
  std::string
  instantiatedOperatorText(clang::SourceLocation loc,
                           clang::OverloadedOperatorKind k,
                           llvm::ArrayRef<const clang::Expr *> operands);
  std::string operatorArgCastText(const clang::FunctionDecl *callee,
                                  unsigned paramIndex, const clang::Expr *arg);

  // After a class's proxied operator new: the usual-form overload that
  // forwards to it with the global proxy (bodies/SystemAllocation.cpp).
  std::string systemAllocationOverloadText(const clang::FunctionDecl *fn,
                                           const std::string &indentation);

  // Pointer values, string literals and argument conversion
  // (bodies/PointerValues.cpp).  One call argument converted for parameter
  // `index` of `callee` (null when the call names no function).
  std::string convertArgument(const clang::FunctionDecl *callee,
                              unsigned index, const clang::Expr *arg);
  // A proxy-dropping wrapper around a plain-signature function or lambda
  // given where a converted function pointer is expected; else empty.
  std::string proxyDroppingWrapperText(const clang::Expr *value,
                                       clang::QualType target);
  // An argument for the variadic part of a call: converted pointers raw.
  std::string variadicArgumentText(const clang::Expr *arg,
                                   const std::string &text);
  // An argument of a function outside the conversion whose parameter
  // deduces its type or is a class: a string literal stays a literal and a
  // converted pointer is passed raw.  Empty when the argument is converted
  // as usual.
  std::string systemArgumentText(const clang::FunctionDecl *callee,
                                 unsigned index, const clang::Expr *arg);
  // The type of a converted pointer argument or string literal that such a
  // parameter takes raw (null when it takes the argument as usual), and the
  // raw pointer type a converted pointer value is passed as.
  clang::QualType systemRawPointerArgumentType(const clang::FunctionDecl *callee,
                                               unsigned index,
                                               const clang::Expr *arg);
  std::string rawPointerTargetText(clang::QualType type);
  // One operand of a rewritten comparison (`"x" == s`), through
  // systemArgumentText of the operator it stands for.
  std::string rewrittenOperandText(const clang::CXXRewrittenBinaryOperator *e,
                                   const clang::Expr *operand);
  // `this`, `&x` and a literal given to a `char *` as smart pointers; any
  // other expression as exprText.
  std::string pointerSourceText(const clang::Expr *e, bool addConst);
  // A string literal as a runtime array; `elementType` and `n` give the
  // declared array's element and bound (empty and 0: the literal's own).
  std::string rewriteStringLiteral(const clang::StringLiteral *literal,
                                   std::string_view elementType, unsigned n);
  // The literal as a quoted literal of its own kind (prefix kept), and the
  // element type of its runtime array ("char const", "wchar_t const", ...).
  std::string stringLiteralText(const clang::StringLiteral *literal);
  std::string stringLiteralElementText(const clang::StringLiteral *literal);
  // A string literal that the front end lets initialise a pointer to
  // non-const characters (`char *s = "x"`), as that converted pointer:
  // the runtime array of the literal holds const characters and converts
  // to it only explicitly.  Empty for any other expression.
  std::string writableLiteralText(const clang::Expr *e);
  // Whether the statement tree refers to `target` (the raw-callback
  // pre-pass asks it of bodies and arguments).
  static bool containsDeclRef(const clang::Decl *target,
                              const clang::Stmt *s);
  // New-expressions (bodies/NewExpressions.cpp).
  std::string rewriteNewExpr(const clang::CXXNewExpr *e);
  std::string rawNewText(const clang::CXXNewExpr *e);
  // The placement arguments, each after ", ", and one placement argument
  // (or allocation-function argument) on its own.
  std::string placementArgsText(const clang::CXXNewExpr *e);
  std::string placeArgText(const clang::Expr *arg);

  // Questions the call, argument and new-expression printers ask of the
  // AST (bodies/CallQueries.cpp).
  bool templateArgHasClosureType(const clang::TemplateArgument &arg) const;
  bool hasPointerLikeTemplateArgs(const clang::TemplateArgumentList *args) const;
  bool isClosureValued(const clang::Expr *e) const;
  bool isMakeOfConvertedRecord(const clang::FunctionDecl *fn,
                               const clang::TemplateArgumentLoc *args,
                               unsigned count) const;
  bool isOwnedByStdSmartPointer(const clang::Expr *e) const;
  bool isParamForwardedToUnconvertedCode(const clang::FunctionDecl *fn,
                                         unsigned index) const;
  // Class member lookup before the front end resolves a name
  // (policy/MemberLookup.cpp): the class a type stands for, and the
  // member of that class or of its bases (nine levels) a name denotes.
  // Functions come back as the pattern they were instantiated from.
  static const clang::CXXRecordDecl *recordDeclOfType(const clang::Type *type);
  static const clang::FunctionDecl *
  findMethodInBases(const clang::CXXRecordDecl *record,
                    clang::DeclarationName name, unsigned depth);
  static const clang::FieldDecl *
  findFieldInBases(const clang::CXXRecordDecl *record,
                   clang::DeclarationName name, unsigned depth);
  static clang::QualType
  findMemberTypeInBases(const clang::CXXRecordDecl *record,
                        clang::DeclarationName name, unsigned depth);
  // Whether a member function template of that name has another number of
  // parameters, or a type parameter pack: its explicit arguments are then
  // left to deduction.
  static bool memberTemplateArityDiffers(const clang::CXXRecordDecl *record,
                                         clang::DeclarationName name,
                                         unsigned count, int depth);
  // Dependent callees (policy/DependentCallees.cpp): the one function a
  // name in a template most plausibly stands for, from the owner type's
  // default argument, the template's specialisations, the class template's
  // specialisations, and last from every method of the converted files
  // (calleeUnresolved set when same-named methods disagree on the proxy).
  const clang::FunctionDecl *resolveDependentCallee(const clang::Type *owner,
                                                    clang::DeclarationName name);
  const clang::FunctionDecl *
  resolveDependentScopeCallee(const clang::DependentScopeDeclRefExpr *e);
  const clang::FunctionDecl *
  resolveDependentMemberCallee(const clang::CXXDependentScopeMemberExpr *e);
  void indexMethodsByName(const clang::DeclContext *dc);
  // Instantiation analyses (policy/InstantiationAnalyses.cpp): the node
  // at the same source location in each instantiation of the current
  // function decides.  Whether the instantiations decide (first) and, when
  // they do, whether the call takes the proxy in them (second); sets
  // resolvedCallee, and instantiationsDisagree when some callees take the
  // proxy and others do not.  The cast question answers whether the
  // operand is a pointer or an array, nullopt when undecided.
  std::pair<bool, bool> callTakesProxyInInstantiations(const clang::CallExpr *c);
  // Whether the call, in every instantiation, calls a generic lambda (whose
  // call operator keeps its written head and takes no proxy).
  bool callsOnlyGenericLambdasInInstantiations(const clang::CallExpr *c);
  std::optional<bool>
  castOperandIsPointerInInstantiations(const clang::CStyleCastExpr *c);
  bool isUnresolvedDependentCall(const clang::Expr *e);
  // Whether the member an expression names through a dependent
  // declaration is known to be neither a pointer nor dependent.
  bool usingMemberIsNonPointer(const clang::Expr *e,
                               const clang::CXXRecordDecl *record);
  // Calls (bodies/Calls.cpp).
  std::string rewriteCallExpr(const clang::CallExpr *call);
  // Casts and explicit conversions (bodies/Casts.cpp).
  std::string rewriteNamedCast(const clang::CXXNamedCastExpr *e);
  std::string rewriteCStyleCast(const clang::CStyleCastExpr *e);
  std::string writtenCastTypeText(clang::QualType type) const;
  std::string rewriteFunctionalCast(const clang::CXXFunctionalCastExpr *e);
  std::string
  rewriteUnresolvedConstruct(const clang::CXXUnresolvedConstructExpr *e);
  // Member calls and constructions (bodies/MemberCalls.cpp).
  std::string rewriteMemberCall(const clang::CXXMemberCallExpr *call);
  std::string rewriteConstructExpr(const clang::CXXConstructExpr *e);
  // One argument of a construction: a null pointer as the smart pointer's
  // null value, an arithmetic value cast to the parameter's type (braces
  // must not narrow), anything else through convertArgument.
  std::string constructionArgText(const clang::CXXConstructorDecl *ctor,
                                  unsigned index, const clang::Expr *arg);
  // Whether the class has a constructor taking a std::initializer_list, so
  // that braces could choose another constructor than parentheses.
  static bool hasInitializerListConstructor(const clang::CXXRecordDecl *record);
  // Lambdas (bodies/Lambdas.cpp).
  std::string rewriteLambdaExpr(const clang::LambdaExpr *e);
  // Braced lists inside expressions (bodies/Initializers.cpp).
  std::string rewriteInitListExpr(const clang::InitListExpr *list);
  // Element i of a braced list of a class when it is a string literal for
  // a character array member: the literal filling the member's array;
  // empty otherwise.
  std::string memberLiteralText(const clang::InitListExpr *list, unsigned i);
  // A braced list in a template whose values depend on its parameters has
  // no type of its own: its text for the type it initialises (a converted
  // aggregate, or an array of them, member lists built alike), empty when
  // that type does not decide its form.  `spelling` names the target
  // where its type, spelt with another template's parameters, cannot.
  static bool isUntypedList(const clang::Expr *e);
  std::string untypedListText(const clang::InitListExpr *list,
                              clang::QualType target,
                              const std::string &spelling = std::string());
  // The initialisers of the named members a field stands for, through
  // anonymous structs and unions, in field order.
  void flattenAnonymousMemberInits(const clang::FieldDecl *field,
                                   const clang::Expr *init,
                                   std::vector<const clang::Expr *> &inits);
  // The arguments after the proxy with which a braced list of a lowered
  // union builds it: the chosen member's tag when it is not the first, then
  // one value per leaf of that member (a null list value-initialises the
  // first member).  Empty when the list does not fit.
  std::string unionListArgsText(const clang::RecordDecl *record,
                                const clang::InitListExpr *list);
  // The arguments after the proxy with which a braced list of a class
  // holding anonymous struct or union members calls its member-wise
  // constructor: the bases' values, the members of anonymous structs one
  // by one, each anonymous union as unionListArgsText says.  `item` gives
  // the text of element i of a list.  False when the class has no such
  // member (or the list cannot be laid out so), leaving `args` alone.
  bool anonymousMemberArgsText(
      const clang::InitListExpr *list,
      const std::function<std::string(const clang::InitListExpr *, unsigned)> &item,
      std::string &args);
  // Records early declarations of the free functions the statement calls.
  void forwardDeclareCalledFunction(const clang::Stmt *s);
  // The bound of a constant array: its written sizeof/alignof expression
  // where that must survive, else the folded number (bodies/ArrayBounds.cpp).
  std::string arrayBoundText(const clang::ConstantArrayType *array,
                             bool *sizeofBound = nullptr);
  // The enumeration or class named by the type when a function, variable
  // or enumerator of the same name hides it (bodies/HiddenTags.cpp).
  const clang::TagDecl *hiddenTagDecl(clang::QualType type);
  std::string varInitText(const clang::VarDecl *var);
  std::string arrayInitText(clang::QualType type,
                            const clang::InitListExpr *list, bool topLevel,
                            const clang::StringLiteral *literal);
  // The element texts of an array's initialiser, joined by ", ": the
  // list's items converted, then (with pad) every element the list leaves
  // out, value-initialised.
  // The element type of an array's node: converted, and with allocated
  // under the name an allocation gives a specialisation.
  std::string nodeElementText(clang::QualType element, bool allocated);
  std::string arrayItemsText(clang::QualType type,
                             const clang::InitListExpr *list,
                             const clang::StringLiteral *literal, bool pad);
  std::string arrayMemberDefaultInitText(clang::QualType type);
  std::string makeCallText(const clang::FieldDecl *field,
                           const clang::Expr *init);

  // Member and value initialisers (bodies/MemberInitializers.cpp).
  std::string valueInitText(clang::QualType type);
  // Empty when the type is not a constant array.
  std::string arrayMemberListInitText(clang::QualType type,
                                      const clang::InitListExpr *list);
  // A character array member initialised from a string literal: the
  // runtime array of the member's own element type and bound; empty when
  // the type is not a constant array or the initialiser no literal.
  std::string arrayMemberLiteralText(clang::QualType type,
                                     const clang::Expr *init);
  // The initialiser, name first, of a member a constructor leaves out.
  std::string fieldDefaultInitText(const clang::FieldDecl *field);
  // Named fields in declaration order, anonymous structs flattened,
  // unions skipped.
  void collectNamedFields(const clang::RecordDecl *record,
                          std::vector<const clang::FieldDecl *> &fields);
  std::vector<const clang::FieldDecl *>
  namedFieldsOf(const clang::RecordDecl *record);
  // Names the unnamed capture fields of a closure class ("__this" for the
  // captured this).
  void nameThisCaptureField(const clang::RecordDecl *record);

  // Constructor initialiser lists, out of class (bodies/CtorInitializers.cpp)
  // and in class (bodies/InClassCtorInitializers.cpp).  Lowered-union
  // members are held back in heldUnionInitializers.
  bool printCtorInitializers(const clang::CXXConstructorDecl *ctor,
                             const std::string &indentation,
                             const clang::CXXRecordDecl *defaultsRecord);
  bool printParenListArgs(const clang::Expr *e, bool leadingComma);
  void printInClassCtorInitializers(const clang::CXXConstructorDecl *ctor);
  // "{__y(), args}" of a member built by its own class's constructor.
  std::string memberConstructionBracesText(
      const clang::CXXConstructExpr *construct, bool alwaysConvert);
  // " : a{...}, b{...}" on the head's line of a defaulted proxy constructor.
  void printDefaultedCtorFieldInits(const clang::CXXConstructorDecl *ctor,
                                    const clang::CXXRecordDecl *cls);

  // ---------------------------------------------------------------------
  // Records, unions, templates and specialisations (records/)
  // ---------------------------------------------------------------------

  void printRecord(const clang::CXXRecordDecl *record);
  void printClassTemplate(
      const clang::ClassTemplateDecl *tmpl,
      const clang::ClassTemplatePartialSpecializationDecl *partial);
  void printClassSpec(const clang::ClassTemplateSpecializationDecl *spec);
  void printFunctionSpec(const clang::FunctionDecl *spec);
  void printFunctionTemplate(const clang::FunctionTemplateDecl *tmpl,
                             bool fromPrelude);
  void printAliasTemplate(const clang::TypeAliasTemplateDecl *tmpl);
  void printVarTemplate(const clang::VarTemplateDecl *tmpl);
  void printConcept(const clang::ConceptDecl *concept_);
  // A non-type template parameter's declarator under its positional name
  // (records/TemplateParams.cpp).
  std::string templateParamText(const clang::NonTypeTemplateParmDecl *param);
  // The parameters of a template head, ", " between them, each under its
  // positional name ("typename  __TTP_0_0", "typename ... __TTP_0_1",
  // "int __TTP_0_2").  With `defaultsFrom`, a parameter whose default
  // argument some declaration of that template writes is followed by
  // " = " and the default.  Call registerTemplateParams first.
  std::string templateParamListText(const clang::TemplateParameterList *params,
                                    const clang::TemplateDecl *defaultsFrom);
  // One partial or explicit specialisation of a variable template, where
  // the source declares it (records/AliasVarTemplates.cpp).
  void printVarTemplateSpec(const clang::VarTemplateSpecializationDecl *spec);
  // Constructor templates: declared in their class, defined after it.
  void printCtorTemplateDecl(const clang::FunctionTemplateDecl *tmpl);
  void printOutOfLineMemberTemplates(const clang::FunctionTemplateDecl *tmpl,
                                     const std::string &classText);
  void printUnionWrapper(const clang::RecordDecl *unionDecl,
                         const clang::CXXRecordDecl *enclosing,
                         clang::SourceLocation loc);

  // The record printer (records/RecordPrinter.cpp): the members in their
  // fixed order (records/MemberOrder.cpp), the type-like members and nested
  // classes (records/NestedRecords.cpp).
  void printRecordMembers(
      const clang::CXXRecordDecl *record,
      std::vector<const clang::FunctionTemplateDecl *> &ctorTemplates);
  void printStaticDataMember(const clang::VarDecl *var);
  // A member template of the class template, defined in an instantiated
  // specialisation whose members bind `classParams`.
  void printBoundMemberTemplate(const clang::TemplateParameterList *classParams,
                                const clang::FunctionTemplateDecl *tmpl);
  // Whether the output defines the front end's implicit specialisation as
  // an explicit one (instantiation mode): its members specialised in the
  // source are then ordinary members, defined without "template <>".
  bool definesSpecExplicitly(const clang::DeclContext *dc);
  // A member class template of the class template, defined in an
  // instantiated specialisation whose members bind `classParams`.
  void printBoundMemberClassTemplate(
      const clang::TemplateParameterList *classParams,
      const clang::ClassTemplateDecl *tmpl);
  void printMemberTemplate(const clang::FunctionTemplateDecl *tmpl);
  void printMemberTypeDecl(const clang::CXXRecordDecl *record,
                           const clang::Decl *member);
  bool printNestedRecord(const clang::Decl *member,
                         const clang::CXXRecordDecl *enclosing);
  // With flattening on: the nested classes a class uses in its signatures
  // (`used`) or the others, printed at namespace scope.
  void printFlattenedNestedRecords(const clang::CXXRecordDecl *record,
                                   bool used);
  void printFlattenedForwardDecls(const clang::CXXRecordDecl *record);
  void printHoistedNestedRecords(const clang::ClassTemplateDecl *tmpl);
  const clang::CXXRecordDecl *
  firstUnprintedMainFileArgRecord(const clang::ClassTemplateSpecializationDecl *spec);

  // Special members (records/SpecialMembers.cpp, records/MemberwiseCtors.cpp,
  // records/Assignments.cpp).  The name the synthesised members carry.
  std::string specialMemberName(const clang::CXXRecordDecl *record);
  void printSpecialMembers(const clang::CXXRecordDecl *record);
  void printSpecialConstructor(const clang::CXXRecordDecl *record,
                               bool withProxy, bool copy, bool move);
  void printAssignmentOperator(const clang::CXXRecordDecl *record, bool move);
  void printFieldwiseConstructor(const clang::CXXRecordDecl *record);
  void printConstexprFieldwiseConstructor(const clang::CXXRecordDecl *record);
  // Whether objects of the class cannot be default-constructed in the
  // output, and whether one of a class's members or bases is such a class.
  bool lacksDefaultConstruction(const clang::CXXRecordDecl *record,
                                std::set<const clang::CXXRecordDecl *> &visited);
  bool hasMemberWithoutDefaultConstruction(const clang::CXXRecordDecl *record);
  // A parameter type of a lazily instantiated copy member: made dependent on
  // the member's template parameter, so that nothing is instantiated before
  // the member is used.
  std::string lazyParamTypeText(const std::string &type) const;
  // Whether a field is an array that stays a C array (a field or class kept
  // raw): it cannot be initialised from another array member by member.
  bool isRawArrayField(const clang::FieldDecl *field);
  bool hasRawArrayField(const clang::CXXRecordDecl *record);
  // The type of a member as the exchange of a moved-from member names it:
  // the member's declared type text (its template arguments converted like
  // the declaration's), or the member text of a dependent type.
  std::string exchangedTypeText(clang::QualType type);

  // Union lowering (records/UnionLowering.cpp).
  void printUnionMembers(const clang::RecordDecl *record);
  void mapFieldPaths(const clang::RecordDecl *record, const std::string &path);
  void mapUnionMemberFields(const clang::RecordDecl *record,
                            const std::string &key);
  // The named leaves a union member consists of: (path, type) pairs, each
  // path starting with `prefix`; `leaves`, when given, receives the field
  // of each pair.
  void collectMemberPaths(
      const clang::FieldDecl *field, const std::string &prefix,
      std::vector<std::pair<std::string, clang::QualType>> &paths,
      std::vector<const clang::FieldDecl *> *leaves = nullptr);
  // One way of initialising a union: its member at `index` (among all its
  // fields), activated through the function keyed `key`, and the leaves
  // that member consists of (paths from the empty prefix).  A member other
  // than the first is chosen by a leading `::std::in_place_index<index>`
  // argument of the constructor that initialises it.
  struct UnionMemberInit {
    unsigned index;
    std::string key;
    std::vector<std::pair<std::string, clang::QualType>> paths;
  };
  std::vector<UnionMemberInit> unionMemberInits(const clang::RecordDecl *record);
  void printUnionInitConstructor(const clang::CXXRecordDecl *record);
  // At the start of a constructor body: performs the held-back initialisers
  // of lowered-union members and empties the list.
  void printUnionActivations();

  // ---------------------------------------------------------------------
  // Small text helpers shared by the printers
  // ---------------------------------------------------------------------

  // Four blanks per indentation level.
  std::string indentText() const { return std::string(indent * 4, ' '); }
  clang::SourceManager &sourceManager() const {
    return context.getSourceManager();
  }

  // =====================================================================
  // State.  "Cleared" members are emptied by resetPassState after the
  // capture pass; all others survive into the real printing.
  // =====================================================================

  clang::ASTContext &context;
  // Receives generated text; printers swap it for a string stream while text
  // must be produced before it is placed.
  llvm::raw_ostream *out;
  bool skippedDuplicate = false;
  clang::Preprocessor *preprocessor;
  const std::set<std::string> *convertedFiles;
  const std::set<std::string> *boundaryHeaders;
  const std::vector<IncludeRecord> *includeRecords;

  // Text that must stay a constant expression / a body that stays constexpr.
  bool constantContext = false;
  bool constexprBody = false;
  // Printed texts go through applyNameSubstitutions.
  bool renameTemplateParams = false;
  bool systemCallArgument = false;
  // hasRawBody's answer when no function body is being printed.
  bool rawOutsideBody = false;
  int statementDepth = 0;
  // Statements are preceded by marks of their source lines (set while a
  // translation unit is printed, see markStatementLine).
  bool markStatementLines = false;
  int decltypeDepth = 0;
  const clang::Decl *pointerContext = nullptr;
  const clang::Decl *currentDecl = nullptr;
  std::string proxyName = "__y";
  const clang::FunctionDecl *currentFunction = nullptr;
  const clang::FunctionDecl *resolvedCallee = nullptr;
  // Template parameter source name -> positional "__TTP_<depth>_<index>".
  std::map<std::string, std::string> templateParamNames;
  std::string classRenameFrom;
  std::string classRenameTo;
  const clang::CXXRecordDecl *bareTypedefRecord = nullptr;

  std::vector<std::string> openNamespaces;                   // cleared
  std::set<const clang::Decl *> printedDecls;                // cleared
  std::set<std::string> forwardDeclaredSpecKeys;             // cleared
  std::set<std::string> functionSpecKeys;                    // cleared
  std::set<std::string> printedSignatures;                   // cleared
  // Member templates with their class text, waiting for out-of-class
  // definitions.
  std::vector<std::pair<const clang::Decl *, std::string>> pendingMemberTemplates;
  std::set<std::string> forwardDeclaredClassTemplates;       // cleared
  std::set<std::string> forwardDeclaredRecords;              // cleared
  std::set<std::string> demandedTypeKeys;                    // cleared
  std::set<const clang::Decl *> demandedDecls;               // cleared
  std::set<std::string> forwardDeclaredVarNames;             // cleared
  // Canonical declarations of the variables forward-declared in this pass.
  std::set<const clang::Decl *> forwardDeclaredVars;          // cleared
  std::set<const clang::FunctionDecl *> forwardDeclaredFunctions; // cleared
  std::set<std::string> inlineNamespaces;
  std::set<const clang::CXXRecordDecl *> definedRecords;     // cleared
  // The deferred queues: methods, constructors with their class, function
  // template specialisations.
  std::vector<const clang::CXXMethodDecl *> deferredMethods; // cleared
  std::vector<std::pair<const clang::CXXConstructorDecl *,
                        const clang::CXXRecordDecl *>>
      deferredCtors;                                         // cleared
  std::vector<const clang::FunctionDecl *> deferredFunctionSpecs; // cleared
  // Members of instantiated specialisations whose bodies use a class the
  // output has not defined yet: the flush queues each once the classes it
  // uses are defined.
  std::vector<const clang::CXXMethodDecl *> methodsAwaitingClasses; // cleared
  // The same for function template specialisations in instantiation mode
  // (declared after their template, defined once the classes their bodies
  // use are); `releasingAwaitingSpecs` is set while the last flush prints
  // them whatever they use.
  std::vector<const clang::FunctionDecl *> functionSpecsAwaitingClasses; // cleared
  bool releasingAwaitingSpecs = false;
  std::set<const clang::FunctionDecl *> paramListFunctions;  // cleared
  std::set<const clang::Decl *> emittedOnce;                 // cleared
  // Pre-pass results.
  std::set<const clang::FunctionDecl *> constantEvaluatedFunctions;
  std::set<const clang::FunctionDecl *> rawCallbacks;
  std::set<const clang::VarDecl *> rawVariables;
  int indent = 0;
  std::set<const clang::Decl *> printedPartialSpecs;         // cleared
  std::set<const clang::Decl *> printedClassTemplates;       // cleared
  // Gathered by the capture pass for the prelude.
  std::set<const clang::FunctionTemplateDecl *> preludeFunctionTemplates;
  std::vector<const clang::Decl *> preludeDecls;
  std::vector<const clang::Decl *> mainPreludeDecls;         // cleared
  std::map<const clang::Decl *, std::vector<const clang::Decl *>>
      recordMemberOrder;                                     // cleared
  bool capturePass = false;
  bool inRecordBody = false;
  bool specialMemberFlag = false;
  // Access path of a field through anonymous members and union wrappers.
  std::map<const clang::FieldDecl *, std::string> fieldPaths; // cleared
  // Union lowering: member -> activation suffix; members reached through an
  // anonymous member of a lowered union.
  std::map<const clang::Decl *, std::string> unionMemberFields;
  std::set<const clang::Decl *> unionMemberWrappers;
  int unionCounter = 0;
  // Wrapper number of each union as first written (its pattern's, for a
  // union of a template specialisation).
  std::map<const clang::Decl *, int> unionWrapperNumbers;
  std::vector<const clang::CXXCtorInitializer *> heldUnionInitializers; // cleared
  std::vector<std::string> unionWrapperNames;                // cleared
  std::map<const clang::Decl *, std::vector<std::string>>
      unionWrappersByRecord;                                 // cleared
  // Wrapper name -> the statements (without indentation) through which the
  // class's constructor taking only the proxy value-initialises the
  // wrapper's first member; absent when a default member initialiser
  // activates a member already.
  std::map<std::string, std::vector<std::string>> unionValueInits;
  std::set<const clang::CXXRecordDecl *> systemCalledClosures;
  std::map<const clang::FunctionDecl *, bool> prologueOmittedCache;
  std::map<const clang::Decl *, int> rawBodyCache;
  // Each declaration's answer points into the set of the few distinct
  // templates, which keeps its entries in place as it grows: answers are
  // handed out by reference.
  llvm::DenseMap<const clang::Decl *, const std::string *> pointerTemplateCache;
  std::unordered_set<std::string> pointerTemplateTexts;
  std::unordered_map<const clang::Decl *, std::string> scopePointerAnnotations;
  // Whether a namespace (by canonical declaration) is annotated raw in any
  // of its blocks.
  mutable llvm::DenseMap<const clang::Decl *, bool> rawNamespaces;
  bool instantiationsDisagree = false;
  bool calleeUnresolved = false;
  std::set<const clang::FunctionTemplateDecl *> earlyDeclaredTemplates;
  int rawParamDepth = 0;
  std::set<const clang::CXXRecordDecl *> enteredRecords;
  // Lambda closure classes met during the capture pass.
  std::set<const clang::CXXRecordDecl *> preludeRecords;
  const clang::CXXRecordDecl *typedefOwner = nullptr;
  std::map<const clang::Decl *, const clang::Decl *> outOfLineTemplateOwners;
  bool printingPreludeRecords = false;
  std::set<const clang::Decl *> preludeListed;
  std::unique_ptr<clang::MangleContext> mangler;
  // Generated names of unnamed records, by canonical declaration; they
  // depend on the AST only.
  std::map<const clang::Decl *, std::string> anonymousNames;
  bool inClosureClass = false;
  // While non-zero, namespaces are neither closed nor reopened.
  int namespaceSwitchLock = 0;
  std::set<const clang::FunctionTemplateDecl *> declaredFunctionTemplates; // cleared
  std::set<const clang::FunctionDecl *> definedFunctionSpecs; // cleared
  std::set<const clang::Decl *> latePrintedRecords;
  bool printingPrelude = false;
  std::set<std::pair<const clang::FunctionDecl *, unsigned>> rawParameters;
  std::set<const clang::FunctionDecl *> declaredFunctions;   // cleared
  // Early declarations by key, written in key order in the prelude.
  std::map<std::string, std::string> earlyDeclarations;
  std::set<const clang::FunctionTemplateDecl *> printedFunctionTemplates; // cleared
  std::set<const clang::CXXRecordDecl *> printedNestedRecords; // cleared
  std::set<const clang::CXXRecordDecl *> hoistedRecords;     // cleared
  std::multimap<std::string, const clang::FunctionDecl *> methodsByName;
  llvm::DenseMap<const clang::Type *, const clang::Expr *> arrayBoundSpellings;
  std::set<const clang::CXXRecordDecl *> demandInProgress;
  std::set<const clang::CXXRecordDecl *> printedBaseWalks;   // cleared
  // "tu", "prelude", "main-prelude", "demand", "deferred-flush".
  std::string phase = "tu";

  // Used by the body, record and template printers.
  bool lambdaArgumentRaw = false;
  bool lazyCopyMembers = false;
  std::set<std::string> declaredTemplateNames;               // cleared
  std::set<const clang::FunctionDecl *> defaultArgsPrinted;  // cleared
  std::set<const clang::Decl *> printedTemplateBodies;       // cleared
  std::set<const clang::Decl *> templateDefaultsPrinted;     // cleared
  std::set<std::string> printedFunctionSpecKeys;             // cleared
  std::set<std::string> printedSpecKeys;                     // cleared
  std::set<const clang::Decl *> classTemplatesWithDefaults;  // cleared
  std::set<const clang::Decl *> baseSpecsPrinted;            // cleared
  std::set<const clang::CXXRecordDecl *> flattenedNestedRecords; // cleared
  std::map<const clang::CXXRecordDecl *,
           std::vector<const clang::ClassTemplateSpecializationDecl *>>
      specsAwaitingClosure;                                  // cleared
  std::set<const clang::CXXRecordDecl *> knownClosureClasses;
};

// Puts the template-parameter map and its switch back when a scope that
// registered parameters ends.
class RestoreNameSubstitutions {
public:
  RestoreNameSubstitutions(Emitter &emitter, const bool &savedSwitch,
                           const std::map<std::string, std::string> &savedMap)
      : emitter(emitter), savedSwitch(savedSwitch), savedMap(savedMap) {}
  ~RestoreNameSubstitutions();
  RestoreNameSubstitutions(const RestoreNameSubstitutions &) = delete;
  RestoreNameSubstitutions &operator=(const RestoreNameSubstitutions &) = delete;

private:
  Emitter &emitter;
  const bool &savedSwitch;
  const std::map<std::string, std::string> &savedMap;
};

// The last step of a deferred method printed into a capture stream
// (bodies/RequalifyMethodText.cpp): rewrites the captured definition with
// requalifyMethodText, makes `saved` the output again and writes the text
// to it.  Does nothing when no capture was started.
struct RequalifyDeferredMethodText {
  Emitter &emitter;
  llvm::raw_string_ostream *capture = nullptr;
  std::string *captured = nullptr;
  llvm::raw_ostream *saved = nullptr;
  std::string oldQualifier;
  std::string newQualifier;
  std::vector<std::pair<std::string, std::string>> extraRenames;
  void operator()() const;
};

// The rewrite itself: qualifiers naming the class (and the listed
// enclosing classes) get their output spelling, unqualified uses of the
// class in the head get its scope, and dependent member types in the head
// get "typename ".
std::string
requalifyMethodText(std::string text, const std::string &oldQualifier,
                    const std::string &newQualifier,
                    const std::vector<std::pair<std::string, std::string>>
                        &extraRenames);

// The text with every template argument list removed; only brackets that
// open or close a template argument list count.
std::string withoutTemplateArgs(const std::string &text);
// The index of the ">" that closes the template argument list opened by the
// "<" at `open`, or npos.
size_t matchingTemplateClose(const std::string &text, size_t open);

// Writes, for a member function printed later, the usual-form overload of
// a proxied operator new (bodies/SystemAllocation.cpp).
struct PrintSystemAllocationOverload {
  Emitter &emitter;
  const clang::FunctionDecl *fn;
  std::string indentation;
  void operator()() const;
};

// Writes the explicit template arguments of a call one by one: ", " between
// them, each as templateArgText with the captured flag.
struct AppendTemplateArgText {
  bool &first;
  llvm::raw_ostream &os;
  bool &convertTypes;
  Emitter &emitter;
  void operator()(const clang::TemplateArgument &arg) const;
};

// Orders include-block entries ("<line>|<directive>") by their line number.
bool compareIncludeLines(const std::string &a, const std::string &b);

// Prints one declaration inside its own namespaces and restores what was
// open before (nothing happens while the namespace lock is raised).
class NamespaceScopeGuard {
public:
  NamespaceScopeGuard(Emitter &emitter, const clang::Decl *d);
  ~NamespaceScopeGuard();
  NamespaceScopeGuard(const NamespaceScopeGuard &) = delete;
  NamespaceScopeGuard &operator=(const NamespaceScopeGuard &) = delete;

private:
  Emitter *emitter;
  std::vector<std::string> saved;
};
