#!/usr/bin/env python3
"""Checks every #include "..." of the sources against the layer table.

    python3 scripts/check_includes.py [--root DIR] [--table FILE]

The table (layers.txt at the root by default) has one line per folder: the
folder, a colon, and what the files under it may include besides their own
folder (folders, or single headers). A file follows the line of the longest
folder that holds it. A line "! FILE: HEADER..." allows FILE to include those
headers although its folder may not: a known exception, listed to be removed;
one that no longer matches an include is an error too.

Each broken rule is printed as FILE:LINE: the include and the rule it breaks;
the exit status is 1 when there is one, 0 otherwise (as Chromium's checkdeps
does with its DEPS files).
"""

import argparse
import os
import re
import sys

SCANNED = ("engine", "kits", "app", "tools", "tests", "bench")
SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def read_table(table_path):
    rules = {}  # folder -> (allowed entries, line number)
    exceptions = {}  # (file, header) -> line number
    problems = []
    with open(table_path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            exception = line.startswith("!")
            if exception:
                line = line[1:].strip()
            if ":" not in line:
                problems.append(f"{table_path}:{number}: expected 'FOLDER: ALLOWED...'")
                continue
            head, _, rest = line.partition(":")
            head = head.strip().rstrip("/")
            entries = [entry.rstrip("/") for entry in rest.split()]
            if exception:
                for header in entries:
                    exceptions[(head, header)] = number
            elif head in rules:
                problems.append(f"{table_path}:{number}: a second line for {head}")
            else:
                rules[head] = (entries, number)
    return rules, exceptions, problems


def rule_for(path, rules):
    best = None
    for folder in rules:
        if within(path, folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(root, including, target):
    """The include's path from the root: beside the including file first, as
    the compiler looks, then from the root (the one include directory)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    if not beside.startswith("..") and os.path.isfile(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return os.path.normpath(target).replace(os.sep, "/")


def sources(root):
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check(root, table_path):
    rules, exceptions, errors = read_table(table_path)
    table_name = os.path.relpath(table_path, root) if table_path.startswith(root) else table_path
    used = set()
    count = 0
    for path in sources(root):
        folder = rule_for(path, rules)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                count += 1
                target = resolve(root, path, match.group(1))
                if target.split("/", 1)[0] not in SCANNED:
                    continue  # not one of ours (a system or generated header)
                if folder is None:
                    errors.append(f'{path}:{number}: #include "{match.group(1)}": no line of {table_name} '
                                  f"covers {path}")
                    continue
                allowed, rule_line = rules[folder]
                if within(target, folder) or any(within(target, entry) for entry in allowed):
                    continue
                if (path, target) in exceptions:
                    used.add((path, target))
                    continue
                owner = rule_for(target, rules) or target.split("/", 1)[0]
                errors.append(f'{path}:{number}: #include "{match.group(1)}": {folder} may not include '
                              f"{owner} ({table_name}:{rule_line} allows {folder}: "
                              f"{' '.join(allowed) or 'nothing else'})")
    for (path, header), number in sorted(exceptions.items(), key=lambda item: item[1]):
        if (path, header) not in used:
            errors.append(f"{table_name}:{number}: the exception {path}: {header} matches no include "
                          f"that needs it; remove it")
    return errors, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=here, help="the tree to check (default: this repository)")
    parser.add_argument("--table", help="the layer table (default: ROOT/layers.txt)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    table = os.path.abspath(args.table) if args.table else os.path.join(root, "layers.txt")
    errors, count = check(root, table)
    for error in errors:
        print(error)
    if errors:
        print(f"check_includes: {len(errors)} include(s) break {os.path.basename(table)}", file=sys.stderr)
        return 1
    print(f"check_includes: {count} includes follow {os.path.basename(table)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
