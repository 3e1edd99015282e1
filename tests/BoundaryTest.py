#!/usr/bin/env python3
"""The layering of the source tree, checked from its #include lines.

    BoundaryTest.py ROOT           checks ROOT/src against the order declared in ROOT/CMakeLists.txt
    BoundaryTest.py ROOT --probe   adds one rule-breaking file per rule to a copy of the tree and
                                   fails unless every one of them is caught

The rules:
  - only the engine (src/platform/) includes SDL2, Box2D or SQLite headers;
  - an engine file includes only engine headers, and only those of its own module or of the
    modules its CMake target uses (directly or through them);
  - a game file includes only headers of its own folder, of the game libraries below it, and
    of the engine, and never an engine-internal header (src/platform/<module>/internal/: the
    engine's own calls, and classes that name a back-end type);
  - a public engine header (any other header under src/platform/) neither includes a back-end
    header nor names a back-end type, so game code never sees one.
The allowed uses come from the sky_engine_module(...) and sky_game_library(...) lines of
CMakeLists.txt, so the build and this check cannot drift apart. The build itself refuses a
wrong-way include between folders (each library's include folder holds only what it uses;
BuildBoundaryTest.py shows it); what it cannot see is a back-end header, which sits on the
system's path, a back-end type named in a public header, and an internal/ header, which lies
inside an allowed folder.
"""
import os
import re
import shutil
import sys
import tempfile

BACKEND = re.compile(r'#\s*include\s*[<"](SDL[^>"]*|box2d/[^>"]*|sqlite3\.h)[>"]')
QUOTED = re.compile(r'#\s*include\s*"([^"]+)"')
BACKEND_TYPE = re.compile(r'\b(b2[A-Z]\w*|SDL_[A-Za-z]\w*|TTF_[A-Z]\w*|IMG_[A-Z]\w*|sqlite3\w*)\b')
DECL = re.compile(r'^\s*(sky_engine_module|sky_game_library)\((\w+)([^)]*)\)', re.M)


def read_layers(cmake_text):
    """Maps 'platform/<module>' and '<game folder>' to the set of folders it may include."""
    direct = {}
    for kind, name, rest in DECL.findall(cmake_text):
        words = rest.split()
        uses = []
        if 'USES' in words:
            for w in words[words.index('USES') + 1:]:
                if w == 'PRIVATE':
                    break
                uses.append(w)
        key = ('platform/' + name) if kind == 'sky_engine_module' else name
        deps = set()
        for u in uses:
            if u.startswith('sky_game_'):
                deps.add(u[len('sky_game_'):])
            elif u.startswith('sky_'):
                deps.add('platform/' + u[len('sky_'):])
            elif kind == 'sky_game_library':
                deps.add(u)  # a game folder named by its bare name
            else:
                deps.add('platform/' + u)  # an engine module named by its bare name
        direct[key] = deps

    def closure(key, seen):
        for d in direct.get(key, ()):
            if d not in seen:
                seen.add(d)
                closure(d, seen)
        return seen

    return {k: closure(k, {k}) for k in direct}


def folder_of(rel):
    """'src/platform/core/Scene.h' -> 'platform/core'; 'src/player/pcControl.h' -> 'player'."""
    parts = rel.split('/')
    if parts[1] == 'platform' and len(parts) > 3:
        return 'platform/' + parts[2]
    return parts[1] if len(parts) > 2 else None


def check(root):
    with open(os.path.join(root, 'CMakeLists.txt')) as f:
        layers = read_layers(f.read())
    if not layers:
        return ['no sky_engine_module/sky_game_library declarations found in CMakeLists.txt']
    engine = {k for k in layers if k.startswith('platform/')}
    faults = []
    src = os.path.join(root, 'src')
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            here = folder_of(rel)
            if here is None:  # src/main.cpp sits on top of everything
                continue
            allowed = layers.get(here)
            if allowed is None:
                faults.append(f'{rel}: folder "{here}" has no library in CMakeLists.txt')
                continue
            public_header = here in engine and name.endswith('.h') and '/internal/' not in rel
            with open(path, encoding='utf-8', errors='replace') as f:
                for n, line in enumerate(f, 1):
                    b = BACKEND.search(line)
                    if b and here not in engine:
                        faults.append(f'{rel}:{n}: a game file includes the back-end header {b.group(1)}')
                    if public_header:
                        t = b or BACKEND_TYPE.search(line.split('//')[0])
                        if t:
                            faults.append(f'{rel}:{n}: a public engine header names the back-end\'s {t.group(1)}'
                                          ' (hide it behind a handle or an Impl, or move the class to internal/)')
                    q = QUOTED.search(line)
                    if not q or '/' not in q.group(1):
                        continue
                    target = folder_of('src/' + q.group(1))
                    if target not in layers:
                        continue  # not one of our folders (a test helper, a system header)
                    if here in engine and target not in engine:
                        faults.append(f'{rel}:{n}: an engine file includes the game header {q.group(1)}')
                    elif here not in engine and '/internal/' in q.group(1):
                        faults.append(f'{rel}:{n}: a game file includes the engine-internal header {q.group(1)}')
                    elif target not in allowed:
                        faults.append(f'{rel}:{n}: {here} may not include {q.group(1)} ({target} is not below it)')
    return faults


PROBES = {
    'src/run/ProbeBackend.cpp': '#include <SDL2/SDL.h>\n#include <box2d/box2d.h>\n#include <sqlite3.h>\n',
    'src/platform/core/ProbeGame.cpp': '#include "player/pcControl.h"\n',
    'src/platform/core/ProbeUpward.cpp': '#include "platform/app/Engine.h"\n',
    'src/run/ProbeUpward.cpp': '#include "player/pcControl.h"\n',
    'src/player/ProbeInternal.cpp': '#include "platform/input/internal/InputControl.h"\n',
    'src/platform/physics/ProbePublic.h': '#include <box2d/box2d.h>\n',
    'src/platform/render/ProbeType.h': '#pragma once\n#include "platform/render/Graphics.h"\n'
                                       'struct SDL_Texture;  // SDL_Texture in a comment is fine\n',
}


def probe(root):
    tmp = tempfile.mkdtemp(prefix='boundary-probe-')
    try:
        shutil.copy(os.path.join(root, 'CMakeLists.txt'), tmp)
        shutil.copytree(os.path.join(root, 'src'), os.path.join(tmp, 'src'))
        missed = []
        for rel, text in PROBES.items():
            path = os.path.join(tmp, rel)
            with open(path, 'w') as f:
                f.write(text)
            faults = [x for x in check(tmp) if x.startswith(rel)]
            os.remove(path)
            expected = text.count('#include') if rel.endswith('.cpp') else 1
            if len(faults) != expected:
                missed.append(f'{rel}: expected {expected} faults, found {faults}')
        return missed
    finally:
        shutil.rmtree(tmp)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    faults = probe(root) if '--probe' in sys.argv[2:] else check(root)
    for x in faults:
        print(x)
    if not faults:
        print('the tree follows its layering' if '--probe' not in sys.argv else 'every probe was caught')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
