#!/usr/bin/env python3
"""The include check's own test: it passes on this tree, and on a fixture tree
with one upward include it fails and names the file, the line and the rule.

    python3 scripts/check_includes_test.py
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CHECK = os.path.join(HERE, "check_includes.py")


def run(*args):
    return subprocess.run([sys.executable, CHECK, *args], capture_output=True, text=True)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    failures = []

    tree = run()
    if tree.returncode != 0:
        failures.append("the check fails on the tree:\n" + tree.stdout + tree.stderr)

    with tempfile.TemporaryDirectory() as fixture:
        # The repository's own table without its exceptions (they name files
        # of the real tree), on a small tree of its layers.
        with open(os.path.join(ROOT, "layers.txt"), encoding="utf-8") as table:
            write(fixture, "layers.txt", "".join(line for line in table if not line.startswith("!")))
        write(fixture, "engine/scene/World.h", "#pragma once\n")
        write(fixture, "app/trust/ConsentManagementSystem.h", '#pragma once\n#include "engine/scene/World.h"\n')
        write(fixture, "app/core/analytics/Analytics.cpp",
              '#include "app/core/analytics/Analytics.h"\n#include <string>\n')
        write(fixture, "app/core/analytics/Analytics.h", '#pragma once\n#include "engine/scene/World.h"\n')
        clean = run("--root", fixture)
        if clean.returncode != 0:
            failures.append("the check fails on a clean fixture:\n" + clean.stdout + clean.stderr)

        write(fixture, "app/core/analytics/Analytics.cpp",
              '#include "app/core/analytics/Analytics.h"\n#include <string>\n'
              '#include "app/trust/ConsentManagementSystem.h"\n')
        upward = run("--root", fixture)
        wanted = ('app/core/analytics/Analytics.cpp:3: #include "app/trust/ConsentManagementSystem.h": '
                  "app/core may not include app/trust")
        if upward.returncode != 1:
            failures.append(f"the check exits with {upward.returncode} on an upward include, not 1")
        if wanted not in upward.stdout:
            failures.append("the check does not say\n  " + wanted + "\nbut\n" + upward.stdout)

    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("check_includes_test: the check passes on the tree and fails on an upward include")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
