#!/usr/bin/env python3
"""End-to-end check of a conversion.

Compiles the original program with g++ -std=c++20, runs it and records its
standard output and exit status; converts it with the tool
(`<tool> <source> [converter args] -- -std=c++20`); compiles the converted
text with g++ and clang++-22 (--gxx, --cxx) against the test runtime
(-include); runs both and compares their standard output and exit status
with the original's.

A program of several files names the others with --also (once each): every
file is converted on its own, as a build converts them, each converted file
is compiled on its own, and the objects are linked. With --compdb DIR the
converter takes its compile commands from the compilation database in DIR
(`<tool> -p DIR <source> [converter args]`) instead of from `-- -std=c++20`.

The conversion is done once per mode (--modes): in template mode (the
converter's default, VULTIX_INSTANTIATIONS unset) and in instantiation mode
(VULTIX_INSTANTIATIONS=1), each converted text built and run on its own.

On success prints one line, "e2e: OK (g++, clang++-22)" followed by the
modes. On any failure it prints what went wrong (the compiler's messages in
full, a unified diff of the outputs, the exit statuses, the converted
program's stderr; an instantiation-mode failure says so first) and the path
of each failing converted text, and exits with status 1.

In lit tests:  // RUN: %e2e %s [-- <converter args>]
Options go before the source. A later --tool overrides an earlier one, so a
test may substitute a stand-in converter.
"""

import argparse
import difflib
import os
import shlex
import subprocess
import sys
import tempfile

STD = '-std=c++20'

# Mode name -> (environment changes of the converter run, suffix of the
# converted file, prefix of its failure messages).
MODES = {
    'template': ({'VULTIX_INSTANTIATIONS': None}, '', ''),
    'instantiation': ({'VULTIX_INSTANTIATIONS': '1', 'VULTIX_NO_INSTANTIATIONS': None},
                      '.instantiations', 'instantiation mode: '),
}


class Failure(Exception):
    pass


