#!/usr/bin/env python3
"""The documentation leads somewhere and says what the game says.

    DocsTest.py links ROOT          every relative link of the tree's Markdown files points to a
                                    file that exists, and every #anchor to a heading there
    DocsTest.py help ROOT SKYCLIMB  docs/commandline.md's copy of the help text is what
                                    `SKYCLIMB --help` prints

Before checking the tree, `links` checks a small page of its own holding one broken link of
each kind, so it cannot pass by finding nothing.
"""
import difflib
import os
import re
import subprocess
import sys
import tempfile

SKIPPED_DIRS = {'node_modules', 'soak-failures'}
LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')
HEADING = re.compile(r'^(#{1,6})\s+(.*?)\s*#*\s*$')
HELP_HEADING = '## The help text'


def markdown_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(('.', 'build')) and d not in SKIPPED_DIRS)
        for name in sorted(files):
            if name.endswith('.md'):
                yield os.path.join(folder, name)


def prose_lines(text):
    """(line number, line) of the text outside fenced code blocks, inline code spans removed."""
    fence = None
    for number, line in enumerate(text.split('\n'), 1):
        stripped = line.lstrip()
        marker = stripped[:3]
        if marker in ('```', '~~~'):
            if fence is None:
                fence = marker
            elif marker == fence:
                fence = None
            continue
        if fence is None:
            yield number, re.sub(r'`[^`]*`', '', line)


def slug(heading):
    """The anchor GitHub gives a heading: lower case, punctuation dropped, spaces as hyphens."""
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', heading).replace('`', '').lower()
    text = ''.join(c for c in text if c.isalnum() or c in ' -_')
    return text.replace(' ', '-')


def anchors(path, cache={}):
    if path not in cache:
        with open(path, encoding='utf-8') as f:
            text = f.read()
        seen, found = {}, set()
        for _, line in prose_lines(text):
            m = HEADING.match(line)
            if not m:
                continue
            base = slug(m.group(2))
            n = seen.get(base, 0)
            seen[base] = n + 1
            found.add(base if n == 0 else f'{base}-{n}')
        cache[path] = found
    return cache[path]


def broken_links(root):
    faults = []
    for page in markdown_files(root):
        with open(page, encoding='utf-8') as f:
            text = f.read()
        where = os.path.relpath(page, root)
        for number, line in prose_lines(text):
            for m in LINK.finditer(line):
                target = m.group(1)
                if re.match(r'^[a-z][a-z0-9+.-]*:', target):  # http:, mailto: and the like
                    continue
                path, _, anchor = target.partition('#')
                resolved = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
                if not os.path.exists(resolved):
                    faults.append(f'{where}:{number}: {target}: no such file')
                elif anchor and resolved.endswith('.md') and anchor not in anchors(resolved):
                    faults.append(f'{where}:{number}: {target}: no heading "{anchor}" there')
    return faults


def probe():
    """The checker on a page with one fault of each kind: all of them found, nothing else."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'docs'))
        with open(os.path.join(root, 'docs', 'other.md'), 'w') as f:
            f.write('# Other page\n\n## The line\'s fields\n\n## Twice\n\n## Twice\n')
        with open(os.path.join(root, 'README.md'), 'w') as f:
            f.write('# Probe\n\n## Read on\n\n'
                    '[fine](docs/other.md#the-lines-fields) [fine](docs/other.md#twice-1) [fine](#read-on)\n'
                    '[web](https://example.org/x) `[in code](nowhere.md)`\n'
                    '```\n[in a block](nowhere.md)\n```\n'
                    '[gone](docs/missing.md) ![gone](docs/missing.png)\n'
                    '[bad anchor](docs/other.md#no-such-heading) [bad here](#nowhere) [third](docs/other.md#twice-2)\n')
        found = broken_links(root)
    expected = ['docs/missing.md', 'docs/missing.png', 'docs/other.md#no-such-heading', '#nowhere',
                'docs/other.md#twice-2']
    got = [fault.split(': ')[1] for fault in found]
    if got != expected:
        print('the link check itself is wrong on its probe page:', *found, sep='\n  ')
        return False
    return True


def help_block(root):
    with open(os.path.join(root, 'docs', 'commandline.md'), encoding='utf-8') as f:
        text = f.read()
    if HELP_HEADING not in text:
        return None
    after = text[text.index(HELP_HEADING):]
    m = re.search(r'^```[a-z]*\n(.*?)^```$', after, re.M | re.S)
    return m.group(1) if m else None


def main():
    if len(sys.argv) == 3 and sys.argv[1] == 'links':
        if not probe():
            return 1
        faults = broken_links(sys.argv[2])
        for fault in faults:
            print(fault)
        print(f'{len(faults)} broken links')
        return 1 if faults else 0
    if len(sys.argv) == 4 and sys.argv[1] == 'help':
        documented = help_block(sys.argv[2])
        if documented is None:
            print(f'docs/commandline.md has no code block under "{HELP_HEADING}"')
            return 1
        printed = subprocess.run([sys.argv[3], '--help'], capture_output=True, text=True, check=True).stdout
        if printed == documented:
            print('docs/commandline.md holds the help text the game prints')
            return 0
        sys.stdout.writelines(difflib.unified_diff(documented.splitlines(True), printed.splitlines(True),
                                                   'docs/commandline.md', 'skyclimb --help'))
        print('the help text changed: paste `skyclimb --help` into docs/commandline.md')
        return 1
    print(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main())
