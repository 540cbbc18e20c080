# SPDX-License-Identifier: MIT
"""Line coverage of chosen functions, as llvm-cov counts lines.

    line_coverage.py [--missed] BINARY PROFILE FILE REGEX [FILE REGEX ...]

For each FILE (relative to the current folder) prints "FILE LINES MISSED":
the lines llvm-cov counts as code (every instantiation of a template
merged) that lie inside a function of FILE whose plain name matches REGEX
("." for all of them), and how many of those never ran. A plain name is
the demangled one without its template arguments and return type:
"gk::put_image(gk::Surface&, ...)", and for a lambda, the function it lies
in first ("gk::put_image(...)::$_0::operator()(...) const"). With --missed,
each line that never ran is listed as well, as FILE:LINE on stderr.
"""

import json
import os
import re
import subprocess
import sys


def llvm_cov(*arguments):
    run = subprocess.run(["llvm-cov", *arguments], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("llvm-cov " + " ".join(arguments) + ": " + run.stderr.strip())
    return run.stdout


def plain_name(demangled):
    """The name without template arguments, ABI tags and a return type."""
    depth, kept = 0, []
    for c in demangled:
        if c == "<":
            depth += 1
        elif c == ">":
            depth = max(0, depth - 1)
        elif depth == 0:
            kept.append(c)
    name = re.sub(r"\[abi:[^]]*\]", "", "".join(kept))
    call = name.find("(")
    head = name[:call] if call >= 0 else name
    return name[head.rfind(" ") + 1:] if " " in head else name


def demangled(names):
    # A function local to its file is named "file.cpp:mangled".
    mangled = [re.sub(r"^[^:]*:", "", n) for n in names]
    out = subprocess.run(["llvm-cxxfilt"], input="\n".join(mangled), check=True, capture_output=True,
                         text=True).stdout.splitlines()
    return dict(zip(names, out))


def function_lines(binary, profile, path, pattern):
    """The line numbers of FILE inside the functions that match."""
    data = json.loads(llvm_cov("export", "-format=text", "-skip-expansions", binary,
                               "-instr-profile=" + profile, path))["data"][0]
    wanted = re.compile(pattern)
    full = os.path.realpath(path)
    functions = [f for f in data["functions"] if os.path.realpath(f["filenames"][0]) == full]
    names = demangled([f["name"] for f in functions])
    lines = set()
    for function in functions:
        if not wanted.search(plain_name(names[function["name"]])):
            continue
        # A region is [line start, column start, line end, column end,
        # count, file id, expanded file id, kind]; file id 0 is the
        # function's own file.
        spans = [(r[0], r[2]) for r in function["regions"] if r[5] == 0]
        if spans:
            lines.update(range(min(s for s, _ in spans), max(e for _, e in spans) + 1))
    return lines


COUNT = re.compile(r"^\s*(\d+)\|\s*([0-9.]+[kMGTPE]?)?\|")


def line_counts(binary, profile, path):
    """Each code line of FILE and whether it ran, all instantiations merged."""
    counts = {}
    for text in llvm_cov("show", "-show-instantiations=false", "-show-line-counts", binary,
                         "-instr-profile=" + profile, path).splitlines():
        match = COUNT.match(text)
        if match and match.group(2):
            counts[int(match.group(1))] = match.group(2) != "0"
    return counts


def main(arguments):
    missed = arguments[:1] == ["--missed"]
    if missed:
        arguments = arguments[1:]
    if len(arguments) < 4 or len(arguments) % 2:
        sys.exit(__doc__)
    binary, profile = arguments[0], arguments[1]
    for path, pattern in zip(arguments[2::2], arguments[3::2]):
        inside = function_lines(binary, profile, path, pattern)
        counted = {n: ran for n, ran in line_counts(binary, profile, path).items() if n in inside}
        print(path, len(counted), sum(1 for ran in counted.values() if not ran))
        if missed:
            for number in sorted(n for n, ran in counted.items() if not ran):
                print(f"{path}:{number}", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1:])
