#!/usr/bin/env python3
"""Every case of a parameterised suite prints by name.

    CaseNamesTest.py TEST_BINARY

Lists the tests and fails on any case whose parameter gtest can only print as raw bytes
("64-byte object <E0-6C ...>"): give its case type a PrintTo (tests/CaseName.h shows how).
"""
import re
import subprocess
import sys

RAW = re.compile(r'GetParam\(\) = \d+-byte object <')


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    listing = subprocess.run([sys.argv[1], '--gtest_list_tests'], stdout=subprocess.PIPE, text=True, check=True).stdout
    suite, raw = None, []
    for line in listing.splitlines():
        if not line.startswith(' '):
            suite = line.split()[0] if line.strip() else suite
        elif RAW.search(line):
            raw.append(f'{suite}{line.split()[0]}')
    for name in raw:
        print(f'{name}: its case prints as raw bytes')
    if not raw:
        print('every case prints by name')
    return 1 if raw else 0


if __name__ == '__main__':
    sys.exit(main())
