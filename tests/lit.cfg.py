# lit configuration of the converter's tests.
#
# Tests are C++ inputs with RUN: lines and FileCheck patterns, grouped by the
# part of the converter they exercise.  Substitutions:
#   %vultix   the built converter
#   %{src}    the input's absolute path, as the converter writes it into
#             #line directives (use: FileCheck %s -DFILE=%{src})
#   %cxx      clang++ for checks that need no runtime
#   %rt-cxx   clang++ compiling converted output against the test runtime
#   %rt-gxx   g++ doing the same
#   %rt-san   sanitizer flags for a runtime build (leak checks are off)
#   %e2e      convert a program, build original and converted output, run
#             both and compare what they print and their exit status; the
#             program is converted in template mode and in instantiation
#             mode (lit -D e2e_modes=template limits it to template mode, as
#             the build's check-template target does)
import os

import lit.formats

config.name = "vultix-convert"
config.test_format = lit.formats.ShTest(execute_external=False)
config.suffixes = [".cpp", ".test"]
config.excludes = ["Inputs", "unit", "tools", "CMakeLists.txt"]
config.test_source_root = os.path.dirname(os.path.abspath(__file__))
config.test_exec_root = os.path.join(config.vultix_obj_root, "tests")

# FileCheck, not and count come with the LLVM tools.
config.environment["PATH"] = os.pathsep.join(
    [config.llvm_tools_dir, config.environment.get("PATH", os.environ.get("PATH", ""))])
# Same options as scripts/sanitize.sh (see there why poisoning is off).
config.environment["ASAN_OPTIONS"] = "detect_leaks=0:allow_user_poisoning=0"
config.environment["UBSAN_OPTIONS"] = "print_stacktrace=1"

runtime = os.path.join(config.test_source_root, "runtime", "runtime.hpp")
runtime_flags = "-std=c++20 -Wall -Werror -include " + runtime

config.substitutions.append(("%vultix", config.vultix_tool))
config.substitutions.append(("%python", config.python))
config.substitutions.append(("%cxx", config.clangxx + " -std=c++20"))
config.substitutions.append(("%{src}", "%s"))
config.substitutions.append(("%rt-cxx", config.clangxx + " " + runtime_flags))
config.substitutions.append(("%rt-gxx", config.gxx + " " + runtime_flags))
config.substitutions.append(
    ("%rt-san", "-fsanitize=address,undefined -fno-sanitize-recover=undefined"))
config.substitutions.append(
    ("%e2e", " ".join([
        config.python,
        os.path.join(config.test_source_root, "tools", "e2e.py"),
        "--tool", config.vultix_tool,
        "--runtime", runtime,
        "--cxx", config.clangxx,
        "--gxx", config.gxx,
        "--workdir", "%t.e2e",
        "--modes", lit_config.params.get("e2e_modes", "template,instantiation"),
    ])))