def run(cmd, stdin_path=None, timeout=None, env=None):
    """Runs cmd; returns (exit status, stdout bytes, stderr bytes).
    A status below zero is the number of the signal that ended it."""
    try:
        with open(stdin_path or os.devnull, 'rb') as stdin:
            p = subprocess.run(cmd, stdin=stdin, capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        raise Failure(f'{shlex.join(cmd)}: timed out after {timeout} s')
    except OSError as e:
        raise Failure(f'{shlex.join(cmd)}: cannot run: {e}')
    return p.returncode, p.stdout, p.stderr


def describe_status(status):
    return f'was killed by signal {-status}' if status < 0 else f'exited with status {status}'


def text(data):
    return data.decode('utf-8', errors='replace')


def compile_program(compiler, flags, source, exe):
    sources = source if isinstance(source, list) else [source]
    cmd = [compiler, STD, *flags, *sources, '-o', exe]
    status, out, err = run(cmd)
    if status != 0:
        raise Failure(f'{os.path.basename(compiler)} failed (it {describe_status(status)}):\n'
                      f'$ {shlex.join(cmd)}\n{text(out)}{text(err)}')


def system_flags(opts):
    return [flag for d in opts.system_include for flag in ('-isystem', os.path.abspath(d))]


def remove_workdir(workdir):
    for name in os.listdir(workdir):
        os.remove(os.path.join(workdir, name))
    os.rmdir(workdir)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--tool', required=True, help='the converter')
    parser.add_argument('--runtime', required=True, help='the runtime header to -include')
    parser.add_argument('--gxx', default='g++', help='g++ (also builds the original)')
    parser.add_argument('--cxx', default='/usr/bin/clang++-22', help='clang++')
    parser.add_argument('--workdir', help='directory for the files made (default: a new temporary one)')
    parser.add_argument('--stdin', help='file given to both programs as standard input')
    parser.add_argument('--args', default='', help='command-line arguments of both programs (shell words)')
    parser.add_argument('--expect-exit', type=int, default=0,
                        help='exit status the original must have (default 0)')
    parser.add_argument('--timeout', type=float, default=60, help='seconds each program may run')
    parser.add_argument('--also', action='append', default=[],
                        help='another source file of the program (repeatable)')
    parser.add_argument('--system-include', action='append', default=[],
                        help='directory of headers the program uses without converting them, '
                             'searched as system headers by every build and by the converter '
                             '(repeatable)')
    parser.add_argument('--compdb', help='directory of a compile_commands.json for the converter')
    parser.add_argument('--cflags', default='',
                        help='flags of the original build (shell words), as the database has them')
    parser.add_argument('--modes', default='template,instantiation',
                        help='conversion modes, comma-separated: ' + ', '.join(MODES))
    parser.add_argument('--xfail-modes', default='',
                        help='modes known to fail for this program, comma-separated: their '
                             'failures are expected, and a pass is reported as a failure')
    parser.add_argument('source')
    parser.add_argument('converter_args', nargs='*', help='after --: extra arguments of the converter')
    opts = parser.parse_args()

    source = os.path.abspath(opts.source)
    sources = [source] + [os.path.abspath(s) for s in opts.also]
    runtime = os.path.abspath(opts.runtime)
    tool = os.path.abspath(opts.tool) if os.sep in opts.tool else opts.tool
    if opts.workdir:
        workdir = os.path.abspath(opts.workdir)
        os.makedirs(workdir, exist_ok=True)
    else:
        workdir = tempfile.mkdtemp(prefix='e2e-')
    program_args = shlex.split(opts.args)
    modes = [m for m in opts.modes.split(',') if m]
    for mode in modes + [m for m in opts.xfail_modes.split(',') if m]:
        if mode not in MODES:
            parser.error(f'unknown mode {mode!r} (known: {", ".join(MODES)})')

    try:
        # The original program and what it does.
        original_exe = os.path.join(workdir, 'original')
        compile_program(opts.gxx, shlex.split(opts.cflags) + system_flags(opts), sources, original_exe)
        want = run([original_exe, *program_args], opts.stdin, opts.timeout)
        if want[0] != opts.expect_exit:
            raise Failure(f'the original program {describe_status(want[0])}, '
                          f'expected exit status {opts.expect_exit}\n{text(want[2])}')
    except Failure as e:
        print(f'e2e: FAIL: {e}', file=sys.stderr)
        if not opts.workdir:
            remove_workdir(workdir)
        return 1

    xfail = [m for m in opts.xfail_modes.split(',') if m]
    failed = False
    for mode in modes:
        failures, converted = check_mode(opts, mode, sources, runtime, tool, workdir,
                                         program_args, want)
        if mode in xfail:
            if failures:
                print(f'e2e: expected failure in {mode} mode', file=sys.stderr)
                continue
            failures = [f'{mode} mode passes: drop it from --xfail-modes']
        for failure in failures:
            print(f'e2e: FAIL: {MODES[mode][2]}{failure}', file=sys.stderr)
        if failures and converted:
            print(f'e2e: converted text: {converted}', file=sys.stderr)
        failed = failed or bool(failures)
    if failed:
        return 1
    if not opts.workdir:
        remove_workdir(workdir)
    compilers = [opts.gxx, opts.cxx]
    passed = [m for m in modes if m not in xfail]
    notes = [', '.join(os.path.basename(c) for c in compilers)]
    if passed:
        notes.append(' and '.join(passed) + ' mode' + ('s' if len(passed) > 1 else ''))
    notes += [f'{m} mode fails as expected' for m in modes if m in xfail]
    print('e2e: OK (' + '; '.join(notes) + ')')
    return 0


def check_mode(opts, mode, sources, runtime, tool, workdir, program_args, want):
    """Converts the sources in one mode, one invocation per file, builds and
    runs the converted program with each compiler; returns (failure messages,
    path of the converted text, or of the work directory for several files,
    or None when the conversion failed)."""
    want_status, want_out, _ = want
    env_changes, suffix, _ = MODES[mode]
    env = dict(os.environ)
    for name, value in env_changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    source = sources[0]
    converted_files = [os.path.join(workdir, os.path.basename(s) + suffix + '.converted.cpp')
                       for s in sources]
    converted = converted_files[0] if len(sources) == 1 else workdir
    for each, converted_file in zip(sources, converted_files):
        if opts.compdb:
            cmd = [tool, '-p', os.path.abspath(opts.compdb), each, *opts.converter_args]
        else:
            cmd = [tool, each, *opts.converter_args, '--', STD, *system_flags(opts)]
        try:
            status, out, err = run(cmd, timeout=opts.timeout, env=env)
        except Failure as e:
            return [str(e)], None
        if status != 0:
            return [f'the converter failed (it {describe_status(status)}):\n'
                    f'$ {shlex.join(cmd)}\n{text(err)}'], None
        with open(converted_file, 'wb') as f:
            f.write(out)

    # The converted program, with each compiler.
    failures = []
    for compiler in [opts.gxx, opts.cxx]:
        name = os.path.basename(compiler)
        exe = os.path.join(workdir, 'converted' + suffix + '-' + name)
        try:
            flags = ['-w', '-include', runtime, '-I', os.path.dirname(source), *system_flags(opts)]
            if len(sources) == 1:
                compile_program(compiler, flags, converted, exe)
            else:
                objects = []
                for converted_file in converted_files:
                    objects.append(f'{converted_file}.{name}.o')
                    compile_program(compiler, [*flags, '-c'], converted_file, objects[-1])
                compile_program(compiler, [], objects, exe)
            status, out, err = run([exe, *program_args], opts.stdin, opts.timeout)
        except Failure as e:
            failures.append(str(e))
            continue
        problems = []
        if out != want_out:
            diff = difflib.unified_diff(text(want_out).splitlines(keepends=True),
                                        text(out).splitlines(keepends=True),
                                        'original', f'converted ({name})')
            problems.append('standard output differs:\n' + ''.join(
                line if line.endswith('\n') else line + '\n\\ No newline at end of file\n'
                for line in diff).rstrip('\n'))
        if status != want_status:
            problems.append(f'the original {describe_status(want_status)}, '
                            f'the converted program {describe_status(status)}')
        if problems:
            if err:
                problems.append('standard error of the converted program:\n' + text(err).rstrip('\n'))
            failures.append(f'{name}: ' + '\n'.join(problems))
    return failures, converted


if __name__ == '__main__':
    sys.exit(main())
